/*
 * Reports the end of a webview payment for an order, with its own repeat and timeout settings in
 * place of the inherited ones.
 */
#include "net/server/ChargeWebviewCommitRequest.h"

namespace pipfold::NetWork {

ChargeWebviewCommitRequest::ChargeWebviewCommitRequest(const std::string& order_id,
                                                       const std::string& end_url,
                                                       const std::string& url_params,
                                                       delegate_OnResult _OnResult)
    : HttpRequest(std::move(_OnResult)) {
    api = "charge/webview/commit";
    repeat = 5;
    repeatSpace = 0;
    timeout = 150;
    CallOnceWhenError = true;
    AddParam("order_id", order_id);
    // An empty value is left out entirely, so it is neither sent nor signed.
    if (!end_url.empty()) AddParam("end_url", end_url);
    if (!url_params.empty()) AddParam("url_params", url_params);
}

}  // namespace pipfold::NetWork
