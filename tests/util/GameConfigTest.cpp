/*
 * Checks how the configuration is found, read and refused, using real files in a temporary folder.
 * Each test starts with the relevant environment variables unset, writes its JSON, calls Load and
 * inspects either the config or the error text. Values come from several layers (the main file, a
 * secrets file beside it, the environment and secrets set for one run), and the tests fix which
 * layer wins. The environment, the current folder and the run secrets belong to the whole process,
 * so whatever a test changes there has to be put back before the next one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/util/GameConfig.h"
#include "support/TempDir.h"

namespace {

using pipfold::GameConfig;

// The stream is a temporary, so the text is flushed and the file closed when the statement ends
// and a Load on the next line sees all of it. An existing file is replaced, which lets one test
// reuse a path.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Shields the tests from the developer's own settings: a variable already set in the shell would
// otherwise override what a test writes to its files.
class GameConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* v :
             {GameConfig::kConfigEnv, GameConfig::kAuthKeyEnv, GameConfig::kMessageEncryptKeyEnv,
              GameConfig::kPayCenterAppSecretEnv}) {
            // Copied into a string before the unset, because the pointer from getenv may not
            // survive a change to the environment.
            if (const char* old = std::getenv(v)) saved_.emplace_back(v, old);
            unsetenv(v);
        }
    }
    void TearDown() override {
        for (const char* v :
             {GameConfig::kConfigEnv, GameConfig::kAuthKeyEnv, GameConfig::kMessageEncryptKeyEnv,
              GameConfig::kPayCenterAppSecretEnv}) {
            // Unset all four first, then restore: a variable that a test set but that was absent
            // before has no saved entry and would otherwise leak into the next test.
            unsetenv(v);
        }
        for (auto& [k, v] : saved_) setenv(k.c_str(), v.c_str(), 1);
    }
    pipfold::test::TempDir dir;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(GameConfigTest, ShippedConfigurationPointsAtTheLoopbackSandbox) {
    auto r = GameConfig::Load(std::string(PIPFOLD_SOURCE_DIR) + "/config/pipfold.json");
    // ASSERT rather than EXPECT, since the lines below dereference the optional; the error text
    // explains a failure.
    ASSERT_TRUE(r.config) << r.error;
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the URL
    // starts with this prefix. The port is left open.
    EXPECT_EQ(r.config->payCenterUrl.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_TRUE(r.config->isPayCenter);
    EXPECT_FALSE(r.config->webViewDevelopmentMode) << "players get the in-app browser";
    EXPECT_FALSE(r.config->serverEmail.empty());
    EXPECT_FALSE(r.config->payCenterAppKey.empty());
}

TEST_F(GameConfigTest, SecretsComeFromTheLocalFileAndTheEnvironmentWins) {
    std::string cfg = dir.File("pipfold.json");
    Write(cfg, R"({"payCenterUrl":"http://127.0.0.1:9","payCenterAppKey":"k","buildCode":"42",
                   "isPayCenter":false,"isOpenMessageEncrypt":true,"serverEmail":"a@b.com",
                   "webViewDevelopmentMode":true,"links":{"rate":"r"},"primaryAds":{"ids":{"banner":"b"}}})");
    // Load is given only the main file's path and has to find this one in the same folder. It
    // holds all three secrets, so the variable set next competes with it for authKey alone.
    Write(dir.File("secrets.local.json"),
          R"({"authKey":"file-auth","messageEncryptKey":"0123456789abcdef",
              "payCenterAppSecret":"file-secret"})");
    setenv(GameConfig::kAuthKeyEnv, "env-auth", 1);
    auto r = GameConfig::Load(cfg);
    ASSERT_TRUE(r.config) << r.error;
    const GameConfig& c = *r.config;
    EXPECT_EQ(c.payCenterUrl, "http://127.0.0.1:9");
    EXPECT_EQ(c.buildCode, "42");
    EXPECT_FALSE(c.isPayCenter);
    EXPECT_TRUE(c.isOpenMessageEncrypt);
    EXPECT_TRUE(c.webViewDevelopmentMode);
    EXPECT_EQ(c.links.at("rate"), "r");
    EXPECT_EQ(c.primaryAds.ids.at("banner"), "b");
    EXPECT_EQ(c.authKey, "env-auth");
    EXPECT_EQ(c.messageEncryptKey, "0123456789abcdef");
    EXPECT_EQ(c.payCenterAppSecret, "file-secret");
    // One entry for each of the three secrets, whichever layer supplied it.
    EXPECT_EQ(c.Secrets().size(), 3u);
}

TEST_F(GameConfigTest, TheEnvironmentSelectsTheFile) {
    std::string cfg = dir.File("other.json");
    Write(cfg, R"({"payCenterUrl":"http://127.0.0.1:1234"})");
    setenv(GameConfig::kConfigEnv, cfg.c_str(), 1);
    auto r = GameConfig::Load();
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_EQ(r.config->payCenterUrl, "http://127.0.0.1:1234");
    // Neither a secrets file nor a variable supplies one here, and a missing secret is no error:
    // it stays empty.
    EXPECT_TRUE(r.config->authKey.empty());
    // An explicit path beats the environment.
    std::string explicitCfg = dir.File("explicit.json");
    Write(explicitCfg, R"({"payCenterUrl":"http://127.0.0.1:5"})");
    EXPECT_EQ(GameConfig::Load(explicitCfg).config->payCenterUrl, "http://127.0.0.1:5");
}

// A configuration in the folder the game was started from would point the store
// at its servers: only --config, the environment and the game's own file count.
TEST_F(GameConfigTest, AConfigurationInTheCurrentFolderIsNotRead) {
    // Laid out like the real configuration folder, so a lookup relative to the current folder
    // would find this file.
    std::filesystem::create_directories(dir.File("config"));
    Write(dir.File("config/pipfold.json"), R"({"payCenterUrl":"http://198.51.100.7:80"})");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::string path = GameConfig::ResolvePath();
    auto r = GameConfig::Load();
    // Restored before any check, because a failed ASSERT leaves the test at once and would strand
    // later tests in the temporary folder.
    std::filesystem::current_path(before);
    EXPECT_EQ(path.find(dir.path()), std::string::npos) << path;
    // A relative result would not contain the temporary folder's name and so would pass the check
    // above; this line catches it.
    EXPECT_NE(path, "config/pipfold.json");
    // Load must still succeed, which shows that another file was found and not merely that this
    // one was passed over.
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_EQ(r.config->payCenterUrl.find("198.51.100.7"), std::string::npos);
}

TEST_F(GameConfigTest, BadFilesAreReportedClearlyWithoutTheirSecrets) {
    EXPECT_NE(GameConfig::Load(dir.File("missing.json")).error.find("missing.json"),
              std::string::npos);
    std::string cfg = dir.File("pipfold.json");
    // JSON that breaks off after the colon: the error has to name the file.
    Write(cfg, R"({"payCenterUrl":)");
    auto r = GameConfig::Load(cfg);
    EXPECT_FALSE(r.config);
    EXPECT_NE(r.error.find("pipfold.json"), std::string::npos);

    // Well-formed JSON with a string where a boolean belongs: here the error has to name the
    // setting.
    Write(cfg, R"({"isPayCenter":"yes"})");
    r = GameConfig::Load(cfg);
    EXPECT_FALSE(r.config);
    EXPECT_NE(r.error.find("isPayCenter"), std::string::npos) << r.error;

    // A secret in the tracked file is refused, and the message does not repeat it.
    Write(cfg, R"({"authKey":"tracked-secret-value"})");
    r = GameConfig::Load(cfg);
    EXPECT_FALSE(r.config);
    EXPECT_EQ(r.error.find("tracked-secret-value"), std::string::npos);

    // The main file is made valid again, so the failure below can come only from the secrets file,
    // whose string is never closed. The error may name that file but must not quote the text it
    // choked on.
    Write(cfg, R"({})");
    Write(dir.File("secrets.local.json"), R"({"authKey":"half-written-secret)");
    r = GameConfig::Load(cfg);
    EXPECT_FALSE(r.config);
    EXPECT_NE(r.error.find("secrets.local.json"), std::string::npos);
    EXPECT_EQ(r.error.find("half-written-secret"), std::string::npos) << r.error;
}

// Secrets made up for one run fill only what the environment and the file leave empty.
TEST_F(GameConfigTest, RunSecretsFillOnlyTheEmptySecrets) {
    const std::string cfg = dir.File("pipfold.json");
    Write(cfg, R"({})");
    Write(dir.File("secrets.local.json"), R"({"messageEncryptKey":"from-the-file-16"})");
    setenv(GameConfig::kAuthKeyEnv, "from-the-environment", 1);
    // One secret per layer is left to decide: authKey is also in the environment,
    // messageEncryptKey is also in the file, and only payCenterAppSecret has no other source, so
    // only it takes the run value.
    GameConfig::SetRunSecrets("run-auth", "run-encrypt-key!", "run-app-secret");
    auto r = GameConfig::Load(cfg);
    // Cleared before the checks, so a failed ASSERT cannot carry the run secrets into later tests.
    // The config already loaded keeps its value, while the second Load below finds that secret
    // empty.
    GameConfig::ClearRunSecrets();
    ASSERT_TRUE(r.config) << r.error;
    EXPECT_EQ(r.config->authKey, "from-the-environment");
    EXPECT_EQ(r.config->messageEncryptKey, "from-the-file-16");
    EXPECT_EQ(r.config->payCenterAppSecret, "run-app-secret");
    r = GameConfig::Load(cfg);
    ASSERT_TRUE(r.config);
    EXPECT_EQ(r.config->payCenterAppSecret, "");
}

}  // namespace

TEST_F(GameConfigTest, AdSettingsAreReadPerNetworkAndBadOnesNamed) {
    std::string cfg = dir.File("pipfold.json");
    Write(cfg, R"({"adsType":"SECONDARY",
                   "primaryAds":{"ids":{"rewarded":"r1"},"fillRate":0.5,"latencySeconds":2,
                                 "failLoads":true,"adSeconds":1.5},
                   "secondaryAds":{"ids":{"gameId":"g"},"testMode":false}})");
    auto r = GameConfig::Load(cfg);
    ASSERT_TRUE(r.config) << r.error;
    const GameConfig& c = *r.config;
    EXPECT_EQ(c.adsType, "SECONDARY");
    EXPECT_EQ(c.primaryAds.ids.at("rewarded"), "r1");
    EXPECT_DOUBLE_EQ(c.primaryAds.fillRate, 0.5);
    EXPECT_DOUBLE_EQ(c.primaryAds.latencySeconds, 2);
    EXPECT_TRUE(c.primaryAds.failLoads);
    EXPECT_DOUBLE_EQ(c.primaryAds.adSeconds, 1.5);
    EXPECT_EQ(c.secondaryAds.ids.at("gameId"), "g");
    EXPECT_FALSE(c.secondaryAds.testMode);
    // What the other network leaves out keeps its defaults.
    EXPECT_DOUBLE_EQ(c.secondaryAds.fillRate, 1);
    EXPECT_FALSE(c.secondaryAds.failLoads);

    // A faulty text and the part of the setting's name that its error must contain.
    struct Bad {
        const char* text;
        const char* named;
    };
    // Covers an unknown choice, a fill rate above 1, a negative duration, a wrong type, a number
    // used as an id and a list in place of an object. The negative duration is checked only for
    // its network's prefix, the nested settings for their full path.
    for (const Bad& b : {Bad{R"({"adsType":"BOTH"})", "adsType"},
                         Bad{R"({"primaryAds":{"fillRate":1.5}})", "primaryAds.fillRate"},
                         Bad{R"({"secondaryAds":{"adSeconds":-1}})", "secondaryAds."},
                         Bad{R"({"secondaryAds":{"failLoads":"yes"}})", "secondaryAds.failLoads"},
                         Bad{R"({"primaryAds":{"ids":{"banner":7}}})", "primaryAds.ids.banner"},
                         Bad{R"({"primaryAds":[]})", "primaryAds"}}) {
        Write(cfg, b.text);
        auto bad = GameConfig::Load(cfg);
        EXPECT_FALSE(bad.config) << b.text;
        EXPECT_NE(bad.error.find(b.named), std::string::npos) << b.text << ": " << bad.error;
    }
}
