/*
 * Plays the game server's HTTP paths, turning each request into one JSON answer. Handle runs the
 * checks in order: Decode reads parameters from a query, form, flat JSON body or encrypted
 * envelope, Verify tests timestamp and signature, and Dispatch picks the method for the path.
 * Orders and kyc state live in the store behind context_, where a service name separates
 * "gameserver" orders from "paycenter" ones. A refused request becomes a Result with an error
 * code, while a declined card is a normal answer with code 0 and the reason inside data.
 */
#include "GameServerApi.h"

#include "OrderStore.h"

#include <base/engine/Log.h>
#include <httplib.h>

#include <charconv>
#include <set>

#include "PaymentPages.h"
#include "ProductCatalogue.h"
#include "RequestReader.h"
#include "Signer.h"
#include "TestCards.h"
#include "Zlib.h"
#include "base/util/Crypto.h"

namespace pipfold::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The fixed paths Knows accepts, built once on first use. Keep it in step with Dispatch: a path
// added here without a branch there gets an empty success answer, or a 404 under kyc/.
const std::set<std::string>& Paths() {
    static const std::set<std::string> paths = {"charge/channel",
                                                "charge/mall",
                                                "charge/webview/commit",
                                                "charge/create/credit_card",
                                                "charge/recommend/channel",
                                                "charge/form/commit",
                                                "payment/user/channel",
                                                "payment/order",
                                                "payment/query",
                                                "kyc/token",
                                                "kyc/submit",
                                                "kyc/info",
                                                "kyc/reward",
                                                "kyc/status",
                                                "game/start",
                                                "client/report"};
    return paths;
}

// Whatever follows this prefix is accepted as a path. ChargeCreate takes the channel from the
// "name" parameter and not from the path.
constexpr std::string_view kChargeCreatePrefix = "charge/create/";

// Reads the whole text as a decimal integer. Empty text, "12x", " 12", "+5" and values beyond 64
// bits give nullopt; "-5" is read.
std::optional<int64_t> ParseInt(const std::string& text) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// One to 32 characters of lowercase letters, digits and underscores. The limit matters because
// ChargeCreate puts the name at the front of the order number.
bool IsChannelName(const std::string& name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// One pack as the client sees it, used both for the mall list and for the recommendation in
// payment/query. The cast makes the coins a floating number in the JSON, so 500 is written as
// 500.0.
Json Commodity(const ProductCatalogue::Product& p) {
    Json c;
    c["id"] = p.chargeId;
    c["type"] = "coins";
    c["amount"] = p.amount;
    c["extra_items"] = {{"2", static_cast<double>(p.coins)}};
    c["posision"] = p.chargeId;
    c["productId"] = std::string(p.productId);
    c["productType"] = "consumable";
    c["extra_recommend"] = 0;
    return c;
}

// Answers that send the client to a web view carry the end markers; the others keep the same shape
// with an empty list.
Json Monitor(bool withMarkers) {
    Json monitor;
    monitor["sub_string"] = withMarkers ? Json(SandboxContext::EndMarkers()) : Json::array();
    return monitor;
}

// The card form, in display order. The keys are the parameter names the client sends back;
// ChargeFormCommit reads card_number under that name.
Json CardFields() {
    Json fields = Json::array();
    const std::pair<const char*, const char*> items[] = {{"card_number", "Card Number"},
                                                         {"cvc", "CVC"},
                                                         {"month", "Month"},
                                                         {"year", "Year"},
                                                         {"first_name", "First Name"},
                                                         {"last_name", "Last Name"},
                                                         {"email", "Email"}};
    for (const auto& [key, title] : items) {
        fields.push_back({{"key", key}, {"type", "text"}, {"title", title}, {"placeholder", ""}});
    }
    return fields;
}

// Returns the first key that is absent, in the order given, or nullopt when all are there. Callers
// dereference params.Get for these keys afterwards without a test, so a key they newly rely on
// belongs in their list.
std::optional<std::string> MissingOf(const ParamList& params,
                                     std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (!params.Has(key)) return std::string(key);
    }
    return std::nullopt;
}

}  // namespace

