#pragma once

#include <map>
#include <memory>
#include <vector>

#include "base/platform/HttpClient.h"

namespace platform {

// The desktop HTTP client: libcurl's multi interface, moved on by Poll on the
// main thread (no threads of its own, no signals), with an explicit connect
// time-out and a total time-out per send, and TLS peer and host verification on.
class CurlHttpClient : public HttpClient {
  public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::uint64_t Send(HttpRequestSpec request, HttpCallback onDone) override;
    void Abort(std::uint64_t id) override;
    void Poll() override;
    void Wait(int maxMilliseconds) override;
    [[nodiscard]] std::size_t InFlight() const override { return transfers_.size(); }

    // The connect time-out is the send's time-out, capped at this many seconds.
    static constexpr int kMaxConnectSeconds = 10;

    struct Transfer;

  private:
    void Finish(std::uint64_t id, HttpResult result);

    void* multi_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<HttpCallback, HttpResult>> ready_;
};

}  // namespace platform
