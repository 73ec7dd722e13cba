#include "base/util/GameConfig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/engine/Paths.h"
#include "base/util/JsonHelper.h"
#include "base/util/JsonRecord.h"

namespace pipfold {
namespace {

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void ReadStringMap(const Json& j, const char* key, std::map<std::string, std::string>& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) throw JsonReadError(std::string(key) + ": expected an object");
    for (auto e = it->begin(); e != it->end(); ++e) {
        if (!e.value().is_string())
            throw JsonReadError(std::string(key) + "." + e.key() + ": expected a string");
        out[e.key()] = e.value().get<std::string>();
    }
}

void ReadAdSettings(const Json& j, const char* key, AdNetworkSettings& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) throw JsonReadError(std::string(key) + ": expected an object");
    const std::string prefix = std::string(key) + ".";
    try {
        using json_detail::Read;
        ReadStringMap(*it, "ids", out.ids);
        Read(*it, "testMode", out.testMode);
        Read(*it, "fillRate", out.fillRate);
        Read(*it, "latencySeconds", out.latencySeconds);
        Read(*it, "failLoads", out.failLoads);
        Read(*it, "adSeconds", out.adSeconds);
    } catch (const std::exception& e) {
        throw JsonReadError(prefix + e.what());
    }
    if (!(out.fillRate >= 0 && out.fillRate <= 1))
        throw JsonReadError(prefix + "fillRate: expected a number from 0 to 1");
    if (!(out.latencySeconds >= 0) || !(out.adSeconds >= 0))
        throw JsonReadError(prefix + "latencySeconds, adSeconds: expected seconds, not negative");
}

struct RunSecrets {
    std::string authKey, messageEncryptKey, payCenterAppSecret;
};

std::string& TheRunServerUrl() {
    static std::string url;
    return url;
}

std::string& TheFallbackPath() {
    static std::string path;
    return path;
}

RunSecrets& TheRunSecrets() {
    static RunSecrets secrets;
    return secrets;
}

}  // namespace

void GameConfig::SetRunSecrets(const std::string& authKey, const std::string& messageEncryptKey,
                               const std::string& payCenterAppSecret) {
    TheRunSecrets() = {authKey, messageEncryptKey, payCenterAppSecret};
}

void GameConfig::ClearRunSecrets() {
    TheRunSecrets() = {};
}

void GameConfig::SetRunServerUrl(const std::string& url) {
    TheRunServerUrl() = url;
}

std::string GameConfig::ResolvePath(const std::string& explicitPath) {
    if (!explicitPath.empty()) return explicitPath;
    std::string env = Env(kConfigEnv);
    if (!env.empty()) return env;
    // Beside the program in a build tree, in ../share/pipfold when installed; never
    // the current folder, whose file would point the store at other servers.
    std::string shipped = engine::Paths::FindBesideProgram("config/pipfold.json", "pipfold.json");
    if (!shipped.empty()) return shipped;
    if (!TheFallbackPath().empty()) return TheFallbackPath();
    return engine::Paths::ProgramDir() + "/config/pipfold.json";
}

void GameConfig::SetFallbackPath(const std::string& path) {
    TheFallbackPath() = path;
}

GameConfigLoadResult GameConfig::Load(const std::string& explicitPath) {
    std::string path = ResolvePath(explicitPath);
    std::string text;
    if (!ReadFile(path, text)) return {std::nullopt, "cannot read the configuration file " + path};
    std::string secrets =
        (std::filesystem::path(path).parent_path() / kSecretsFileName).lexically_normal().string();
    return Parse(text, path, secrets);
}

GameConfigLoadResult GameConfig::Parse(const std::string& text, const std::string& path,
                                       const std::string& secretsPath) {
    GameConfig c;
    c.path = path;
    try {
        Json j = JsonHelper::Parse(text);
        if (!j.is_object()) throw JsonReadError("expected an object");
        using json_detail::Read;
        Read(j, "payCenterUrl", c.payCenterUrl);
        Read(j, "payCenterAppKey", c.payCenterAppKey);
        Read(j, "buildCode", c.buildCode);
        Read(j, "isPayCenter", c.isPayCenter);
        Read(j, "isOpenMessageEncrypt", c.isOpenMessageEncrypt);
        Read(j, "serverEmail", c.serverEmail);
        Read(j, "startSandbox", c.startSandbox);
        Read(j, "webViewDevelopmentMode", c.webViewDevelopmentMode);
        ReadStringMap(j, "links", c.links);
        ReadAdSettings(j, "primaryAds", c.primaryAds);
        ReadAdSettings(j, "secondaryAds", c.secondaryAds);
        Read(j, "adsType", c.adsType);
        if (c.adsType != "PRIMARY" && c.adsType != "SECONDARY" && c.adsType != "MEDIATION")
            throw JsonReadError("adsType: expected PRIMARY, SECONDARY or MEDIATION");
        for (const char* secret : {"authKey", "messageEncryptKey", "payCenterAppSecret"}) {
            if (j.contains(secret))
                throw JsonReadError(std::string(secret) +
                                    ": secrets belong in the environment or " + kSecretsFileName);
        }
    } catch (const std::exception& e) {
        return {std::nullopt, "bad configuration file " + path + ": " + e.what()};
    }

    std::string secretsText;
    if (!secretsPath.empty() && ReadFile(secretsPath, secretsText)) {
        try {
            Json s = JsonHelper::Parse(secretsText);
            if (!s.is_object()) throw JsonReadError("expected an object");
            using json_detail::Read;
            Read(s, "authKey", c.authKey);
            Read(s, "messageEncryptKey", c.messageEncryptKey);
            Read(s, "payCenterAppSecret", c.payCenterAppSecret);
        } catch (const std::exception&) {
            // The parser's message may quote the file, and so a secret: name the file only.
            return {std::nullopt, "bad secrets file " + secretsPath +
                                      " (expected a JSON object of strings: authKey, "
                                      "messageEncryptKey, payCenterAppSecret)"};
        }
    }
    if (std::string v = Env(kAuthKeyEnv); !v.empty()) c.authKey = v;
    if (std::string v = Env(kMessageEncryptKeyEnv); !v.empty()) c.messageEncryptKey = v;
    if (std::string v = Env(kPayCenterAppSecretEnv); !v.empty()) c.payCenterAppSecret = v;
    if (!TheRunServerUrl().empty()) c.payCenterUrl = TheRunServerUrl();
    const RunSecrets& run = TheRunSecrets();
    if (c.authKey.empty()) c.authKey = run.authKey;
    if (c.messageEncryptKey.empty()) c.messageEncryptKey = run.messageEncryptKey;
    if (c.payCenterAppSecret.empty()) c.payCenterAppSecret = run.payCenterAppSecret;
    return {std::move(c), ""};
}

std::map<std::string, std::string> GameConfig::Secrets() const {
    std::map<std::string, std::string> out;
    if (!authKey.empty()) out["authKey"] = authKey;
    if (!messageEncryptKey.empty()) out["messageEncryptKey"] = messageEncryptKey;
    if (!payCenterAppSecret.empty()) out["payCenterAppSecret"] = payCenterAppSecret;
    return out;
}

}  // namespace pipfold
