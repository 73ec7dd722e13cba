// Requests to the sandbox's two services, handled in-process. The first byte picks
// the service (bit 0), the form of the request (bits 1 to 3) and the path (the rest);
// the other bytes are the payload:
//   0 query string of a GET        1 url-encoded form body      2 JSON body
//   3 envelope around the payload as its "encrypted" text, signed
//   4 the payload as the JSON body sealed in an envelope by the game's client code,
//     signed; the sandbox must always open it
//   5 the payload's pairs as a form with the timestamp, signature (and for the
//     payment center the nonce and keys) a client adds, so the handlers see them
//   6 and 7: the parameter reader alone, which must read its own writing back.
#include <httplib.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "GameServerApi.h"
#include "OrderStore.h"
#include "ParamList.h"
#include "PayCenterApi.h"
#include "SandboxContext.h"
#include "Signer.h"
#include "base/engine/Log.h"
#include "base/net/server/AESUtils.h"
#include "base/util/HelperFuncs.h"

namespace {

using namespace pipfold::sandbox;
using Json = nlohmann::ordered_json;

constexpr std::int64_t kNow = 1'700'000'000;

const std::vector<std::string> kGamePaths = {
    "charge/channel",
    "charge/mall",
    "charge/webview/commit",
    "charge/create/paypal",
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
    "game/start"};  // client/report is answered as game/start
const std::vector<std::string> kPayPaths = {"payments/paypal", "payments/credit_card",
                                            "pay/merchant", "payments/apple_pay",
                                            "client/orders/query"};

struct Services {
    Services() {
        SandboxSettings settings;
        // The client's keys, so seeds signed by a client pass the checks.
        using pipfold::fuzz::FuzzKeys;
        settings.payCenterAppKey = FuzzKeys::payCenterAppKey;
        settings.buildCode = "fuzz";
        settings.payCenterAppSecret = FuzzKeys::payCenterAppSecret;
        settings.messageEncryptKey = FuzzKeys::messageEncryptKey;
        settings.authKey = FuzzKeys::authKey;
        settings.Validate();
        orders = std::make_unique<OrderStore>(":memory:");
        context = std::make_unique<SandboxContext>(
            settings, *orders, [] { return kNow; }, 300, "http://127.0.0.1:8787");
        game = std::make_unique<GameServerApi>(*context);
        pay = std::make_unique<PayCenterApi>(*context);
    }
    std::unique_ptr<OrderStore> orders;
    std::unique_ptr<SandboxContext> context;
    std::unique_ptr<GameServerApi> game;
    std::unique_ptr<PayCenterApi> pay;
};

std::string FormOf(const ParamList& params) {
    std::string out;
    for (const auto& [key, value] : params.pairs()) {
        if (!out.empty()) out += '&';
        out += ParamList::PercentEncode(key) + "=" + ParamList::PercentEncode(value);
    }
    return out;
}

std::string Envelope(const SandboxSettings& s, const std::string& encrypted) {
    Json doc;
    doc["encrypted"] = encrypted;
    doc["timestamp"] = kNow;
    doc["signature"] = Signer::EnvelopeSignature(encrypted, std::to_string(kNow), s.authKey);
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Packed as the game's client packs a body: Base64(zlib(Base64(IV + AES-CBC))).
std::string Sealed(const SandboxSettings& s, const std::string& plain) {
    auto cipher = pipfold::NetWork::AESUtils::AESEncrypt(s.messageEncryptKey, plain);
    if (!cipher) std::abort();
    return pipfold::HelperFuncs::ZipCompress(*cipher);
}

// The payload's pairs with the fields and signature a real client adds.
std::optional<std::string> Signed(const SandboxSettings& s, bool game, const std::string& payload) {
    auto pairs = ParamList::ParseUrlEncoded(payload, true);
    if (!pairs) return std::nullopt;
    ParamList params;
    if (game) {
        params.Add("timestamp", std::to_string(kNow));
        for (const auto& [k, v] : pairs->pairs()) params.Add(k, v);
        params.Add("signature", Signer::GameServerSignature(params, false, s.authKey));
    } else {
        params.Add("nonce", "fuzz-nonce");
        params.Add("app_key", pipfold::fuzz::FuzzKeys::payCenterAppKey);
        params.Add("app_user_id", "7");
        params.Add("timestamp", std::to_string(kNow));
        for (const auto& [k, v] : pairs->pairs()) params.Add(k, v);
        params.Add("signature", Signer::PayCenterSignature(params, s.payCenterAppSecret));
    }
    return FormOf(params);
}

// Reading a list, writing it and reading that again gives the same pairs.
void ParamsRoundTrip(const std::string& payload, bool plusIsSpace) {
    auto first = ParamList::ParseUrlEncoded(payload, plusIsSpace);
    if (!first) return;
    auto again = ParamList::ParseUrlEncoded(FormOf(*first), plusIsSpace);
    if (!again || again->pairs() != first->pairs()) std::abort();
    if (ParamList::PercentDecode(ParamList::PercentEncode(payload), plusIsSpace) != payload)
        std::abort();
    Json doc = Json::parse(payload, nullptr, false);
    if (auto fromJson = ParamList::FromJsonObject(doc)) {
        (void)Signer::GameServerSignature(*fromJson, plusIsSpace, "k");
        (void)Signer::PayCenterSignature(*fromJson, "k");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(pipfold::fuzz::LogWanted());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool game = (data[0] & 1) == 0;
    const int form = (data[0] >> 1) & 7;
    const auto& paths = game ? kGamePaths : kPayPaths;
    const std::string& api = paths[(data[0] >> 4) % paths.size()];
    const std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);

    // Fresh services for every input: a finding replays from its input alone, and the
    // leak check does not mistake the growing order book for a leak.
    Services sv;
    const SandboxSettings& settings = sv.context->settings();
    httplib::Request req;
    req.method = "POST";
    req.set_header("Host", "127.0.0.1:8787");
    switch (form) {
        case 0:
            req.method = "GET";
            req.target = "/api/" + api + "?" + payload;
            break;
        case 1:
            req.set_header("Content-Type", "application/x-www-form-urlencoded");
            req.body = payload;
            break;
        case 2:
            req.set_header("Content-Type", "application/json; charset=utf-8");
            req.body = payload;
            break;
        case 3:
            req.set_header("Content-Type", "application/json");
            req.body = Envelope(settings, payload);
            break;
        case 4:
            req.set_header("Content-Type", "application/json");
            req.body = Envelope(settings, Sealed(settings, payload));
            break;
        case 5: {
            auto body = Signed(settings, game, payload);
            if (!body) return 0;
            req.set_header("Content-Type", "application/x-www-form-urlencoded");
            req.body = *body;
            break;
        }
        default:
            ParamsRoundTrip(payload, form == 7);
            return 0;
    }
    if (req.target.empty()) req.target = "/api/" + api;
    req.path = req.target.substr(0, req.target.find('?'));
    httplib::Response res;
    if (game)
        sv.game->Handle(req, res, api);
    else
        sv.pay->Handle(req, res, api);
    if (game && form == 4) {
        // What the client seals, the server opens: only the contents may be refused.
        const Json answer = Json::parse(res.body);
        const std::string error = answer.value("error", "");
        if (error == "the envelope cannot be unpacked" ||
            error == "the envelope cannot be decrypted")
            std::abort();
    }
    return 0;
}
