#pragma once

#include <map>
#include <optional>
#include <string>

namespace pipfold {

struct GameConfigLoadResult;

// One ad network's settings: its identifiers, and how its desktop simulation
// behaves (share of loads that fill, answer delay, a switch that fails every
// load, length of a full-screen ad).
struct AdNetworkSettings {
    std::map<std::string, std::string> ids;
    bool testMode = true;
    double fillRate = 1;
    double latencySeconds = 0.5;
    bool failLoads = false;
    double adSeconds = 5;
};

// What the scene would hold: server base address, keys, switches, support
// address, links and ad identifiers, read from config/pipfold.json; and the three
// secrets, read from the environment or the untracked config/secrets.local.json
// beside the configuration file, else those made up for this run. Secrets are
// never logged.
struct GameConfig {
    // Base address of both servers (the game server adds "/api", the payment center "/api/v1").
    std::string payCenterUrl = "http://127.0.0.1:8787";
    std::string payCenterAppKey;
    std::string buildCode;
    bool isPayCenter = true;
    bool isOpenMessageEncrypt = false;
    std::string serverEmail;
    // Whether the game starts the local sandbox servers itself.
    bool startSandbox = false;
    // The payment page opens in the system browser and a panel sends its end by
    // hand, for testers of the payment pages; players always get the in-app browser.
    bool webViewDevelopmentMode = false;
    std::map<std::string, std::string> links;
    AdNetworkSettings primaryAds;
    AdNetworkSettings secondaryAds;
    // Which network serves full-screen ads: "PRIMARY", "SECONDARY" or "MEDIATION".
    std::string adsType = "MEDIATION";

    // Secrets.
    std::string authKey;
    std::string messageEncryptKey;
    std::string payCenterAppSecret;

    // The file these values came from ("" for the built-in defaults).
    std::string path;

    static constexpr const char* kConfigEnv = "PIPFOLD_CONFIG";
    static constexpr const char* kAuthKeyEnv = "PIPFOLD_AUTH_KEY";
    static constexpr const char* kMessageEncryptKeyEnv = "PIPFOLD_MESSAGE_ENCRYPT_KEY";
    static constexpr const char* kPayCenterAppSecretEnv = "PIPFOLD_PAY_CENTER_APP_SECRET";
    static constexpr const char* kSecretsFileName = "secrets.local.json";

    // Reads `explicitPath` (--config), else $PIPFOLD_CONFIG, else the shipped one found
    // from the program (config/ beside it, ../share/pipfold when installed), else the
    // fallback a test program sets (the source tree's; an installed program has none).
    [[nodiscard]] static GameConfigLoadResult Load(const std::string& explicitPath = "");
    // The file Load would read.
    [[nodiscard]] static std::string ResolvePath(const std::string& explicitPath = "");
    static void SetFallbackPath(const std::string& path);
    // Parses a configuration text (secrets from the environment, `secretsPath` when
    // non-empty, and the run's own).
    [[nodiscard]] static GameConfigLoadResult Parse(const std::string& text,
                                                    const std::string& path,
                                                    const std::string& secretsPath);

    // Secrets made up for this run (by the sandbox launcher, when nobody set them),
    // handed over in memory rather than through the environment, which every child
    // process inherits. They fill the secrets the environment and the file leave empty.
    static void SetRunSecrets(const std::string& authKey, const std::string& messageEncryptKey,
                              const std::string& payCenterAppSecret);
    static void ClearRunSecrets();
    // The base address of the servers for this run when the launcher had to serve them
    // elsewhere than configured (its port was taken); empty: the configured one.
    static void SetRunServerUrl(const std::string& url);

    // The secrets, for the log filter of tests and tools: the non-empty ones.
    [[nodiscard]] std::map<std::string, std::string> Secrets() const;
};

struct GameConfigLoadResult {
    std::optional<GameConfig> config;
    std::string error;  // why it failed, naming the file; never a secret's value
};

}  // namespace pipfold
