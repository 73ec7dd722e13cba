/*
 * Starts a sandbox store server inside the game's own process when the configuration asks for one
 * and its pay center URL is on this machine. The work is a chain of checks, each of which can end
 * it with a null pointer: load the configuration, look at the switch, take the port from the URL.
 * Missing secrets are then put into the environment, and the server's settings are loaded,
 * validated and started on that port. The caller owns the returned server and plays on without one
 * when it gets null.
 */
#include "app/SandboxLauncher.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "SandboxServer.h"
#include "SandboxSettings.h"
#include "engine/Log.h"
#include "util/Crypto.h"
#include "util/GameConfig.h"

namespace pipfold::app {
namespace {

// A secret of `length` characters from the cryptographic source.
std::string FreshSecret(std::size_t length) {
    static constexpr char kAlphabet[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string s;
    for (std::size_t i = 0; i < length; ++i) {
        // The size of the array counts the literal's closing NUL; taking one off leaves the 62
        // letters and digits.
        s += kAlphabet[Crypto::RandomIndex(sizeof kAlphabet - 1)];
    }
    return s;
}

bool IsLoopbackUrl(const std::string& url, int& port) {
    for (const std::string prefix : {"http://127.0.0.1:", "http://localhost:"}) {
        if (url.rfind(prefix, 0) != 0) continue;
        try {
            port = std::stoi(url.substr(prefix.size()));
        } catch (const std::exception&) {
            return false;
        }
        return port > 0 && port < 65536;
    }
    return false;
}

}  // namespace

std::unique_ptr<sandbox::SandboxServer> SandboxLauncher::StartIfConfigured() {
    auto loaded = GameConfig::Load();
    if (!loaded.config) {
        engine::Log::Warning("sandbox not started: " + loaded.error);
        return nullptr;
    }
    const GameConfig& config = *loaded.config;
    if (!config.startSandbox) return nullptr;
    int port = 0;
    if (!IsLoopbackUrl(config.payCenterUrl, port)) {
        engine::Log::Info("sandbox not started: the configured servers are not on this machine");
        return nullptr;
    }
    // Only secrets nobody set are made up, and only for this process.
    const struct {
        const char* env;
        const std::string& value;
        std::size_t length;
    } secrets[] = {{GameConfig::kPayCenterAppSecretEnv, config.payCenterAppSecret, 32},
                   {GameConfig::kMessageEncryptKeyEnv, config.messageEncryptKey, 16},
                   {GameConfig::kAuthKeyEnv, config.authKey, 32}};
    for (const auto& secret : secrets) {
        // setenv copies the text, so the temporary string may go at once.
        if (secret.value.empty()) setenv(secret.env, FreshSecret(secret.length).c_str(), 1);
    }
    try {
        sandbox::SandboxServer::Options options;
        options.port = port;
        std::optional<std::string> configPath;
        if (!config.path.empty()) configPath = config.path;
        options.settings = sandbox::SandboxSettings::Load(configPath, std::nullopt);
        options.settings.Validate();
        auto server = std::make_unique<sandbox::SandboxServer>(std::move(options));
        server->Start();
        engine::Log::Info("sandbox serving the store on " + server->BaseUrl());
        return server;
    } catch (const std::exception& e) {
        // Loading, validating and starting report failure by throwing; here it becomes a warning
        // and a null result.
        engine::Log::Warning(std::string("sandbox not started: ") + e.what());
        return nullptr;
    }
}

}  // namespace pipfold::app
