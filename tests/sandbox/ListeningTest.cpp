// How the sandbox holds its port and its workers: one server per port, and clients that
// trickle their requests cannot keep the others waiting.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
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

// A run that ends right after it began stops its sandbox before the listening thread got going;
// the stop must still end it. A child process does the starts, so a hang fails the test.
// (No sandbox of the fixture runs meanwhile: the child forks from a process without threads.)
TEST(QuickRun, AStopRightAfterTheStartEndsTheServer) {
    pipfold::test::TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int i = 0; i < 50; ++i) {
            SandboxServer::Options options;
            options.dbPath = dir.File("quick.sqlite");
            options.settings.payCenterAppKey = "quick-app-key";
            options.settings.payCenterAppSecret = "quick-app-secret-0123456789abcde";
            options.settings.messageEncryptKey = "quick-msg-key-16";
            options.settings.authKey = "quick-auth-key";
            SandboxServer quick(std::move(options));
            quick.Start();
            // Start returned, so the port takes connections already.
            const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(static_cast<uint16_t>(quick.port()));
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool connected =
                ::connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
            ::close(sock);
            if (!connected) ::_exit(2);
            quick.Stop();
        }
        ::_exit(0);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "a stop right after the start never returned";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: a started sandbox refused a connection";
}

// As many workers as the sandbox used to have, and a short limit for a whole request.
class SlowClients : public SandboxFixture {
  protected:
    void Configure(SandboxServer::Options& options) override {
        options.workerThreads = 16;
        options.requestReadLimitMs = 300;
        // The tricklers share the address of the client served: only the read limit frees it.
        options.connectionsPerAddress = 64;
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

// A TCP connection to the sandbox from a loopback address of the test's choosing (all of
// 127.0.0.0/8 reaches this machine), so tests can play several peers.
int ConnectFrom(const std::string& source, int port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    if (::bind(sock, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0) {
        ::close(sock);
        return -1;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(sock, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

// Everything the peer sends until it closes or `seconds` pass without a byte.
std::string ReadAll(int sock, int seconds) {
    std::string got;
    char buffer[4096];
    pollfd fd{sock, POLLIN, 0};
    while (::poll(&fd, 1, seconds * 1000) > 0) {
        const ssize_t n = ::recv(sock, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

// The health check of the control paths, asked in one write.
std::string HealthRequest(int port, const std::string& token) {
    return "GET /__sandbox/health HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nX-Sandbox-Token: " + token + "\r\nConnection: close\r\n\r\n";
}

bool Readable(int sock) {
    pollfd fd{sock, POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0;
}

// The accept backlog the kernel keeps for the listening socket on 127.0.0.1:port, read through
// the socket-diagnostics netlink interface.
std::optional<unsigned> ListenBacklog(int port) {
    const int nl = ::socket(AF_NETLINK, SOCK_DGRAM, NETLINK_SOCK_DIAG);
    if (nl < 0) return std::nullopt;
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } ask{};
    ask.header.nlmsg_len = sizeof(ask);
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    ask.request.sdiag_family = AF_INET;
    ask.request.sdiag_protocol = IPPROTO_TCP;
    ask.request.idiag_states = 1u << TCP_LISTEN;
    std::optional<unsigned> backlog;
    if (::send(nl, &ask, sizeof(ask), 0) == static_cast<ssize_t>(sizeof(ask))) {
        alignas(nlmsghdr) char buffer[16384];
        bool done = false;
        while (!done) {
            const ssize_t n = ::recv(nl, buffer, sizeof(buffer), 0);
            if (n <= 0) break;
            int left = static_cast<int>(n);
            for (auto* h = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(h, left);
                 h = NLMSG_NEXT(h, left)) {
                if (h->nlmsg_type == NLMSG_DONE || h->nlmsg_type == NLMSG_ERROR) {
                    done = true;
                    break;
                }
                const auto* msg = static_cast<const inet_diag_msg*>(NLMSG_DATA(h));
                if (ntohs(msg->id.idiag_sport) == port) backlog = msg->idiag_wqueue;
            }
        }
    }
    ::close(nl);
    return backlog;
}

// Few workers and a longer read limit: a peer that holds connections open is felt at once.
class GreedyPeer : public SandboxFixture {
  protected:
    void Configure(SandboxServer::Options& options) override {
        options.workerThreads = 4;
        options.connectionsPerAddress = 3;
        options.requestReadLimitMs = 6000;
    }
};

TEST_F(GreedyPeer, APeerPastItsShareIsToldToComeBackAndOthersAreServed) {
    const int port = server_->port();
    // One peer opens more connections than there are workers, each with half a request line.
    std::vector<int> greedy;
    for (int i = 0; i < 8; ++i) {
        const int sock = ConnectFrom("127.0.0.2", port);
        ASSERT_GE(sock, 0) << i;
        ASSERT_EQ(::send(sock, "GET /api/ch", 11, MSG_NOSIGNAL), 11);
        greedy.push_back(sock);
    }
    // Past its share the peer is answered at once, with a time to come back; which of its
    // connections got a worker first is the workers' affair.
    std::vector<int> held;
    int refused = 0;
    for (int sock : greedy) {
        pollfd fd{sock, POLLIN, 0};
        if (::poll(&fd, 1, 500) <= 0) {
            held.push_back(sock);
            continue;
        }
        const std::string answer = ReadAll(sock, 5);
        EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer;
        EXPECT_NE(answer.find("Retry-After: 1"), std::string::npos) << answer;
        ++refused;
    }
    EXPECT_EQ(refused, 5);
    ASSERT_EQ(held.size(), 3u);

    // Another peer is served while the greedy one still holds its three.
    const int other = ConnectFrom("127.0.0.3", port);
    ASSERT_GE(other, 0);
    const std::string request = HealthRequest(port, server_->controlToken());
    ASSERT_EQ(::send(other, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    const std::string answer = ReadAll(other, 10);
    for (int sock : held) EXPECT_FALSE(Readable(sock)) << "cut before the other was served";
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    ::close(other);

    // The held requests never completed: each is still answered, once their time is up.
    for (int sock : held) {
        const std::string late = ReadAll(sock, 10);
        EXPECT_EQ(late.rfind("HTTP/1.1 408", 0), 0u) << late;
    }
    for (int sock : greedy) ::close(sock);
}

class Burst : public SandboxFixture {};

TEST_F(Burst, EveryConnectionOfABurstIsAnswered) {
    const int port = server_->port();
    const auto backlog = ListenBacklog(port);
    ASSERT_TRUE(backlog.has_value()) << "no listening socket on port " << port;
    EXPECT_GE(*backlog, 512u) << "a burst past the backlog loses connections";

    // 400 connections at once from 50 peers (8 each, within the share of one).
    constexpr int kPeers = 50;
    constexpr int kEach = 8;
    std::atomic<int> answered{0};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::string> failures(kPeers);
    std::vector<std::thread> peers;
    for (int p = 0; p < kPeers; ++p) {
        peers.emplace_back([&, p] {
            const std::string source = "127.0.1." + std::to_string(p + 1);
            const std::string request = HealthRequest(port, server_->controlToken());
            ++ready;
            while (!go) std::this_thread::yield();
            std::vector<int> socks;
            for (int i = 0; i < kEach; ++i) socks.push_back(ConnectFrom(source, port));
            for (int sock : socks) {
                if (sock >= 0) ::send(sock, request.data(), request.size(), MSG_NOSIGNAL);
            }
            for (int sock : socks) {
                const std::string answer = sock >= 0 ? ReadAll(sock, 20) : "";
                if (answer.rfind("HTTP/1.1 200", 0) == 0) {
                    ++answered;
                } else if (failures[p].empty()) {
                    failures[p] = source + ": \"" + answer.substr(0, 40) + "\"";
                }
                if (sock >= 0) ::close(sock);
            }
        });
    }
    while (ready < kPeers) std::this_thread::yield();
    go = true;
    for (auto& t : peers) t.join();
    EXPECT_EQ(answered, kPeers * kEach);
    for (const auto& f : failures) EXPECT_EQ(f, "");
}

}  // namespace
}  // namespace pipfold::sandbox::test
