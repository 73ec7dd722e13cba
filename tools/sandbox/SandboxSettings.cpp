#include "SandboxSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/Url.h"

namespace pipfold::sandbox {

namespace {

// The names under which the game's configuration and the secret files hold the values:
// the field names of the game's payment hub. Kept here, in one place, while they settle.
constexpr const char* kAppKeyKey = "payCenterAppKey";
constexpr const char* kBuildCodeKey = "buildCode";
constexpr const char* kUrlKey = "payCenterUrl";
constexpr const char* kLocalSecretsFile = "secrets.local.json";
constexpr const char* kAppSecretKey = "payCenterAppSecret";
constexpr const char* kEncryptKeyKey = "messageEncryptKey";
constexpr const char* kAuthKeyKey = "authKey";

constexpr const char* kAppSecretEnv = "PIPFOLD_PAY_CENTER_APP_SECRET";
constexpr const char* kEncryptKeyEnv = "PIPFOLD_MESSAGE_ENCRYPT_KEY";
constexpr const char* kAuthKeyEnv = "PIPFOLD_AUTH_KEY";

// Used when the game's configuration does not name an application key.
constexpr const char* kDefaultAppKey = "pipfold-sandbox-app";

nlohmann::json ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw std::runtime_error(path + " is not a JSON object");
    }
    return doc;
}

std::optional<std::string> StringMember(const nlohmann::json& doc, const char* key,
                                        const std::string& source) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return std::nullopt;
    if (!it->is_string())
        throw std::runtime_error(std::string(key) + " in " + source + " is not a string");
    return it->get<std::string>();
}

std::optional<std::string> FindConfig(const std::optional<std::string>& configPath) {
    if (configPath) return configPath;
    if (const char* env = std::getenv("PIPFOLD_CONFIG"); env != nullptr && *env != '\0') {
        return std::string(env);
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file("config/pipfold.json", ec)) {
        return std::string("config/pipfold.json");
    }
#ifdef PIPFOLD_SOURCE_CONFIG
    if (std::filesystem::is_regular_file(PIPFOLD_SOURCE_CONFIG, ec)) {
        return std::string(PIPFOLD_SOURCE_CONFIG);
    }
#endif
    return std::nullopt;
}

}  // namespace

SandboxSettings SandboxSettings::Load(const std::optional<std::string>& configPath,
                                      const std::optional<std::string>& secretsPath,
                                      const std::optional<std::string>& devSecretsPath) {
    SandboxSettings s;
    s.payCenterAppKey = kDefaultAppKey;
    if (auto path = FindConfig(configPath)) {
        const nlohmann::json config = ReadJsonFile(*path);
        if (auto v = StringMember(config, kAppKeyKey, *path)) s.payCenterAppKey = *v;
        if (auto v = StringMember(config, kBuildCodeKey, *path)) s.buildCode = *v;
        if (auto v = StringMember(config, kUrlKey, *path)) {
            // Served where the game will look for it.
            if (auto address = platform::ParseWebAddress(*v)) s.configuredPort = address->port;
        }
        s.configSource = *path;
    }

    // The files in the order they are asked.
    std::vector<std::pair<std::string, nlohmann::json>> files;
    if (secretsPath) files.emplace_back(*secretsPath, ReadJsonFile(*secretsPath));
    if (!s.configSource.empty()) {
        const auto local = std::filesystem::path(s.configSource).parent_path() / kLocalSecretsFile;
        std::error_code ec;
        if (std::filesystem::is_regular_file(local, ec)) {
            files.emplace_back(local.string(), ReadJsonFile(local.string()));
        }
    }
    std::optional<nlohmann::json> dev;
    const std::string devPath = devSecretsPath ? *devSecretsPath :
#ifdef PIPFOLD_SANDBOX_DEV_SECRETS
                                               std::string(PIPFOLD_SANDBOX_DEV_SECRETS);
#else
                                               std::string("tools/sandbox/dev-secrets.json");
#endif

    auto pick = [&](const char* key, const char* env, std::string& out) {
        if (const char* e = std::getenv(env); e != nullptr && *e != '\0') {
            out = e;
            return;
        }
        for (const auto& [path, doc] : files) {
            if (auto v = StringMember(doc, key, path); v && !v->empty()) {
                out = *v;
                return;
            }
        }
        if (!dev) dev = ReadJsonFile(devPath);
        auto v = StringMember(*dev, key, devPath);
        if (!v) throw std::runtime_error(std::string(key) + " is missing in " + devPath);
        out = *v;
        s.defaultedSecrets.emplace_back(key);
    };
    pick(kAppSecretKey, kAppSecretEnv, s.payCenterAppSecret);
    pick(kEncryptKeyKey, kEncryptKeyEnv, s.messageEncryptKey);
    pick(kAuthKeyKey, kAuthKeyEnv, s.authKey);
    s.Validate();
    return s;
}

void SandboxSettings::Validate() const {
    auto aesKey = [](const std::string& value, const char* name) {
        const size_t n = value.size();
        if (n != 16 && n != 24 && n != 32) {
            throw std::runtime_error(std::string(name) +
                                     " must be 16, 24 or 32 characters long (it keys AES)");
        }
    };
    aesKey(payCenterAppSecret, kAppSecretKey);
    aesKey(messageEncryptKey, kEncryptKeyKey);
    if (authKey.empty()) throw std::runtime_error(std::string(kAuthKeyKey) + " is empty");
    if (payCenterAppKey.empty()) throw std::runtime_error(std::string(kAppKeyKey) + " is empty");
}

}  // namespace pipfold::sandbox
