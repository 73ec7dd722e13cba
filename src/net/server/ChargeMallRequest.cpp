/*
 * Points the request at the mall endpoint and adds no parameters.
 */
#include "net/server/ChargeMallRequest.h"

namespace pipfold::NetWork {

ChargeMallRequest::ChargeMallRequest(delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "charge/mall";
}

}  // namespace pipfold::NetWork
