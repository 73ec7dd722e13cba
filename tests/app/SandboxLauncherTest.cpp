/*
 * Starts the game's own sandbox server through SandboxLauncher::StartIfConfigured and checks it
 * from the client side. The fixture gives each test a data folder and a configuration file of its
 * own, found through an environment variable. Starting a sandbox changes state shared by the whole
 * process, the run's secrets and server address, which GameConfig::Load then merges into what the
 * clients use. The tests send a signed request to prove that both sides hold the same secrets, and
 * TearDown clears that state for the next test.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "LocalSandbox.h"
#include "app/launcher/SandboxLauncher.h"
#include "app/net/NetCommand.h"
#include "base/engine/Log.h"
#include "base/engine/Paths.h"
#include "base/util/GameConfig.h"
#include "support/TempDir.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// The code of the answer `pipfold net` printed; -1 for a text that is no answer.
// The answer carries the server's clock, so its text may hold any digits.
int AnswerCode(const std::string& out) {
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // ends as -1.
    const auto answer = nlohmann::json::parse(out, nullptr, false);
    return answer.is_object() && answer.contains("code") && answer["code"].is_number_integer()
               ? answer["code"].get<int>()
               : -1;
}

// Binding to port 0 lets the system choose a free port, and getsockname reads back which one. The
// socket is closed before returning so that the sandbox can bind the port itself; nothing reserves
// it in between.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

class SandboxLauncherTest : public ::testing::Test {
  protected:
    // Secrets set in the developer's environment would stand in for the fresh ones the tests look
    // for, so they are removed first. The data folder and the configuration path then point into
    // `dir`, away from the player's own files.
    void SetUp() override {
        for (const char* name :
             {pipfold::GameConfig::kAuthKeyEnv, pipfold::GameConfig::kMessageEncryptKeyEnv,
              pipfold::GameConfig::kPayCenterAppSecretEnv}) {
            unsetenv(name);
        }
        engine::Paths::SetDataDirOverride(dir.path());
        setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
        config = dir.File("pipfold.json");
        setenv(pipfold::GameConfig::kConfigEnv, config.c_str(), 1);
    }
    // The run's secrets and server address live in the process, not in the fixture, and would
    // otherwise reach the next test's Load.
    void TearDown() override {
        pipfold::GameConfig::ClearRunSecrets();
        pipfold::GameConfig::SetRunServerUrl("");
        unsetenv(pipfold::GameConfig::kConfigEnv);
        engine::Paths::ClearDataDirOverride();
    }
    // Writes no secrets, so those that Load returns after a start have to come from the launcher.
    // Each call replaces the whole file, and the temporary stream closes it before the next
    // statement.
    void WriteConfig(const std::string& url, bool start) {
        std::ofstream(config) << R"({"payCenterUrl":")" << url
                              << R"(","payCenterAppKey":"pipfold-sandbox","buildCode":"1",)"
                              << R"("startSandbox":)" << (start ? "true" : "false") << "}";
    }
    pipfold::test::TempDir dir;
    std::string config;
};

TEST_F(SandboxLauncherTest, TheGameStartsItsSandboxAndBothSidesShareFreshSecrets) {
    int port = FreePort();
    WriteConfig("http://127.0.0.1:" + std::to_string(port), true);
    engine::LogCapture capture;
    auto server = pipfold::app::SandboxLauncher::StartIfConfigured();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->port(), port);
    auto loaded = pipfold::GameConfig::Load();
    ASSERT_TRUE(loaded.config);
    EXPECT_EQ(loaded.config->payCenterAppSecret.size(), 32u);
    EXPECT_EQ(loaded.config->messageEncryptKey.size(), 16u);
    EXPECT_EQ(loaded.config->authKey.size(), 32u);
    // The fresh secrets reached the clients in memory: no child process can inherit them.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        for (const char* name :
             {pipfold::GameConfig::kAuthKeyEnv, pipfold::GameConfig::kMessageEncryptKeyEnv,
              pipfold::GameConfig::kPayCenterAppSecretEnv}) {
            // rfind from position 0 matches only at the start of the entry, so this looks for a
            // variable of that name. The loop below looks for the secret's value under any name.
            EXPECT_NE(entry.rfind(std::string(name) + "=", 0), 0u) << name << " is in environ";
        }
        for (const auto& [name, secret] : loaded.config->Secrets()) {
            EXPECT_EQ(entry.find(secret), std::string::npos) << name << " is in environ";
        }
    }

    // A signed game-server request from the real client is accepted (1099 would be a bad
    // signature).
    std::string out, err;
    // The command loads the configuration itself, so the request is signed with the secrets of
    // this run.
    int rc = pipfold::app::NetCommand::Run({"KYCStatusRequest", "--config", config}, out, err);
    EXPECT_EQ(rc, 0) << err;
    EXPECT_EQ(AnswerCode(out), 0) << out;
    for (const auto& line : capture.lines()) {
        EXPECT_EQ(line.text.find(loaded.config->authKey), std::string::npos)
            << "a secret was logged";
    }
}

TEST_F(SandboxLauncherTest, ASecondCopyServesItsOwnStoreWhenThePortIsTaken) {
    int port = FreePort();
    WriteConfig("http://127.0.0.1:" + std::to_string(port), true);
    auto first = pipfold::app::SandboxLauncher::StartIfConfigured();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->port(), port);
    // Kept for comparison, as the next start replaces the secrets held in the process.
    auto firstSecret = pipfold::GameConfig::Load().config->authKey;

    // A second copy of the game, with secrets of its own, on the same configuration.
    pipfold::GameConfig::ClearRunSecrets();
    engine::LogCapture capture;
    auto second = pipfold::app::SandboxLauncher::StartIfConfigured();
    ASSERT_NE(second, nullptr);
    // The first server is still alive and holds the configured port, so the second has to serve on
    // another one.
    EXPECT_NE(second->port(), port);
    EXPECT_TRUE(capture.Contains("already in use"));
    auto loaded = pipfold::GameConfig::Load();
    ASSERT_TRUE(loaded.config);
    // The file still names the first server's port. The address set for this run has to win over
    // it, or the second copy's clients would talk to the first sandbox.
    EXPECT_EQ(loaded.config->payCenterUrl, second->BaseUrl());
    EXPECT_NE(loaded.config->authKey, firstSecret);

    // Its clients reach its own sandbox: signatures check out.
    std::string out, err;
    int rc = pipfold::app::NetCommand::Run({"KYCStatusRequest", "--config", config}, out, err);
    EXPECT_EQ(rc, 0) << err;
    EXPECT_EQ(AnswerCode(out), 0) << out;
}

TEST_F(SandboxLauncherTest, NothingStartsWhenNotAskedOrNotOnThisMachine) {
    WriteConfig("http://127.0.0.1:" + std::to_string(FreePort()), false);
    EXPECT_EQ(pipfold::app::SandboxLauncher::StartIfConfigured(), nullptr);
    // Addresses that start like this machine's but name another host, or no port
    // the sandbox can serve.
    const std::string port = std::to_string(FreePort());
    // In the second address everything before the @ is user information, so the host is
    // pay.example.com although the text begins with 127.0.0.1. The IPv6 loopback address is turned
    // down as well.
    for (const std::string& url :
         {std::string("https://pay.example.com"), "http://127.0.0.1:" + port + "@pay.example.com/",
          "http://localhost:" + port + ".pay.example.com/", "http://127.0.0.1:" + port + "x/",
          "http://[::1]:" + port + "/", "http://10.0.0.1:" + port + "/"}) {
        WriteConfig(url, true);
        engine::LogCapture capture;
        EXPECT_EQ(pipfold::app::SandboxLauncher::StartIfConfigured(), nullptr) << url;
        EXPECT_TRUE(capture.Contains("not on this machine")) << url;
    }
}

}  // namespace