// rfind with position 0 is a starts-with test, so it does not search the rest of the path.
bool GameServerApi::Knows(const std::string& api) {
    return Paths().count(api) > 0 || api.rfind(kChargeCreatePrefix, 0) == 0;
}

// Stops at the first check that fails, yet both refusals and successes reach the same tail, which
// logs the code and writes the body. The key lookup comes before Decode because an envelope needs
// the key to be opened.
void GameServerApi::Handle(const httplib::Request& req, httplib::Response& res,
                           const std::string& api) {
    Result result;
    // Set only after Verify has passed, so refusals go out as plain JSON even when the request
    // asked for compression.
    bool zip = false;
    // Answers echo paths and values as JSON text, which must be UTF-8: refuse the bytes
    // before anything is checked or written. A "file" attachment is raw bytes.
    if (!ParamList::IsUtf8(api)) {
        result = {kCommonError, "the path is not UTF-8", nullptr, 400};
    } else if (!Knows(api)) {
        result = {kCommonError, "unknown path " + api, nullptr, 404};
    } else if (auto keys = context_.KeysFor(req); !keys) {
        result = {kSignError, "the visit's key is unknown or has expired"};
    } else {
        bool isGet = false;
        // Decode also fills isGet, which Verify needs for the signature.
        Decoded decoded = Decode(req, isGet, *keys);
        if (auto* failed = std::get_if<Result>(&decoded)) {
            result = std::move(*failed);
        } else {
            const ParamList& params = std::get<ParamList>(decoded);
            if (const auto* bad = params.FirstNonUtf8("file")) {
                result = {kCommonError, ParamList::NotUtf8Message(*bad), nullptr, 400};
            } else if (auto refused = Verify(params, isGet, *keys)) {
                result = std::move(*refused);
            } else {
                zip = params.GetOr("gz_compress", "") == "1";
                // The optional hook sees verified parameters and runs before Dispatch, so the
                // request has not yet changed an order.
                if (context_.beforeServerAnswer) context_.beforeServerAnswer(api, params);
                result = Dispatch(req, api, params);
            }
        }
    }
    engine::Log::Info("sandbox game server: " + req.method + " " + api + " -> code " +
                      std::to_string(result.code));
    Json body;
    body["code"] = result.code;
    body["time"] = context_.Now();
    body["message"] = result.code == 0 ? "success" : "failed";
    body["error"] = result.error;
    // Null data leaves the key out, whereas an empty object is kept and written as {}.
    if (!result.data.is_null()) body["data"] = std::move(result.data);
    res.status = result.httpStatus;
    if (zip) {
        // Compressed first and then Base64-encoded, so a client undoes the two in reverse order.
        // This form is sent as text instead of JSON.
        res.set_content(Crypto::Base64Encode(Zlib::Compress(body.dump())), "text/plain");
    } else {
        res.set_content(body.dump(), "application/json");
    }
}

// GET reads the query, a JSON content type reads the body as an object, and anything else is read
// as a form. The result is either the parameters or a finished refusal.
GameServerApi::Decoded GameServerApi::Decode(const httplib::Request& req, bool& isGet,
                                             const SandboxContext::Keys& keys) {
    isGet = req.method == "GET";
    RequestReader::Result read;
    if (isGet) {
        read = RequestReader::Query(req);
    } else if (RequestReader::IsJson(req)) {
        // Parsing with exceptions off yields a discarded value for broken text, which the next
        // line turns into a refusal.
        Json doc = Json::parse(req.body, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            return Result{kCommonError, "the body is not a JSON object"};
        }
        // An envelope is recognised by this key alone, which is why OpenEnvelope may use that
        // entry without testing that it exists.
        if (doc.contains("encrypted")) return OpenEnvelope(doc, keys);
        auto params = ParamList::FromJsonObject(doc);
        if (!params) return Result{kCommonError, "the body is not a flat JSON object"};
        return std::move(*params);
    } else {
        read = RequestReader::Form(req);
    }
    if (auto* error = std::get_if<std::string>(&read)) return Result{kCommonError, *error};
    return std::move(std::get<ParamList>(read));
}

