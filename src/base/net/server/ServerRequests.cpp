// The game-server request catalogue: each request fills its path and parameters.
#include "base/net/server/ChargeChannelPayCRequest.h"
#include "base/net/server/ChargeChannelRequest.h"
#include "base/net/server/ChargeCreateCreditRequest.h"
#include "base/net/server/ChargeCreateRequest.h"
#include "base/net/server/ChargeFormCommitRequest.h"
#include "base/net/server/ChargeMallRequest.h"
#include "base/net/server/ChargeRecommendChannelRequest.h"
#include "base/net/server/ChargeWebviewCommitRequest.h"
#include "base/net/server/CraeteOrderPayCRequest.h"
#include "base/net/server/KYCCompleteRequest.h"
#include "base/net/server/KYCOptionalGetRewardRequest.h"
#include "base/net/server/KYCOptionalInfoRequest.h"
#include "base/net/server/KYCStatusRequest.h"
#include "base/net/server/KYCTokenRequest.h"
#include "base/net/server/QueryOrderPayCRequest.h"
#include "base/util/HelperFuncs.h"

namespace pipfold::NetWork {

// The callback is moved into the base class before the body runs, so _OnResult must not be used
// inside the body. Values assigned in the body replace what the base constructor left there. Both
// points hold for the other constructors below.
ChargeChannelPayCRequest::ChargeChannelPayCRequest(delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    // The three PayC requests use paths under payment/, unlike the charge/ paths of the other
    // payment requests.
    api = "payment/user/channel";
    // Shorter than the 60 of the order query and the 150 of the two commit requests.
    timeout = 15;
}

// Sets the path and nothing else, so the timeout and repeat fields stay as the base left them.
ChargeChannelRequest::ChargeChannelRequest(delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "charge/channel";
}

ChargeCreateCreditRequest::ChargeCreateCreditRequest(delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "charge/create/credit_card";
}

ChargeCreateRequest::ChargeCreateRequest(const std::string& _method, const std::string& _channel,
                                         std::int32_t charge_id, delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    // The method becomes the last path segment exactly as given, with no check. "credit_card"
    // would give charge/create/credit_card, the path ChargeCreateCreditRequest uses without adding
    // parameters, and an empty method would leave the path ending in a slash.
    api = "charge/create/" + _method;
    // The channel is sent under the key "name", as in the PayC order request; the server sees no
    // "channel" key.
    AddParam("name", _channel);
    AddParam("charge_id", charge_id);
}

ChargeFormCommitRequest::ChargeFormCommitRequest(delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "charge/form/commit";
    timeout = 150;
}

ChargeMallRequest::ChargeMallRequest(delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "charge/mall";
}

ChargeRecommendChannelRequest::ChargeRecommendChannelRequest(delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "charge/recommend/channel";
}

ChargeWebviewCommitRequest::ChargeWebviewCommitRequest(const std::string& order_id,
                                                       const std::string& end_url,
                                                       const std::string& url_params,
                                                       delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "charge/webview/commit";
    // This group is set together: five repeats with a zero repeatSpace, the long timeout and
    // CallOnceWhenError. QueryOrderPayCRequest sets the same four fields with smaller numbers.
    repeat = 5;
    repeatSpace = 0;
    timeout = 150;
    CallOnceWhenError = true;
    AddParam("order_id", order_id);
    // An empty end_url or url_params is left out, so its key is absent from the parameters instead
    // of present with no value. The order_id is added even when empty.
    if (!end_url.empty()) AddParam("end_url", end_url);
    if (!url_params.empty()) AddParam("url_params", url_params);
}

CraeteOrderPayCRequest::CraeteOrderPayCRequest(const std::string& name, std::int32_t charge_id,
                                               std::int32_t use_channel_recommend,
                                               delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "payment/order";
    AddParam("name", name);
    AddParam("charge_id", charge_id);
    AddParam("use_channel_recommend", use_channel_recommend);
    // Drawn once, while the object is built, so two requests made with the same arguments each ask
    // for their own session id.
    AddParam("session_id", HelperFuncs::CreateRandomIds(32));
}

KYCCompleteRequest::KYCCompleteRequest(const std::string& kycLevel, std::int32_t authType,
                                       delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "kyc/submit";
    AddParam("kyc_level", kycLevel);
    // The key differs from the argument's name: authType is sent as "kyc_type".
    AddParam("kyc_type", authType);
}

KYCOptionalGetRewardRequest::KYCOptionalGetRewardRequest(const std::string& kycLevel,
                                                         delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "kyc/reward";
    // The only KYC request that sets repeats. Unlike the other two repeating requests it leaves
    // CallOnceWhenError alone and uses a nonzero repeatSpace.
    repeat = 3;
    repeatSpace = 1.0f;
    AddParam("kyc_level", kycLevel);
}

KYCOptionalInfoRequest::KYCOptionalInfoRequest(const std::string& kycLevel,
                                               delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "kyc/info";
    AddParam("kyc_level", kycLevel);
}

KYCStatusRequest::KYCStatusRequest(const std::string& kycLevel, delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    // Status, info and token requests send the same single parameter, so only the path tells them
    // apart.
    api = "kyc/status";
    AddParam("kyc_level", kycLevel);
}

KYCTokenRequest::KYCTokenRequest(const std::string& kycLevel, delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "kyc/token";
    AddParam("kyc_level", kycLevel);
}

QueryOrderPayCRequest::QueryOrderPayCRequest(const std::string& app_order_id,
                                             delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "payment/query";
    repeat = 3;
    repeatSpace = 0;
    timeout = 60;
    // Set along with the repeats, as in the webview commit; the reward request repeats without it.
    CallOnceWhenError = true;
    AddParam("app_order_id", app_order_id);
}

}  // namespace pipfold::NetWork
