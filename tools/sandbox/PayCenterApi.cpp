/*
 * Answers the payment center's API for the sandbox: Handle turns a request into a ParamList,
 * Dispatch checks who sent it, and then one method per path builds the answer. Answers are JSON
 * envelopes from Success or Failure, where the outer status tells whether the call worked and
 * data.status is the order's state. Launches are repeatable: the app_order_id finds the order made
 * before, and the answer is built from the stored row. The methods behind Dispatch rely on its
 * checks and dereference what it has found present.
 */
#include "PayCenterApi.h"

#include "OrderStore.h"

#include <base/engine/Log.h>
#include <httplib.h>

#include <charconv>
#include <cmath>
#include <set>

#include "PaymentPages.h"
#include "RequestReader.h"
#include "Signer.h"
#include "TestCards.h"
#include "base/util/Crypto.h"

namespace pipfold::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Handle answers 404 for a path that is not in this set. Dispatch sends a path it has no branch
// for to QueryOrder, so a new entry here needs its own branch there.
const std::set<std::string>& PayCenterPaths() {
    static const std::set<std::string> paths = {"payments/paypal", "payments/credit_card",
                                                "pay/merchant", "payments/apple_pay",
                                                "client/orders/query"};
    return paths;
}

// The whole text must be one number: "12" passes, while "12x", " 12", "+12" and "" are refused, as
// is a value beyond 64 bits.
std::optional<int64_t> ParseInt64(const std::string& text) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// A positive decimal amount in the client's text form ("5", "9.99").
bool IsAmount(const std::string& text) {
    if (text.empty() || text.size() > 32) return false;
    int dots = 0;
    for (char c : text) {
        if (c == '.') {
            ++dots;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    // A dot needs a digit on both sides, so ".5" and "5." fail; "0.00" has the right shape but
    // fails the test for more than zero.
    if (dots > 1 || text.front() == '.' || text.back() == '.') return false;
    return std::strtod(text.c_str(), nullptr) > 0;
}

bool IsCurrency(const std::string& text) {
    if (text.size() != 3) return false;
    for (char c : text) {
        if (c < 'A' || c > 'Z') return false;
    }
    return true;
}

Json Success(Json data) {
    Json body;
    body["info"] = "success";
    body["status"] = 1;
    body["data"] = std::move(data);
    return body;
}

Json Monitor() {
    Json monitor;
    monitor["sub_string"] = SandboxContext::EndMarkers();
    return monitor;
}

// Names the first absent key in the order listed. A key sent with an empty value counts as
// present, so the launches test app_order_id for emptiness themselves.
std::optional<std::string> PayCenterMissingOf(const ParamList& params,
                                              std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (!params.Has(key)) return std::string(key);
    }
    return std::nullopt;
}

}  // namespace

bool PayCenterApi::Knows(const std::string& api) {
    return PayCenterPaths().count(api) > 0;
}

nlohmann::ordered_json PayCenterApi::Failure(int code, const std::string& message) {
    Json body;
    body["info"] = "";
    body["status"] = 0;
    body["error"] = {{"error_code", code}, {"error_msg", message}};
    return body;
}

