#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/platform/HttpClient.h"

namespace platform {

// The browser's HTTP client: the page's fetch, with a total time-out per send
// (an abort when it runs out), the answer cut as an error past the size cap
// while it streams in, and redirects refused (a redirect would carry the
// signed fields to an address the caller never chose). The browser verifies
// TLS. Completions wait in a queue for Poll, on the main thread, as on the
// desktop.
class FetchHttpClient : public HttpClient {
  public:
    FetchHttpClient();
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    std::uint64_t Send(HttpRequestSpec request, HttpCallback onDone) override;
    void Abort(std::uint64_t id) override;
    void Poll() override;
    // The browser delivers answers between frames only: nothing to wait for here.
    void Wait(int /*maxMilliseconds*/) override {}
    [[nodiscard]] std::size_t InFlight() const override { return inFlight_.size(); }

    // From the page's script when a send ends.
    void Done(std::uint64_t id, HttpResult result);

  private:
    int handle_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, HttpCallback> inFlight_;
    std::vector<std::pair<HttpCallback, HttpResult>> ready_;
};

}  // namespace platform
