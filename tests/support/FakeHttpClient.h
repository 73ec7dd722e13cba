#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "base/platform/HttpClient.h"

namespace platform {

// The scripted HTTP client of tests: it records every send and answers with
// what the script returns, at the next Poll. A send the script leaves
// unanswered stays in flight until Complete or Abort.
class FakeHttpClient : public HttpClient {
  public:
    struct Sent {
        std::uint64_t id;
        HttpRequestSpec request;
    };
    // nullopt: leave the send in flight.
    using Script = std::function<std::optional<HttpResult>(const HttpRequestSpec&)>;

    void SetScript(Script script) { script_ = std::move(script); }
    // Answers an in-flight send at the next Poll.
    void Complete(std::uint64_t id, HttpResult result);

    [[nodiscard]] const std::vector<Sent>& sent() const { return sent_; }
    [[nodiscard]] std::vector<std::uint64_t> Pending() const;

    std::uint64_t Send(HttpRequestSpec request, HttpCallback onDone) override;
    void Abort(std::uint64_t id) override;
    void Poll() override;
    void Wait(int /*maxMilliseconds*/) override {}
    [[nodiscard]] std::size_t InFlight() const override { return inFlight_.size(); }

    // A finished answer with this status and body.
    [[nodiscard]] static HttpResult Answer(int status, std::string body,
                                           std::string statusMessage = "OK");
    // A send that ended in `state` with a failure text.
    [[nodiscard]] static HttpResult Failure(HttpClientState state, std::string exception);

  private:
    Script script_;
    std::uint64_t nextId_ = 1;
    std::vector<Sent> sent_;
    std::map<std::uint64_t, HttpCallback> inFlight_;
    std::vector<std::pair<std::uint64_t, HttpResult>> answers_;
};

}  // namespace platform
