#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "SandboxServer.h"
#include "support/TempDir.h"

namespace pipfold::test {

// Secrets only these tests know, shared by the sandbox and the game's clients.
inline constexpr const char* kAppSecret = "0123456789abcdefABCDEF0123456789";
inline constexpr const char* kEncryptKey = "k3y-for-the-envl";
inline constexpr const char* kAuthKey = "auth-key-only-these-tests-know";

// A sandbox on an ephemeral port with the known secrets, and a game configuration
// in `dir` (pipfold.json plus secrets.local.json) that points the clients at it.
// `extraConfig` is added to the configuration object as it stands (",\"k\":v").
struct KnownSecretsSandbox {
    std::unique_ptr<sandbox::SandboxServer> server;
    std::string config;

    KnownSecretsSandbox(const TempDir& dir, const std::string& extraConfig = {}) {
        sandbox::SandboxServer::Options options;
        options.dbPath = dir.File("orders.sqlite");
        options.settings.payCenterAppKey = "pipfold-test";
        options.settings.buildCode = "7";
        options.settings.payCenterAppSecret = kAppSecret;
        options.settings.messageEncryptKey = kEncryptKey;
        options.settings.authKey = kAuthKey;
        server = std::make_unique<sandbox::SandboxServer>(std::move(options));
        server->Start();
        config = dir.File("pipfold.json");
        std::ofstream(config) << R"({"payCenterUrl":")" << server->BaseUrl()
                              << R"(","payCenterAppKey":"pipfold-test","buildCode":"7")"
                              << extraConfig << "}";
        std::ofstream(dir.File("secrets.local.json"))
            << R"({"authKey":")" << kAuthKey << R"(","messageEncryptKey":")" << kEncryptKey
            << R"(","payCenterAppSecret":")" << kAppSecret << R"("})";
    }
};

}  // namespace pipfold::test
