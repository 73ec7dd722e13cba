#pragma once

#include <string>

#include "base/platform/HttpClient.h"

namespace pipfold::NetWork {

// The texts that describe a failed send or an unsuccessful HTTP status.
class HTTPHelper {
  public:
    // "result=<client state>, error=<No Exception | message \n stack>".
    [[nodiscard]] static std::string ToRequestErrorString(const platform::HttpResult& request);
    // With `bodyShown` false the answer's text stays out and only its size is said
    // (an answer to a request that carried card details may echo them).
    [[nodiscard]] static std::string ToHTTPResponseErrorString(const platform::HttpResult& response,
                                                               bool bodyShown = true);
    // The answer's text as a log line may show it: an excerpt, or only its size.
    [[nodiscard]] static std::string AnswerForLog(const platform::HttpResult& response,
                                                  bool bodyShown);
    // The code a send that did not finish reports: its state negated (Initial gives -3).
    [[nodiscard]] static int StateCode(platform::HttpClientState state);
    // Why a request was not sent: plain http to an address that is not this machine.
    static constexpr const char* kInsecureAddress =
        "refused: plain http to a server that is not this machine (https is required)";
};

}  // namespace pipfold::NetWork
