/*
 * Points the request at the credit card charge endpoint; its constructor adds no parameters.
 */
#include "net/server/ChargeCreateCreditRequest.h"

namespace pipfold::NetWork {

ChargeCreateCreditRequest::ChargeCreateCreditRequest(delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "charge/create/credit_card";
}

}  // namespace pipfold::NetWork