// Checks the outer signature and time before any unpacking, then peels the layers. The parameters
// it returns still pass through Verify, so the inner object needs its own signature and timestamp.
GameServerApi::Decoded GameServerApi::OpenEnvelope(const nlohmann::ordered_json& envelope,
                                                   const SandboxContext::Keys& keys) {
    const auto encrypted = envelope.find("encrypted");
    const auto timestamp = envelope.find("timestamp");
    const auto signature = envelope.find("signature");
    if (!encrypted->is_string() || timestamp == envelope.end() || !timestamp->is_number_integer() ||
        signature == envelope.end() || !signature->is_string()) {
        return Result{kCommonError, "the envelope needs encrypted, timestamp and signature"};
    }
    const std::string& authKey = keys.authKey;
    const std::string encryptedText = encrypted->get<std::string>();
    // The number as plain digits, for example 1700000000. The same text goes into the signature
    // and is compared with the inner timestamp below.
    const std::string timestampText = timestamp->dump();
    const std::string expected = Signer::EnvelopeSignature(encryptedText, timestampText, authKey);
    if (!Crypto::ConstantTimeEquals(expected, signature->get<std::string>())) {
        return Result{kSignError, "envelope signature mismatch"};
    }
    if (!context_.TimestampFresh(timestamp->get<int64_t>())) {
        return Result{kSignError, "timestamp outside the five-minute window"};
    }
    // encrypted = Base64(zlib(Base64(IV + AES-CBC ciphertext))).
    auto zipped = Crypto::Base64Decode(encryptedText);
    // Each step runs only if the one before succeeded, so a failure at any layer arrives as an
    // empty sealed.
    auto inner = zipped ? Zlib::Decompress(*zipped) : std::nullopt;
    auto sealed = inner ? Crypto::Base64Decode(*inner) : std::nullopt;
    // 32 bytes are a 16-byte IV and at least one 16-byte AES block. The test also keeps both
    // substr calls below within range.
    if (!sealed || sealed->size() < 32) {
        return Result{kCommonError, "the envelope cannot be unpacked"};
    }
    auto plain =
        Crypto::AesCbcDecrypt(keys.messageEncryptKey, std::string_view(*sealed).substr(0, 16),
                              std::string_view(*sealed).substr(16));
    if (!plain) return Result{kCommonError, "the envelope cannot be decrypted"};
    Json doc = Json::parse(*plain, nullptr, false);
    auto params = ParamList::FromJsonObject(doc);
    if (!params) return Result{kCommonError, "the decrypted body is not a flat JSON object"};
    // Ties the decrypted parameters to the signed outer time; a missing inner timestamp reads as
    // empty text and is refused too.
    if (params->GetOr("timestamp", "") != timestampText) {
        return Result{kSignError, "the envelope timestamp differs from the signed one"};
    }
    return std::move(*params);
}

// Returns nullopt when the request passes, otherwise the refusal to send.
std::optional<GameServerApi::Result> GameServerApi::Verify(const ParamList& params, bool isGet,
                                                           const SandboxContext::Keys& keys) {
    const auto signature = params.Get("signature");
    const auto timestamp = params.Get("timestamp");
    if (!signature) return Result{kSignError, "missing signature"};
    if (!timestamp) return Result{kSignError, "missing timestamp"};
    const auto ts = ParseInt(*timestamp);
    if (!ts) return Result{kSignError, "timestamp is not an integer"};
    if (!context_.TimestampFresh(*ts)) {
        return Result{kSignError, "timestamp outside the five-minute window"};
    }
    // The signature is left out because it cannot cover itself; the other parameters, including
    // the timestamp, are handed to the signer.
    const std::string expected =
        Signer::GameServerSignature(params.Without("signature"), isGet, keys.authKey);
    if (!Crypto::ConstantTimeEquals(expected, *signature)) {
        return Result{kSignError, "signature mismatch"};
    }
    return std::nullopt;
}

