// The payment-center request catalogue: each request fills its path and parameters.
#include "base/net/paycenter/GetMerchantRequest.h"
#include "base/net/paycenter/LaunchApplePayRequest.h"
#include "base/net/paycenter/LaunchCreditCardRequest.h"
#include "base/net/paycenter/LaunchPaypalRequest.h"
#include "base/net/paycenter/QueryOrderRequest.h"
#include "base/platform/Services.h"

namespace pipfold::NetWorkPayC {

GetMerchantRequest::GetMerchantRequest(const std::string& _group, delegate_OnResult _OnResult)
    : PayCenterRequest(std::move(_OnResult)) {
    api = "pay/merchant";
    repeat = 5;
    repeatSpace = 1.0f;
    AddParam("group", _group);
    auto settings = platform::Services::NetworkSettings();
    AddParam("version", settings ? settings->buildCode : std::string());
}

LaunchApplePayRequest::LaunchApplePayRequest(delegate_OnResult _OnResult)
    : PayCenterRequest(std::move(_OnResult)) {
    api = "payments/apple_pay";
    repeat = 5;
    repeatSpace = 1.0f;
}

LaunchCreditCardRequest::LaunchCreditCardRequest(delegate_OnResult _OnResult)
    : PayCenterRequest(std::move(_OnResult)) {
    api = "payments/credit_card";
    repeat = 5;
    repeatSpace = 1.0f;
    logAnswerBody = false;
}

LaunchPaypalRequest::LaunchPaypalRequest(delegate_OnResult _OnResult)
    : PayCenterRequest(std::move(_OnResult)) {
    api = "payments/paypal";
    repeat = 5;
    repeatSpace = 1.0f;
}

QueryOrderRequest::QueryOrderRequest(const std::string& order_no, delegate_OnResult _OnResult)
    : PayCenterRequest(std::move(_OnResult)) {
    api = "client/orders/query";
    repeat = 5;
    repeatSpace = 2.0f;
    timeout = 60;
    AddParam("order_no", order_no);
}

}  // namespace pipfold::NetWorkPayC