void PayCenterApi::Handle(const httplib::Request& req, httplib::Response& res,
                          const std::string& api) {
    Answer answer;
    // Answers echo paths and values as JSON text, which must be UTF-8: refuse the bytes
    // before anything is checked or written.
    if (!ParamList::IsUtf8(api)) {
        answer = {Failure(kMalformedRequest, "the path is not UTF-8"), 400};
    } else if (!Knows(api)) {
        answer = {Failure(kUnknownPath, "unknown path " + api), 404};
    } else {
        RequestReader::Result read;
        if (req.method == "GET") {
            read = RequestReader::Query(req);
        } else if (RequestReader::IsJson(req)) {
            // With exceptions off, text that is not JSON gives a discarded value, which
            // FromJsonObject refuses like an array or a nested object, so all of these share one
            // message.
            Json doc = Json::parse(req.body, nullptr, false);
            auto params = ParamList::FromJsonObject(doc);
            read = params
                       ? RequestReader::Result(std::move(*params))
                       : RequestReader::Result(std::string("the body is not a flat JSON object"));
        } else {
            read = RequestReader::Form(req);
        }
        if (auto* error = std::get_if<std::string>(&read)) {
            answer = {Failure(kMalformedRequest, *error), 400};
        } else if (const auto* bad = std::get<ParamList>(read).FirstNonUtf8()) {
            answer = {Failure(kMalformedRequest, ParamList::NotUtf8Message(*bad)), 400};
        } else {
            answer = Dispatch(req, api, std::get<ParamList>(read));
        }
    }
    const int status = answer.body.value("status", 0);
    // The line holds the method, the path and the codes but no parameters, which can include a
    // card number.
    std::string line =
        "sandbox pay center: " + req.method + " " + api + " -> status " + std::to_string(status);
    if (auto error = answer.body.find("error"); error != answer.body.end()) {
        line += " error " + std::to_string(error->value("error_code", 0));
    }
    engine::Log::Info(line);
    res.status = answer.httpStatus;
    res.set_content(answer.body.dump(), "application/json");
}

PayCenterApi::Answer PayCenterApi::Dispatch(const httplib::Request& req, const std::string& api,
                                            const ParamList& params) {
    // These five are checked for presence first, so that the Get calls below may be dereferenced.
    if (auto missing = PayCenterMissingOf(
            params, {"nonce", "app_key", "app_user_id", "timestamp", "signature"})) {
        return {Failure(kMissingParameter, "missing parameter " + *missing)};
    }
    const SandboxSettings& settings = context_.settings();
    if (*params.Get("app_key") != settings.payCenterAppKey) {
        return {Failure(kUnknownAppKey, "unknown app_key")};
    }
    const auto keys = context_.KeysFor(req);
    if (!keys) return {Failure(kUnknownVisit, "the visit's key is unknown or has expired")};
    const auto timestamp = ParseInt64(*params.Get("timestamp"));
    if (!timestamp) return {Failure(kMalformedRequest, "timestamp is not an integer")};
    if (!context_.TimestampFresh(*timestamp)) {
        return {Failure(kStaleTimestamp, "timestamp outside the five-minute window")};
    }
    // The signature cannot cover itself, so it is left out; the other pairs go to the signer as
    // they arrived, duplicates included.
    const std::string expected =
        Signer::PayCenterSignature(params.Without("signature"), keys->payCenterAppSecret);
    if (!Crypto::ConstantTimeEquals(expected, *params.Get("signature"))) {
        return {Failure(kBadSignature, "signature mismatch")};
    }
    // Checked after the signature, so an unsigned request cannot use up a nonce.
    if (!context_.nonces().Accept(*params.Get("nonce"), *timestamp, context_.Now())) {
        return {Failure(kNonceReused, "nonce already used")};
    }
    // NewOrder dereferences this parse without a test of its own. The nonce is spent by now, so a
    // request refused here or later has to be signed anew with another nonce or timestamp before
    // it is sent again.
    if (!ParseInt64(*params.Get("app_user_id"))) {
        return {Failure(kMalformedRequest, "app_user_id is not an integer")};
    }

    if (api == "payments/paypal") return LaunchPaypal(req, params);
    if (api == "payments/credit_card") {
        return LaunchCreditCard(req, params, keys->payCenterAppSecret);
    }
    if (api == "pay/merchant") return Merchant(params);
    if (api == "payments/apple_pay") return LaunchApplePay(params);
    return QueryOrder(params);
}

