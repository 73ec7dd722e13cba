#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pipfold::sandbox {

// What the sandbox must share with the game's clients: the application key and build code
// of the game's configuration, and the three secrets.
class SandboxSettings {
  public:
    std::string payCenterAppKey;
    std::string buildCode;
    std::string payCenterAppSecret;
    std::string messageEncryptKey;
    std::string authKey;
    // The port of the game's payCenterUrl (where the game expects the sandbox), else 8787.
    int configuredPort = 8787;
    // Names (never values) of the secrets read from the development file.
    std::vector<std::string> defaultedSecrets;
    // Names of the secrets set nowhere, made fresh for this run.
    std::vector<std::string> freshSecrets;
    // Where the game's configuration was read from; empty when none was found.
    std::string configSource;

    // Game configuration: configPath when given, else $PIPFOLD_CONFIG, else the game's
    // own found from the program's place (as the game finds it), else none.
    // Secrets, each on its own, in the game's order: the environment, else the --secrets
    // file, else secrets.local.json beside the game configuration, else the development
    // file when one is named (devSecretsPath), else a fresh one for this run.
    // Throws std::runtime_error with a message naming the file or setting at fault.
    [[nodiscard]] static SandboxSettings Load(
        const std::optional<std::string>& configPath, const std::optional<std::string>& secretsPath,
        const std::optional<std::string>& devSecretsPath = std::nullopt);

    // The secrets must fit the ciphers they key; throws naming the setting (not its value).
    void Validate() const;
};

}  // namespace pipfold::sandbox
