/*
 * Writes the webview commit response as text through the JSON helper.
 */
#include "net/server/ChargeWebviewCommitResponse.h"

namespace pipfold::NetWork {

std::string ChargeWebviewCommitResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