// Called after the request has been verified. Short answers are built here, longer ones in their
// own methods.
GameServerApi::Result GameServerApi::Dispatch(const httplib::Request& req, const std::string& api,
                                              const ParamList& params) {
    if (api == "charge/channel") {
        Json data = Json::array();
        for (const char* name : {"paypal", "credit_card"}) {
            data.push_back({{"name", name}, {"method", ""}, {"merchant_id", ""}});
        }
        return {0, "", std::move(data)};
    }
    if (api == "charge/mall") {
        Json data;
        data["list"] = Json::array();
        for (const auto& p : ProductCatalogue::All()) data["list"].push_back(Commodity(p));
        data["config"] = {{"diamond", "0"}};
        data["season_card_list"] = Json::array();
        return {0, "", std::move(data)};
    }
    // Must stand before the prefix test, which would match this path as well and demand name and
    // charge_id.
    if (api == "charge/create/credit_card") return ChargeCreateCredit(params);
    if (api.rfind(kChargeCreatePrefix, 0) == 0) return ChargeCreate(req, params);
    if (api == "charge/webview/commit") return ChargeWebviewCommit(params);
    if (api == "charge/recommend/channel") {
        return {0, "", Json{{"channel", "paypal"}, {"fields", Json::array()}}};
    }
    if (api == "charge/form/commit") return ChargeFormCommit(req, params);
    if (api == "payment/user/channel") {
        Json data;
        data["white_list"] = Json::array();
        data["channel_list"] = {{"credit_card", {"visa", "mastercard"}}, {"paypal", {"paypal"}}};
        return {0, "", std::move(data)};
    }
    if (api == "payment/order") return PaymentOrder(req, params);
    if (api == "payment/query") return PaymentQuery(params);
    // Catches the whole kyc/ group; Kyc itself tells the paths apart.
    if (api.rfind("kyc/", 0) == 0) return Kyc(api, params);
    // game/start, client/report
    return {0, "", Json::object()};
}

// Opens an order to be paid on the checkout page and answers with its URL. With an app_order_id
// the call can be repeated without making a second order.
GameServerApi::Result GameServerApi::ChargeCreate(const httplib::Request& req,
                                                  const ParamList& params) {
    if (auto missing = MissingOf(params, {"name", "charge_id"})) {
        return {kCommonError, "missing parameter " + *missing};
    }
    const std::string name = *params.Get("name");
    if (!IsChannelName(name)) return {kCommonError, "unknown channel"};
    // Text that is not an integer leaves product empty and so shares the "unknown charge_id"
    // answer.
    const auto chargeId = ParseInt(*params.Get("charge_id"));
    const auto product =
        chargeId ? ProductCatalogue::Find(static_cast<int>(*chargeId)) : std::nullopt;
    if (!product) return {kCommonError, "unknown charge_id"};
    // A client may name the order itself; a repeat under that name answers
    // the order it made, so a client that lost the answer can ask again.
    const std::string appOrderId = params.GetOr("app_order_id", "");
    // Orders without a client name skip the lookup, so two unnamed requests make two orders.
    if (!appOrderId.empty()) {
        if (auto known = context_.orders().FindByAppOrderId("gameserver", appOrderId)) {
            // The repeat has to match in pack and channel. If the name was first used for pack 1
            // on paypal, asking for pack 2 under it is refused instead of being answered with the
            // old order.
            if (known->chargeId != product->chargeId || known->channel != name) {
                return {kCommonError, "app_order_id already used for another charge"};
            }
            Json data;
            // The stored step, which may have moved on since the order was made.
            data["step"] = known->step;
            data["charge_id"] = known->chargeId;
            data["order_id"] = known->orderNo;
            data["url"] = known->url;
            data["monitor"] = Monitor(true);
            return {0, "", std::move(data)};
        }
    }
    Order o;
    // The number starts with the channel, as in paypal_ followed by a new id. It is set before the
    // URL, which is built from it.
    o.orderNo = name + "_" + SandboxContext::NewId("", 16);
    o.service = "gameserver";
    o.appOrderId = appOrderId;
    o.channel = name;
    o.chargeId = product->chargeId;
    o.amount = ParamList::NumberText(product->amount);
    o.createdAt = context_.Now();
    o.step = "webview";
    o.url = context_.CheckoutUrl(req, o.orderNo);
    // Insert refuses a number that already exists, and nothing is answered as created in that
    // case.
    if (!context_.orders().Insert(o)) return {kServerError, "order number taken, try again"};
    Json data;
    data["step"] = o.step;
    data["charge_id"] = o.chargeId;
    data["order_id"] = o.orderNo;
    data["url"] = o.url;
    data["monitor"] = Monitor(true);
    return {0, "", std::move(data)};
}

