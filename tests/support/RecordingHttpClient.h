#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/platform/HttpClient.h"

namespace pipfold::test {

// Passes every send on to a real client and keeps what was sent, so a test
// sees how many confirmations reached the server. `onSend` runs as a send
// leaves, before any answer can come: a test sees the game's state at that
// moment however fast the server is. While `holdAnswers` is set, no answer
// is delivered: a test's presses land while its sends are surely out.
class RecordingHttpClient : public platform::HttpClient {
  public:
    explicit RecordingHttpClient(std::shared_ptr<platform::HttpClient> inner)
        : inner_(std::move(inner)) {}
    std::uint64_t Send(platform::HttpRequestSpec request, platform::HttpCallback onDone) override {
        if (onSend) onSend(request);
        sent.push_back(request);
        return inner_->Send(std::move(request), std::move(onDone));
    }
    void Abort(std::uint64_t id) override { inner_->Abort(id); }
    void Poll() override {
        if (!holdAnswers) inner_->Poll();
    }
    void Wait(int maxMilliseconds) override { inner_->Wait(maxMilliseconds); }
    [[nodiscard]] std::size_t InFlight() const override { return inner_->InFlight(); }
    // The sends whose address holds `path`.
    [[nodiscard]] std::vector<platform::HttpRequestSpec> To(const std::string& path) const {
        std::vector<platform::HttpRequestSpec> out;
        for (const auto& s : sent)
            if (s.url.find(path) != std::string::npos) out.push_back(s);
        return out;
    }
    std::vector<platform::HttpRequestSpec> sent;
    std::function<void(const platform::HttpRequestSpec&)> onSend;
    bool holdAnswers = false;

  private:
    std::shared_ptr<platform::HttpClient> inner_;
};

}  // namespace pipfold::test
