/*
 * Points the request at the form commit endpoint and sets its timeout to 150.
 */
#include "net/server/ChargeFormCommitRequest.h"

namespace pipfold::NetWork {

ChargeFormCommitRequest::ChargeFormCommitRequest(delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "charge/form/commit";
    timeout = 150;
}

}  // namespace pipfold::NetWork
