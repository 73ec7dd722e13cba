// Listens to every log line of a test program and fails the run when one of
// them carries a secret of the test configuration.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "base/engine/Log.h"
#include "net/NetFixture.h"

namespace {

class SecretScan : public ::testing::Environment {
  public:
    void SetUp() override {
        id_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view text) {
            std::lock_guard lock(mutex_);
            for (const char* secret : {pipfold::test::TestSecrets::authKey,
                                       pipfold::test::TestSecrets::messageEncryptKey,
                                       pipfold::test::TestSecrets::payCenterAppSecret}) {
                if (text.find(secret) != std::string_view::npos) leaks_.emplace_back(text);
            }
        });
    }
    void TearDown() override {
        engine::Log::RemoveListener(id_);
        for (const auto& leak : leaks_) ADD_FAILURE() << "a log line carries a secret: " << leak;
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> leaks_;
    int id_ = 0;
};

// Registered before main runs, for every program that links the network test support.
[[maybe_unused]] ::testing::Environment* const g_scan =
    ::testing::AddGlobalTestEnvironment(new SecretScan);

}  // namespace
