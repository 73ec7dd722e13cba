#include "SandboxSettings.h"

#include <base/engine/Paths.h>

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "base/platform/Url.h"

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

// Parsing runs with exceptions off, so broken JSON comes back as a discarded value and gets the
// same message as valid JSON that is no object, such as an array. Callers can look up members
// without checking the document's type again.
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

// An absent key and an explicit null both count as not set, which leaves the caller's default or
// next source in force. An empty string is returned as a value, and any other type throws.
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
    // The game's own, from the program's place (beside it in a build tree,
    // ../share/pipfold when installed); never the current folder.
    std::string shipped = engine::Paths::FindBesideProgram("config/pipfold.json", "pipfold.json");
    if (!shipped.empty()) return shipped;
    return std::nullopt;
}

// A secret of `length` characters from the cryptographic source.
std::string FreshSecret(std::size_t length) {
    static constexpr char kAlphabet[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    unsigned char bytes[64];
    if (length > sizeof bytes || RAND_bytes(bytes, static_cast<int>(length)) != 1) {
        throw std::runtime_error("no random source for a fresh secret");
    }
    std::string s;
    // 62 letters: the small bias of the modulo is of no matter for a run's secret.
    for (std::size_t i = 0; i < length; ++i) s += kAlphabet[bytes[i] % (sizeof kAlphabet - 1)];
    OPENSSL_cleanse(bytes, sizeof bytes);
    return s;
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
    auto pick = [&](const char* key, const char* env, std::size_t freshLength, std::string& out) {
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
        if (devSecretsPath) {
            if (!dev) dev = ReadJsonFile(*devSecretsPath);
            auto v = StringMember(*dev, key, *devSecretsPath);
            if (!v)
                throw std::runtime_error(std::string(key) + " is missing in " + *devSecretsPath);
            out = *v;
            s.defaultedSecrets.emplace_back(key);
            return;
        }
        // Set nowhere: one made for this run, which only a game told of it can use.
        out = FreshSecret(freshLength);
        s.freshSecrets.emplace_back(key);
    };
    pick(kAppSecretKey, kAppSecretEnv, 32, s.payCenterAppSecret);
    pick(kEncryptKeyKey, kEncryptKeyEnv, 16, s.messageEncryptKey);
    pick(kAuthKeyKey, kAuthKeyEnv, 32, s.authKey);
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