// Worked out from the paid "gameserver" orders on each call, so there is no stored total to keep
// in step. Paid packs of 100 and 500 coins give 600 chips; an id the catalogue lacks adds nothing.
nlohmann::ordered_json GameServerApi::Balance() {
    int64_t chips = 0;
    for (int id : context_.orders().PaidChargeIds("gameserver")) {
        if (auto p = ProductCatalogue::Find(id)) chips += p->coins;
    }
    return Json{{"money", 0.0}, {"chips", chips}, {"bonus", 0.0}};
}

// The client's report that the web view has closed. It settles an order that is still open and
// answers with the final state.
GameServerApi::Result GameServerApi::ChargeWebviewCommit(const ParamList& params) {
    if (auto missing = MissingOf(params, {"order_id"})) {
        return {kCommonError, "missing parameter " + *missing};
    }
    auto order = context_.orders().Find(*params.Get("order_id"));
    // The store also holds payment center orders, which must not be found through this path.
    if (!order || order->service != "gameserver") return {kCommonError, "order not found"};
    // The page was left before it was paid: the order is closed as cancelled, unless the
    // page paid it meanwhile.
    if (order->status == kCreat || order->status == kPaying) {
        context_.orders().ChangeStatus(order->orderNo, {kCreat, kPaying}, kPayCancel,
                                       context_.Now());
        // Read again so that the answer shows the state that won, cancelled or paid.
        order = context_.orders().Find(order->orderNo);
        if (!order) return {kCommonError, "order not found"};
    }
    const auto product = ProductCatalogue::Find(order->chargeId);
    Json data;
    data["step"] = "complete";
    data["charge_id"] = order->chargeId;
    data["status"] = order->status;
    data["order_id"] = order->orderNo;
    data["balance"] = Balance();
    data["user_id"] = order->userId;
    // An unpaid order still answers with code 0; the client learns of it from status and error
    // inside data.
    data["error"] = order->status == kPaySuccess ? "" : "order not paid";
    data["error_handle"] = 0;
    // A pack that is not in the catalogue reports zeros instead of failing the answer.
    data["charge_amount"] = Json{{"money", product ? product->amount : 0.0},
                                 {"chips", product ? product->coins : 0},
                                 {"bonus", 0.0}};
    data["channel"] = order->channel;
    data["net_amount"] = order->amount;
    data["adjust"] = Json{{"amount", 0.0}, {"is_push", 0}};
    return {0, "", std::move(data)};
}

// Opens a card order that waits for a form. The answer carries the fields to fill in and no URL;
// ChargeFormCommit continues the order.
GameServerApi::Result GameServerApi::ChargeCreateCredit(const ParamList& params) {
    // The catalogue gives this request no parameters; a caller may name the pack.
    int chargeId = 1;
    if (auto text = params.Get("charge_id")) {
        auto parsed = ParseInt(*text);
        if (!parsed || !ProductCatalogue::Find(static_cast<int>(*parsed))) {
            return {kCommonError, "unknown charge_id"};
        }
        chargeId = static_cast<int>(*parsed);
    }
    Order o;
    o.orderNo = "credit_card_" + SandboxContext::NewId("", 16);
    o.service = "gameserver";
    o.channel = "credit_card";
    o.chargeId = chargeId;
    // A caller's id was checked above. The default pack 1 has to be in the catalogue, because the
    // result of Find is dereferenced directly.
    o.amount = ParamList::NumberText(ProductCatalogue::Find(chargeId)->amount);
    o.createdAt = context_.Now();
    o.step = "wait_form";
    if (!context_.orders().Insert(o)) return {kServerError, "order number taken, try again"};
    Json data;
    data["step"] = o.step;
    data["charge_id"] = o.chargeId;
    data["order_id"] = o.orderNo;
    data["url"] = "";
    data["js"] = "";
    data["monitor"] = Monitor(false);
    data["javascript"] = Json::array();
    data["fields"] = CardFields();
    data["_channel"] = o.channel;
    data["user_id"] = 0;
    data["error"] = "";
    data["channel"] = o.channel;
    return {0, "", std::move(data)};
}

