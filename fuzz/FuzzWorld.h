#pragma once

#include <memory>

namespace engine {
class Engine;
}
namespace pipfold {
class FunctionDefine;
namespace NetWork {
class ServerHttpManager;
}
}  // namespace pipfold

namespace pipfold::fuzz {

// The secrets the targets' hub holds, so seeds sealed or signed with them reach
// the code behind the decryption and signature checks.
struct FuzzKeys {
    static constexpr const char* authKey = "fuzz-auth-key";
    static constexpr const char* messageEncryptKey = "Fuzz-Msg-Key-016";  // AES-128
    static constexpr const char* payCenterAppSecret =
        "Fuzz-App-Secret-0123456789abcdef";  // AES-256
    static constexpr const char* payCenterAppKey = "fuzz-app-key";
};

// PIPFOLD_FUZZ_LOG set: the engine log goes to stderr, to see what an input did.
[[nodiscard]] bool LogWanted();

// One headless engine for the whole run with the payment hub and the game-server
// transport, built on first use. Its log stays off stderr unless asked for:
// millions of inputs each write a warning.
class FuzzWorld {
  public:
    static FuzzWorld& Get();

    [[nodiscard]] FunctionDefine& hub() { return *hub_; }
    [[nodiscard]] NetWork::ServerHttpManager& server() { return *server_; }

  private:
    FuzzWorld();

    std::unique_ptr<engine::Engine> engine_;
    FunctionDefine* hub_ = nullptr;
    NetWork::ServerHttpManager* server_ = nullptr;
};

}  // namespace pipfold::fuzz
