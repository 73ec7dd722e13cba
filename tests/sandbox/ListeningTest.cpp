// How the sandbox holds its port and its workers: one server per port, and clients that
// trickle their requests cannot keep the others waiting.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "SandboxFixture.h"

namespace pipfold::sandbox::test {
namespace {

// Tests the listening side of the sandbox with rival servers and slow clients. The first two tests
// try to take the port of the running sandbox, once with a second SandboxServer in this process
// and once with the real program, and expect a refusal that says the port is in use. SlowClients
// sets a small worker pool and a short request limit, then opens more trickling connections than
// there are workers and checks that an ordinary request is still answered.
class OnePort : public SandboxFixture {};

TEST_F(OnePort, ASecondSandboxOnATakenPortDoesNotStart) {
    SandboxServer::Options options;
    options.port = server_->port();
    // A database of its own leaves the port as the one thing both servers want.
    options.dbPath = dir_.File("second.sqlite");
    options.settings.payCenterAppKey = kAppKey;
    options.settings.payCenterAppSecret = "another-secret-0123456789abcdef0";
    options.settings.messageEncryptKey = kEncryptKey;
    // With another key, the second server would refuse the requests below, so an answer from it
    // would show.
    options.settings.authKey = "another-auth-key";
    SandboxServer second(std::move(options));
    try {
        second.Start();
        FAIL() << "a second sandbox started on port " << server_->port();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
    }
    // Every request still reaches the first one: all signed with its secret pass.
    for (int i = 0; i < 3; ++i) {
        // Repeated because two listeners sharing a port would split the connections, and one call
        // could reach the right one by luck.
        EXPECT_EQ(GamePost("charge/channel", SignedGame({}, false))["code"], 0) << i;
    }
}

TEST_F(OnePort, TheProgramOnATakenPortSaysSoAndFails) {
    std::ofstream(dir_.File("pipfold.json")) << "{}";
    const std::string log = dir_.File("out.txt");
    // Bounded, should it start after all.
    const std::string command = "timeout 10 " + std::string(PIPFOLD_SANDBOX_BINARY) + " --port " +
                                std::to_string(server_->port()) + " --db " +
                                dir_.File("program.sqlite") + " --config " +
                                dir_.File("pipfold.json") + " >" + log + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // This alone proves little: timeout exits with 124 when it has to stop a running program,
    // which is non-zero too. The output checks below tell the cases apart.
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    EXPECT_NE(output.find("in use"), std::string::npos) << output;
    EXPECT_EQ(output.find("listening on"), std::string::npos) << output;
}

// As many workers as the sandbox used to have, and a short limit for a whole request.
class SlowClients : public SandboxFixture {
  protected:
    void Configure(SandboxServer::Options& options) override {
        options.workerThreads = 16;
        options.requestReadLimitMs = 300;
    }
};

TEST_F(SlowClients, TricklingClientsAreCutOffAndOthersAreServed) {
    // More than the 16 workers, so the tricklers could hold every one of them.
    constexpr int kTricklers = 20;
    // The first 25 bytes of head end inside the request line, so no trickler ever completes a
    // request.
    constexpr int kBytes = 25;
    constexpr auto kGap = std::chrono::milliseconds(80);  // 2 s for the whole trickle
    const std::string head = "GET /api/charge/mall HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    std::atomic<int> connected{0};
    std::atomic<int> cutOff{0};
    std::atomic<int> trickledWhole{0};
    std::vector<std::thread> tricklers;
    for (int t = 0; t < kTricklers; ++t) {
        tricklers.emplace_back([&] {
            const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(static_cast<uint16_t>(server_->port()));
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool ok = ::connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
            // Counted even when connect fails, so the wait below cannot hang; such a thread ends
            // up in trickledWhole and fails the last check.
            ++connected;
            bool closed = false;
            for (int i = 0; ok && !closed && i < kBytes; ++i) {
                // Without MSG_NOSIGNAL, writing to a connection the server has closed could kill
                // the test process with SIGPIPE.
                closed = ::send(sock, &head[i], 1, MSG_NOSIGNAL) != 1;
                std::this_thread::sleep_for(kGap);
                char byte;
                // Zero means the server closed the connection; -1 usually means that nothing has
                // arrived yet.
                closed = closed || ::recv(sock, &byte, 1, MSG_DONTWAIT) == 0;
            }
            ++(closed ? cutOff : trickledWhole);
            ::close(sock);
        });
    }
    while (connected < kTricklers) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(kGap);  // every worker busy with a trickler

    const auto answer = GamePost("charge/channel", SignedGame({}, false));
    // Read before the joins, because afterwards every trickler has finished and the number says
    // nothing about timing.
    const int wholeBeforeAnswer = trickledWhole.load();
    // The threads use locals by reference and must end before the test can return, so the checks
    // come after this.
    for (auto& t : tricklers) t.join();
    EXPECT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(wholeBeforeAnswer, 0) << "answered only once a trickler was through";
    EXPECT_EQ(cutOff, kTricklers) << "the sandbox waited out a trickled request";
}

}  // namespace
}  // namespace pipfold::sandbox::test
