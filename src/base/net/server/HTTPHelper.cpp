/*
 * Builds the log texts and the numeric code for requests that failed to finish or came back with
 * an error status.
 */
#include "base/net/server/HTTPHelper.h"

#include "base/net/server/HttpRespCode.h"
#include "base/util/DebugLog.h"

namespace pipfold::NetWork {

std::string HTTPHelper::ToRequestErrorString(const platform::HttpResult& request) {
    // Stands in when no exception was recorded, so the text keeps its "error=" part.
    std::string error = "No Exception";
    if (request.exception) error = *request.exception + "\n" + request.exceptionStack;
    return std::string("result=") + platform::ToString(request.state) + ", error=" + error;
}

std::string HTTPHelper::ToHTTPResponseErrorString(const platform::HttpResult& response,
                                                  bool bodyShown) {
    return "Request Successfully, but server error. Status Code: " +
           std::to_string(response.statusCode) + "-" + response.statusMessage + ", " +
           (bodyShown ? "Text: " : "") + AnswerForLog(response, bodyShown);
}

std::string HTTPHelper::AnswerForLog(const platform::HttpResult& response, bool bodyShown) {
    if (bodyShown) return DebugLog::Excerpt(response.body);
    return "answer of " + std::to_string(response.body.size()) + " bytes, not written";
}

int HTTPHelper::StateCode(platform::HttpClientState state) {
    // Initial is mapped by name; only the other states are negated.
    if (state == platform::HttpClientState::Initial) return HttpRespCode::Initial;
    return -static_cast<int>(state);
}

}  // namespace pipfold::NetWork
