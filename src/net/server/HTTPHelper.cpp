/*
 * Turns the result of an HTTP call into readable error text or a single status number.
 */
#include "net/server/HTTPHelper.h"

#include "net/server/HttpRespCode.h"
#include "util/DebugLog.h"

namespace pipfold::NetWork {

std::string HTTPHelper::ToRequestErrorString(const platform::HttpResult& request) {
    std::string error = "No Exception";
    // The default text stays when the request carried no exception.
    if (request.exception) error = *request.exception + "\n" + request.exceptionStack;
    return std::string("result=") + platform::ToString(request.state) + ", error=" + error;
}

std::string HTTPHelper::ToHTTPResponseErrorString(const platform::HttpResult& response) {
    return "Request Successfully, but server error. Status Code: " +
           std::to_string(response.statusCode) + "-" + response.statusMessage +
           ", Text: " + DebugLog::Excerpt(response.body);
}

int HTTPHelper::StateCode(platform::HttpClientState state) {
    if (state == platform::HttpClientState::Initial) return HttpRespCode::Initial;
    // A state numbered 3 becomes -3, which cannot be mistaken for a positive HTTP status code.
    return -static_cast<int>(state);
}

}  // namespace pipfold::NetWork
