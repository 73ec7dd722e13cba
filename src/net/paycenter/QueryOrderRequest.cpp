/*
 * Sets up an order query with its path, retry values and longer timeout, then adds the order
 * number to the base parameters.
 */
#include "net/paycenter/QueryOrderRequest.h"

namespace pipfold::NetWorkPayC {

QueryOrderRequest::QueryOrderRequest(const std::string& order_no, delegate_OnResult _OnResult)
    : PayCenterRequest(std::move(_OnResult)) {
    api = "client/orders/query";
    repeat = 5;
    repeatSpace = 2.0f;
    timeout = 60;
    AddParam("order_no", order_no);
}

}  // namespace pipfold::NetWorkPayC
