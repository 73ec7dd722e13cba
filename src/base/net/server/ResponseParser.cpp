/*
 * Turns the text of an answer into the record type that belongs to its API path. Catalogue fills a
 * map from path to parser once, responseParsers shares that map with ResponseParser::Register, and
 * ToObjectEx looks a path up and runs its parser. Failures come back as a plain Response with code
 * SerializeFail, so callers read `code` instead of catching exceptions.
 */
#include "base/net/server/ResponseParser.h"

#include "base/net/server/ChargeChannelPayCResponse.h"
#include "base/net/server/ChargeChannelResponse.h"
#include "base/net/server/ChargeCreateCreditResponse.h"
#include "base/net/server/ChargeCreateResponse.h"
#include "base/net/server/ChargeFormCommitResponse.h"
#include "base/net/server/ChargeMallResponse.h"
#include "base/net/server/ChargeRecommendChannelResponse.h"
#include "base/net/server/ChargeWebviewCommitResponse.h"
#include "base/net/server/CraeteOrderPayCResponse.h"
#include "base/net/server/HttpRespCode.h"
#include "base/net/server/KYCCompleteResponse.h"
#include "base/net/server/KYCOptionalGetRewardResponse.h"
#include "base/net/server/KYCOptionalInfoResponse.h"
#include "base/net/server/KYCStatusResponse.h"
#include "base/net/server/KYCTokenResponse.h"
#include "base/net/server/QueryOrderPayCResponse.h"
#include "base/util/DebugLog.h"

namespace pipfold::NetWork {
namespace {

// The trailing slash matters: "charge/create" without it does not match the prefix and gets no
// parser from it.
constexpr const char* kChargeCreatePrefix = "charge/create/";

std::map<std::string, ResponseParser::Parser> Catalogue() {
    std::map<std::string, ResponseParser::Parser> m;
    // T occurs in no argument, so it cannot be deduced; that is why the calls below spell out
    // add.operator()<T>. A path added twice keeps the later parser.
    auto add = [&m]<class T>(const char* api) {
        m[api] = [](const std::string&, const std::string& json) {
            return std::static_pointer_cast<Response>(Response::ToObject<T>(json));
        };
    };
    add.operator()<ChargeChannelResponse>("charge/channel");
    add.operator()<ChargeMallResponse>("charge/mall");
    add.operator()<ChargeCreateResponse>(kChargeCreatePrefix);
    add.operator()<ChargeWebviewCommitResponse>("charge/webview/commit");
    // This full path also begins with kChargeCreatePrefix, but ToObjectEx tries the exact path
    // first, so this entry wins.
    add.operator()<ChargeCreateCreditResponse>("charge/create/credit_card");
    add.operator()<ChargeRecommendChannelResponse>("charge/recommend/channel");
    add.operator()<ChargeFormCommitResponse>("charge/form/commit");
    add.operator()<ChargeChannelPayCResponse>("payment/user/channel");
    add.operator()<CraeteOrderPayCResponse>("payment/order");
    add.operator()<QueryOrderPayCResponse>("payment/query");
    add.operator()<KYCTokenResponse>("kyc/token");
    add.operator()<KYCCompleteResponse>("kyc/submit");
    add.operator()<KYCOptionalInfoResponse>("kyc/info");
    add.operator()<KYCOptionalGetRewardResponse>("kyc/reward");
    add.operator()<KYCStatusResponse>("kyc/status");
    return m;
}

}  // namespace

// The map is built on the first call, so Register may run before anything is parsed, even during
// static initialisation. Callers get the map itself and not a copy, so their changes last.
std::map<std::string, ResponseParser::Parser>& ResponseParser::responseParsers() {
    static std::map<std::string, Parser> parsers = Catalogue();
    return parsers;
}

std::shared_ptr<Response> ResponseParser::ToObjectEx(const std::string& api,
                                                     const std::string& json) {
    auto& parsers = responseParsers();
    auto it = parsers.find(api);
    // rfind from position 0 is a "starts with" test. For "charge/create/wallet" the exact lookup
    // fails, the prefix matches, and the parser for ChargeCreateResponse is used.
    if (it == parsers.end() && api.rfind(kChargeCreatePrefix, 0) == 0)
        it = parsers.find(kChargeCreatePrefix);
    if (it == parsers.end()) {
        auto r = std::make_shared<Response>();
        r->code = HttpRespCode::SerializeFail;
        r->error = "[" + api + "]: error=no parser for this answer";
        return r;
    }
    // Response::ToObject already turns unreadable JSON into a T with code 100000. This catch is
    // for a std::exception that leaves a parser in some other way.
    try {
        return it->second(api, json);
    } catch (const std::exception& e) {
        auto r = std::make_shared<Response>();
        r->code = HttpRespCode::SerializeFail;
        r->error = "[" + api + "]: error=" + DebugLog::Excerpt(e.what()) +
                   ", json=" + DebugLog::Excerpt(json);
        return r;
    }
}

}  // namespace pipfold::NetWork
