#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/platform/HttpClient.h"
#include "base/platform/Services.h"
#include "base/util/GameConfig.h"
#include "support/Harness.h"

namespace pipfold {
class FunctionDefine;
namespace NetWork {
class ServerHttpManager;
class WaittingUI;
}  // namespace NetWork
}  // namespace pipfold

namespace pipfold::test {

// The secrets of the test configuration. SecretScan fails every test whose log
// carries one of them.
struct TestSecrets {
    static constexpr const char* authKey = "pf-auth-Q7x9-tests";
    static constexpr const char* messageEncryptKey = "K3y-For-Tests-16";  // 16 bytes: AES-128
    static constexpr const char* payCenterAppSecret = "PaySecret-For-Tests-0123";  // 24 bytes
};

// A configuration pointing at `baseUrl`, with the test secrets.
GameConfig TestConfig(const std::string& baseUrl);

// An engine on the headless backend with the payment hub, both transports and
// the waiting indicators, talking through `client`.
class NetFixture {
  public:
    NetFixture(std::shared_ptr<platform::HttpClient> client, const GameConfig& config);
    ~NetFixture();

    [[nodiscard]] Harness& harness() { return h_; }
    [[nodiscard]] platform::HttpClient& client() { return *client_; }
    [[nodiscard]] FunctionDefine& hub() { return *hub_; }
    [[nodiscard]] NetWork::WaittingUI& waitUi() { return *waitUi_; }

    // Steps frames, giving the client a moment of real time in each, until
    // `done` holds; false when `seconds` of real time pass first.
    bool StepUntil(const std::function<bool()>& done, double seconds = 20);
    // Steps until nothing is in flight or waiting for a retry, then `settleFrames` more.
    bool Settle(int settleFrames = 150, double seconds = 30);

  private:
    Harness h_;
    std::shared_ptr<platform::HttpClient> client_;
    platform::Services::ScopedHttp swap_;
    FunctionDefine* hub_ = nullptr;
    NetWork::WaittingUI* waitUi_ = nullptr;
};

}  // namespace pipfold::test