PayCenterApi::Answer PayCenterApi::LaunchPaypal(const httplib::Request& req,
                                                const ParamList& params) {
    if (auto missing =
            PayCenterMissingOf(params, {"app_order_id", "amount", "callback_url", "currency"})) {
        return {Failure(kMissingParameter, "missing parameter " + *missing)};
    }
    const std::string appOrderId = *params.Get("app_order_id");
    const std::string amount = *params.Get("amount");
    // The store neither finds an empty app_order_id nor keeps it unique, so a repeated launch with
    // one would make a second order.
    if (appOrderId.empty()) return {Failure(kMalformedRequest, "app_order_id is empty")};
    if (!IsAmount(amount)) return {Failure(kMalformedRequest, "amount is not a positive number")};
    if (!IsCurrency(*params.Get("currency"))) {
        return {Failure(kMalformedRequest, "currency is not a currency code")};
    }

    auto order = context_.orders().FindByAppOrderId("paycenter", appOrderId);
    // A repeat must agree with the first launch in amount and channel. Amounts are compared as
    // text: a launch for "5" repeated with "5.00" is a conflict.
    if (order && (order->amount != amount || order->channel != "paypal")) {
        return {Failure(kOrderConflict, "app_order_id already used for another charge")};
    }
    if (!order) {
        Order o = NewOrder(params, "paypal", appOrderId, amount, *params.Get("currency"));
        o.callbackUrl = *params.Get("callback_url");
        if (context_.paypalInstant) {
            // An order that is born paid gets its payment time here, because Insert stores pay_at
            // as given and only a later status change in the store would set it.
            o.status = kPaySuccess;
            o.payAt = o.createdAt;
            o.step = "complete";
        } else {
            o.status = kCreat;
            o.step = "webview";
            o.url = context_.CheckoutUrl(req, o.orderNo);
        }
        // Two launches with one app_order_id can both find no order above. The unique index lets
        // one Insert through and the other is told of a conflict; when that one is sent again, it
        // finds the stored order.
        if (!context_.orders().Insert(o)) {
            return {Failure(kOrderConflict, "app_order_id already used"), 200};
        }
        order = o;
    }
    Json data;
    data["step"] = order->step;
    data["order_no"] = order->orderNo;
    data["app_order_id"] = order->appOrderId;
    data["url"] = order->url;
    data["status"] = order->status;
    data["monitor"] = Monitor();
    return {Success(std::move(data))};
}

PayCenterApi::Answer PayCenterApi::LaunchCreditCard(const httplib::Request& req,
                                                    const ParamList& params,
                                                    const std::string& secret) {
    // A launch repeated without the card (a client that lost the first answer)
    // asks for the order made under its app_order_id: answered as a repeat, or
    // "order not found" when no order was made.
    if (!params.Has("card_number")) {
        if (auto missing = PayCenterMissingOf(params, {"app_order_id", "amount", "currency"})) {
            return {Failure(kMissingParameter, "missing parameter " + *missing)};
        }
        auto known = context_.orders().FindByAppOrderId("paycenter", *params.Get("app_order_id"));
        if (!known) return {Failure(kOrderNotFound, "order not found")};
        if (known->amount != *params.Get("amount") || known->channel != "credit_card") {
            return {Failure(kOrderConflict, "app_order_id already used for another charge")};
        }
        return {CardAnswer(*known, secret)};
    }
    if (auto missing = PayCenterMissingOf(
            params, {"app_order_id", "amount", "callback_url", "currency", "country", "card_number",
                     "cvc", "year", "month", "first_name", "last_name", "email"})) {
        return {Failure(kMissingParameter, "missing parameter " + *missing)};
    }
    const std::string appOrderId = *params.Get("app_order_id");
    const std::string amount = *params.Get("amount");
    if (appOrderId.empty()) return {Failure(kMalformedRequest, "app_order_id is empty")};
    if (!IsAmount(amount)) return {Failure(kMalformedRequest, "amount is not a positive number")};
    if (!IsCurrency(*params.Get("currency"))) {
        return {Failure(kMalformedRequest, "currency is not a currency code")};
    }
    // The card is checked before the order is looked up, so a repeat that carries bad details is
    // refused even when its order exists.
    if (auto problem = TestCards::CheckDetails(params, context_.Now())) {
        return {Failure(kInvalidCard, "Invalid card details: " + *problem)};
    }

    auto order = context_.orders().FindByAppOrderId("paycenter", appOrderId);
    if (order && (order->amount != amount || order->channel != "credit_card")) {
        return {Failure(kOrderConflict, "app_order_id already used for another charge")};
    }
    if (!order) {
        Order o = NewOrder(params, "credit_card", appOrderId, amount, *params.Get("currency"));
        o.callbackUrl = *params.Get("callback_url");
        // The card number decides the outcome once, at the first launch; a repeat with another
        // number gets the stored order's answer. Webview, browser and wait_form leave status at
        // its default 0, kCreat, so the order stays open. The number itself is not put into the
        // order.
        switch (TestCards::OutcomeOf(*params.Get("card_number"))) {
            case TestCards::Outcome::Success:
                o.status = kPaySuccess;
                o.payAt = o.createdAt;
                o.step = "complete";
                break;
            case TestCards::Outcome::Decline:
                o.status = kPayFailed;
                o.step = "declined";
                break;
            case TestCards::Outcome::WebView:
                o.step = "webview";
                o.url = context_.CheckoutUrl(req, o.orderNo);
                break;
            case TestCards::Outcome::Browser:
                o.step = "browser";
                o.url = context_.CheckoutUrl(req, o.orderNo);
                break;
            case TestCards::Outcome::WaitForm:
                o.step = "wait_form";
                break;
        }
        if (!context_.orders().Insert(o)) {
            return {Failure(kOrderConflict, "app_order_id already used")};
        }
        order = o;
    }
    return {CardAnswer(*order, secret)};
}