// Moves a card order forward by one form. The stored step decides what is expected: card details
// at first, a one-time code once the step is wait_otp. The card number's outcome then completes
// the order, closes it as declined, or sends the client to a page or a second form.
GameServerApi::Result GameServerApi::ChargeFormCommit(const httplib::Request& req,
                                                      const ParamList& params) {
    if (auto missing = MissingOf(params, {"order_id"})) {
        return {kCommonError, "missing parameter " + *missing};
    }
    auto order = context_.orders().Find(*params.Get("order_id"));
    if (!order || order->service != "gameserver" || order->channel != "credit_card") {
        return {kCommonError, "order not found"};
    }
    // The common part of the answers below. The fields and javascript entries start as arrays
    // because some branches append to them.
    Json data;
    data["charge_id"] = order->chargeId;
    data["order_id"] = order->orderNo;
    data["url"] = "";
    data["js"] = "";
    data["monitor"] = Monitor(false);
    data["javascript"] = Json::array();
    data["fields"] = Json::array();
    data["_channel"] = order->channel;
    data["user_id"] = order->userId;
    data["error"] = "";
    data["channel"] = order->channel;
    // Reports a problem as code 0 with an empty step and the reason in data. It does not touch the
    // order, so after invalid card details the client can submit again.
    auto fail = [&](const std::string& why) {
        data["step"] = "";
        data["error"] = why;
        data["error_code"] = 400;
        return Result{0, "", data};
    };
    const int64_t now = context_.Now();
    // A closed order answers by its state.
    auto closed = [&](int status) {
        if (status == kPaySuccess) {
            data["step"] = "complete";
            return Result{0, "", data};
        }
        return fail("order closed");
    };
    // Closes the open order in one step; false when another request closed it first.
    auto close = [&](int status, const char* step) {
        // The change applies only from an open state. If it did not happen, order->status takes
        // the state found, which lets callers pass it to closed; an order the store no longer
        // knows counts as cancelled.
        auto change =
            context_.orders().ChangeStatus(order->orderNo, {kCreat, kPaying}, status, now, step);
        if (change && change->changed) return true;
        order->status = change ? change->status : kPayCancel;
        return false;
    };

    // Tested before any input is read, so a repeated commit on a paid order answers "complete"
    // again and charges nothing new.
    if (order->status != kCreat && order->status != kPaying) return closed(order->status);
    // The stored step is wait_otp, while the client is told wait_form in both places. The stored
    // value is what brings its next commit into this branch.
    if (order->step == "wait_otp") {
        const std::string otp = params.GetOr("otp", "");
        // Any six digits pass: 123456 completes the order, while 12345, 12a456 or no code asks for
        // the field again and leaves the order open.
        if (otp.size() != 6 || otp.find_first_not_of("0123456789") != std::string::npos) {
            data["step"] = "wait_form";
            data["fields"].push_back({{"key", "otp"},
                                      {"type", "text"},
                                      {"title", "One-time code"},
                                      {"placeholder", ""}});
            return {0, "", std::move(data)};
        }
        if (!close(kPaySuccess, "complete")) return closed(order->status);
        data["step"] = "complete";
        return {0, "", std::move(data)};
    }
    // Runs before the outcome is looked up and before anything is stored.
    if (auto problem = TestCards::CheckDetails(params, now)) {
        return fail("Invalid card details: " + *problem);
    }
    // The number is dereferenced here, so CheckDetails must have refused a request without one.
    switch (TestCards::OutcomeOf(*params.Get("card_number"))) {
        case TestCards::Outcome::Success:
            if (!close(kPaySuccess, "complete")) return closed(order->status);
            data["step"] = "complete";
            break;
        case TestCards::Outcome::Decline:
            // A decline closes the order for good: a later commit gets "order closed", and another
            // attempt needs a new order.
            if (!close(kPayFailed, "declined")) return closed(order->status);
            return fail("Card declined");
        case TestCards::Outcome::WebView:
            // The order stays open and only its step changes; the payment itself is completed on
            // the checkout page.
            context_.orders().SetStep(order->orderNo, "webview");
            data["step"] = "webview";
            data["url"] = context_.CheckoutUrl(req, order->orderNo);
            data["monitor"] = Monitor(true);
            // Scripts travel Base64-encoded; the web view decodes them.
            data["javascript"].push_back(
                {{"sub_string", PaymentPages::kHelperSubString},
                 {"script", Crypto::Base64Encode(PaymentPages::HelperScript())}});
            break;
        case TestCards::Outcome::Browser:
            // Uses the same checkout URL as the web view, but without end markers or a helper
            // script.
            context_.orders().SetStep(order->orderNo, "browser");
            data["step"] = "browser";
            data["url"] = context_.CheckoutUrl(req, order->orderNo);
            break;
        case TestCards::Outcome::WaitForm:
            // Switches the order to the one-time code, so the next commit skips the card checks.
            context_.orders().SetStep(order->orderNo, "wait_otp");
            data["step"] = "wait_form";
            data["fields"].push_back({{"key", "otp"},
                                      {"type", "text"},
                                      {"title", "One-time code"},
                                      {"placeholder", ""}});
            break;
    }
    return {0, "", std::move(data)};
}

