/*
 * Prepares "payment/query" with up to three sends of 60 seconds each and no pause between them;
 * failures before the last stay silent.
 */
#include "net/server/QueryOrderPayCRequest.h"

namespace pipfold::NetWork {

QueryOrderPayCRequest::QueryOrderPayCRequest(const std::string& app_order_id,
                                             delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "payment/query";
    repeat = 3;
    repeatSpace = 0;
    timeout = 60;
    CallOnceWhenError = true;
    AddParam("app_order_id", app_order_id);
}

}  // namespace pipfold::NetWork