nlohmann::ordered_json PayCenterApi::CardAnswer(const Order& o, const std::string& secret) const {
    const Order* order = &o;
    Json data;
    // The step "declined" stays on this side: the client sees an empty step together with the
    // error added at the end.
    data["step"] = order->step == "declined" ? "" : order->step;
    data["order_no"] = order->orderNo;
    data["app_order_id"] = order->appOrderId;
    data["url"] = order->url;
    data["status"] = order->status;
    // The end markers go only with an order that has a url; otherwise the list is present but
    // empty.
    data["monitor"] = order->url.empty() ? Json{{"sub_string", Json::array()}} : Monitor();
    data["fields"] = Json::array();
    if (order->step == "wait_form") {
        data["fields"].push_back(
            {{"key", "otp"}, {"type", "text"}, {"title", "One-time code"}, {"placeholder", ""}});
    }
    data["request_id"] = order->requestId;
    data["helpers"] = Json::array();
    if (order->step == "webview") {
        // The web view Base64-decodes every script it is handed, so the plain text inside
        // the cipher is the Base64 of the script.
        const std::string iv = Crypto::RandomText(16, "abcdefghijklmnopqrstuvwxyz0123456789");
        const auto cipher =
            Crypto::AesCbcEncrypt(secret, iv, Crypto::Base64Encode(PaymentPages::HelperScript()));
        // If encryption fails the answer still goes out, with an empty helpers list.
        if (cipher) {
            // The receiver needs the IV to decrypt, so it travels in front. Neither its alphabet
            // nor Base64 contains "#", so the first "#" parts the two.
            data["helpers"].push_back({{"sub_string", PaymentPages::kHelperSubString},
                                       {"content", iv + "#" + Crypto::Base64Encode(*cipher)}});
        }
    }
    // A decline is a failure that still carries the order's data, and since the step is stored
    // with the order, a repeat is answered as declined too.
    if (order->step == "declined") {
        Json body = Failure(kCardDeclined, "Card declined");
        body["data"] = std::move(data);
        return body;
    }
    return Success(std::move(data));
}

// Returns fixed values and touches no order; only group comes from the request.
PayCenterApi::Answer PayCenterApi::Merchant(const ParamList& params) {
    if (auto missing = PayCenterMissingOf(params, {"group"})) {
        return {Failure(kMissingParameter, "missing parameter " + *missing)};
    }
    Json data;
    data["id"] = 1;
    data["merchant_id"] = "sandbox-merchant";
    data["gateway"] = "sandbox";
    data["group"] = *params.Get("group");
    return {Success(std::move(data))};
}