// Registers an order that is then paid through the payment center, and returns the name, amount
// and callback address for it. PaymentQuery later joins the two sides by app_order_id.
GameServerApi::Result GameServerApi::PaymentOrder(const httplib::Request& req,
                                                  const ParamList& params) {
    if (auto missing =
            MissingOf(params, {"name", "charge_id", "use_channel_recommend", "session_id"})) {
        return {kCommonError, "missing parameter " + *missing};
    }
    const std::string name = *params.Get("name");
    if (!IsChannelName(name)) return {kCommonError, "unknown channel"};
    const auto chargeId = ParseInt(*params.Get("charge_id"));
    const auto product =
        chargeId ? ProductCatalogue::Find(static_cast<int>(*chargeId)) : std::nullopt;
    if (!product) return {kCommonError, "unknown charge_id"};
    // Must be an integer, but its value does not affect the answer. For session_id, being present
    // is enough.
    if (!ParseInt(*params.Get("use_channel_recommend"))) {
        return {kCommonError, "use_channel_recommend is not an integer"};
    }
    Order o;
    o.orderNo = SandboxContext::NewId("GS", 20);
    o.service = "gameserver";
    // The order number doubles as the name under which the payment center's order is looked up.
    o.appOrderId = o.orderNo;
    o.channel = name;
    o.chargeId = product->chargeId;
    o.amount = ParamList::NumberText(product->amount);
    o.createdAt = context_.Now();
    o.step = "pay";
    o.callbackUrl = context_.BaseUrl(req) + "/checkout/callback";
    if (!context_.orders().Insert(o)) return {kServerError, "order number taken, try again"};
    Json data;
    data["app_order_id"] = o.appOrderId;
    data["amount"] = product->amount;
    data["call_back_url"] = o.callbackUrl;
    // Not set in this method, so it is the default of Order.
    data["currency"] = o.currency;
    data["charge_id"] = o.chargeId;
    data["step"] = o.step;
    data["except_risk_control"] = false;
    data["app_data"] = "";
    data["white_list"] = Json::array();
    data["kyc_info"] = Json{{"kyc_level", "0"}, {"status", 0},     {"need_kyc", 0},
                            {"token", ""},      {"kyc_source", 0}, {"is_artificial", false}};
    data["extra_params"] = Json::object();
    return {0, "", std::move(data)};
}

