#include "app/launcher/SandboxLauncher.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "LocalSandbox.h"
#include "base/engine/Log.h"
#include "base/platform/Url.h"
#include "base/util/Crypto.h"
#include "base/util/GameConfig.h"

namespace pipfold::app {
namespace {

// A secret of `length` characters from the cryptographic source.
std::string FreshSecret(std::size_t length) {
    static constexpr char kAlphabet[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string s;
    for (std::size_t i = 0; i < length; ++i) {
        s += kAlphabet[Crypto::RandomIndex(sizeof kAlphabet - 1)];
    }
    return s;
}

// The sandbox listens on 127.0.0.1: only an address that reaches it there is ours.
bool IsLoopbackUrl(const std::string& url, int& port) {
    const auto address = platform::ParseWebAddress(url);
    if (!address || address->scheme != "http") return false;
    std::string host = address->host;
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host != "127.0.0.1" && host != "localhost") return false;
    port = address->port;
    return port > 0 && port < 65536;
}

}  // namespace

std::unique_ptr<sandbox::LocalSandbox> SandboxLauncher::StartIfConfigured() {
    auto loaded = GameConfig::Load();
    if (!loaded.config) {
        engine::Log::Warning("sandbox not started: " + loaded.error, engine::LogAudience::Player);
        return nullptr;
    }
    const GameConfig& config = *loaded.config;
    if (!config.startSandbox) return nullptr;
    int port = 0;
    if (!IsLoopbackUrl(config.payCenterUrl, port)) {
        engine::Log::Info("sandbox not started: the configured servers are not on this machine");
        return nullptr;
    }
    try {
        sandbox::LocalSandbox::Options options;
        options.port = port;
        std::optional<std::string> configPath;
        if (!config.path.empty()) configPath = config.path;
        options.settings = sandbox::SandboxSettings::Load(configPath, std::nullopt);
        // Only secrets nobody set are made up, for this run. Both sides get them in
        // memory: the environment would hand them to every program the game starts.
        auto fresh = [&](const std::string& set, std::size_t length, std::string& sandboxSide,
                         const char* name) {
            if (!set.empty()) return std::string();
            std::string secret = FreshSecret(length);
            sandboxSide = secret;
            std::erase(options.settings.defaultedSecrets, name);
            std::erase(options.settings.freshSecrets, name);
            return secret;
        };
        const std::string appSecret =
            fresh(config.payCenterAppSecret, 32, options.settings.payCenterAppSecret,
                  "payCenterAppSecret");
        const std::string encryptKey = fresh(
            config.messageEncryptKey, 16, options.settings.messageEncryptKey, "messageEncryptKey");
        const std::string authKey = fresh(config.authKey, 32, options.settings.authKey, "authKey");
        options.settings.Validate();
        GameConfig::SetRunSecrets(authKey, encryptKey, appSecret);
        GameConfig::SetRunServerUrl("");
        std::unique_ptr<sandbox::LocalSandbox> server;
        try {
            server = std::make_unique<sandbox::LocalSandbox>(options);
            server->Start();
        } catch (const std::exception& e) {
            // Most often another copy of the game serves that port, with secrets of its
            // own: talking to it would fail every signature, so serve this run elsewhere.
            engine::Log::Warning(std::string("sandbox: ") + e.what() +
                                 "; serving this run's store on a free port instead");
            options.port = 0;
            server = std::make_unique<sandbox::LocalSandbox>(std::move(options));
            server->Start();
            GameConfig::SetRunServerUrl(server->BaseUrl());
        }
        engine::Log::Info("sandbox serving the store on " + server->BaseUrl());
        return server;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("sandbox not started: ") + e.what(),
                             engine::LogAudience::Player);
        return nullptr;
    }
}

}  // namespace pipfold::app