// There is no page to visit: the order is made already paid, so the answer carries no url or
// monitor. callback_url is not asked for and stays empty in the order, and a missing currency
// counts as USD.
PayCenterApi::Answer PayCenterApi::LaunchApplePay(const ParamList& params) {
    if (auto missing = PayCenterMissingOf(params, {"app_order_id", "amount"})) {
        return {Failure(kMissingParameter, "missing parameter " + *missing)};
    }
    const std::string appOrderId = *params.Get("app_order_id");
    const std::string amount = *params.Get("amount");
    if (appOrderId.empty()) return {Failure(kMalformedRequest, "app_order_id is empty")};
    if (!IsAmount(amount)) return {Failure(kMalformedRequest, "amount is not a positive number")};
    auto order = context_.orders().FindByAppOrderId("paycenter", appOrderId);
    if (order && (order->amount != amount || order->channel != "apple_pay")) {
        return {Failure(kOrderConflict, "app_order_id already used for another charge")};
    }
    if (!order) {
        Order o =
            NewOrder(params, "apple_pay", appOrderId, amount, params.GetOr("currency", "USD"));
        o.payAt = o.createdAt;
        o.status = kPaySuccess;
        o.step = "complete";
        if (!context_.orders().Insert(o)) {
            return {Failure(kOrderConflict, "app_order_id already used")};
        }
        order = o;
    }
    Json data;
    data["step"] = order->step;
    data["order_no"] = order->orderNo;
    data["app_order_id"] = order->appOrderId;
    data["status"] = order->status;
    return {Success(std::move(data))};
}

// Builds the order without storing it, and needs the app_user_id that Dispatch has parsed. The
// state stays 0, kCreat, with no payment time, until the launch method changes it. The order
// number exists at once, since CheckoutUrl needs it before Insert.
Order PayCenterApi::NewOrder(const ParamList& params, const std::string& channel,
                             const std::string& appOrderId, const std::string& amount,
                             const std::string& currency) const {
    Order o;
    o.orderNo = SandboxContext::NewId("PC", 18);
    o.service = "paycenter";
    o.appOrderId = appOrderId;
    o.channel = channel;
    o.amount = amount;
    o.currency = currency;
    o.userId = *ParseInt64(*params.Get("app_user_id"));
    o.createdAt = context_.Now();
    o.requestId = SandboxContext::NewId("REQ", 16);
    return o;
}

PayCenterApi::Answer PayCenterApi::QueryOrder(const ParamList& params) {
    if (auto missing = PayCenterMissingOf(params, {"order_no"})) {
        return {Failure(kMissingParameter, "missing parameter " + *missing)};
    }
    auto order = context_.orders().Find(*params.Get("order_no"));
    // Order numbers of both services share one table, so a game server's order is treated as
    // unknown here.
    if (!order || order->service != "paycenter") {
        return {Failure(kOrderNotFound, "order not found")};
    }
    if (auto payStatus = params.Get("pay_status")) {
        if (!ParseInt64(*payStatus)) {
            return {Failure(kMalformedRequest, "pay_status is not an integer")};
        }
        // The buyer left the page before it ended: an open order is cancelled, unless the
        // page paid it meanwhile; the answer is the state the order really ended in.
        if (*payStatus == "0" && (order->status == kCreat || order->status == kPaying)) {
            // The state read above may be old by now, so ChangeStatus tests it again in its
            // UPDATE. If the page paid the order in between, the row holds 3, IN (0,1) does not
            // match, and the fresh read below returns 3.
            context_.orders().ChangeStatus(order->orderNo, {kCreat, kPaying}, kPayCancel,
                                           context_.Now());
            order = context_.orders().Find(order->orderNo);
            if (!order) return {Failure(kOrderNotFound, "order not found")};
        }
    }
    Json data;
    data["request_id"] = order->requestId;
    data["order_no"] = order->orderNo;
    data["app_order_id"] = order->appOrderId;
    data["currency"] = order->currency;
    data["amount"] = order->amount;
    // The fee is fixed at zero, so the net amount is the full amount.
    data["fee"] = "0";
    data["net_amount"] = order->amount;
    data["status"] = order->status;
    data["created_at"] = SandboxContext::TimeText(order->createdAt);
    data["pay_at"] = SandboxContext::TimeText(order->payAt);
    return {Success(std::move(data))};
}

}  // namespace pipfold::sandbox