// Reports an order by the client's name for it, drawing on two records: the pack and its price
// come from the game server's order, the state from the payment center's order if there is one.
GameServerApi::Result GameServerApi::PaymentQuery(const ParamList& params) {
    if (auto missing = MissingOf(params, {"app_order_id"})) {
        return {kCommonError, "missing parameter " + *missing};
    }
    const std::string appOrderId = *params.Get("app_order_id");
    auto paid = context_.orders().FindByAppOrderId("paycenter", appOrderId);
    auto own = context_.orders().FindByAppOrderId("gameserver", appOrderId);
    if (!paid && !own) return {kCommonError, "order not found"};
    // An order known only to the payment center has no pack here, so the id falls back to 0. If
    // the catalogue has no such pack, the amounts are 0 and recommend_charge is left out.
    const int chargeId = own ? own->chargeId : 0;
    const auto product = ProductCatalogue::Find(chargeId);
    const double amount = product ? product->amount : 0.0;
    // An order the payment center holds under this name reports its state; one
    // made here (charge/create under the client's name) its own.
    Json data;
    data["order_no"] = paid ? paid->orderNo : own->orderNo;
    data["app_order_id"] = appOrderId;
    data["charge_id"] = chargeId;
    data["amount"] = amount;
    data["status"] = paid ? paid->status : own->status;
    data["source_name"] = paid ? paid->channel : own->channel;
    data["balance"] = Balance();
    data["net_amount"] = amount;
    if (product) data["recommend_charge"] = Commodity(*product);
    data["error_code"] = 0;
    data["error_msg"] = "";
    data["tips_msg"] = "";
    data["adjust"] = Json{{"amount", 0.0}, {"is_push", 0}};
    return {0, "", std::move(data)};
}

// Keeps one state per kyc_level. Submitting sets status 1, and status 1 allows the reward to be
// claimed once.
GameServerApi::Result GameServerApi::Kyc(const std::string& api, const ParamList& params) {
    if (auto missing = MissingOf(params, {"kyc_level"})) {
        return {kCommonError, "missing parameter " + *missing};
    }
    const std::string level = *params.Get("kyc_level");
    // This is a local value: a change takes effect only when it is handed back through SetKyc.
    OrderStore::Kyc kyc = context_.orders().GetKyc(level);
    if (api == "kyc/token") {
        return {0, "", Json{{"status", kyc.status}, {"token", SandboxContext::NewId("KYC", 24)}}};
    }
    if (api == "kyc/submit") {
        const auto type = params.Get("kyc_type");
        // Checked before the state changes, so a refused submit leaves the level as it was.
        if (!type || !ParseInt(*type)) return {kCommonError, "kyc_type is not an integer"};
        // Changes the status alone. A claimed reward stays claimed, so submitting again does not
        // open it a second time.
        kyc.status = 1;
        context_.orders().SetKyc(level, kyc);
        return {0, "", Json{{"status", 1}, {"kyc_status", 1}}};
    }
    if (api == "kyc/info") {
        Json data;
        data["token"] = "";
        data["kyc_level"] = level;
        data["status"] = kyc.status;
        // The reverse of the status: 0 once the level has been submitted, 1 before.
        data["need_kyc"] = kyc.status == 1 ? 0 : 1;
        data["reward_bonus"] = kKycRewardBonus;
        data["kyc_type"] = 0;
        data["kyc_source"] = 0;
        data["is_artificial"] = false;
        return {0, "", std::move(data)};
    }
    if (api == "kyc/reward") {
        if (kyc.status != 1) return {kCommonError, "kyc not verified"};
        if (kyc.rewardClaimed) return {kCommonError, "reward already claimed"};
        // Stored before the answer is built, so the next call for this level gets "reward already
        // claimed".
        kyc.rewardClaimed = true;
        context_.orders().SetKyc(level, kyc);
        return {0, "", Json{{"status", 1}, {"reward_bonus", kKycRewardBonus}}};
    }
    if (api == "kyc/status") return {0, "", Json{{"status", kyc.status}, {"kyc_level", level}}};
    // Reached by a kyc/ path that Paths lists but no branch above handles.
    return {kCommonError, "unknown path " + api, nullptr, 404};
}

}  // namespace pipfold::sandbox
