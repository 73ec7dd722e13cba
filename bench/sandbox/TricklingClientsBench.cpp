// How long a client waits for its answer while 100 clients of one other address trickle their
// requests a byte at a time: with each address held to its share of the workers, and with no
// such limit (as many connections per address as there are clients), in the same run.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "SandboxServer.h"

namespace {

using pipfold::sandbox::SandboxServer;
using Clock = std::chrono::steady_clock;

// Returns a connected socket that the caller must close, or -1 with nothing left open. Binding to
// source before connecting is what makes the server see different client addresses on one machine;
// the port stays 0, so the system picks a free one.
int ConnectFrom(const char* source, int port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(sock, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0 ||
        ::connect(sock, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

// Seconds until the whole answer to one health check has come.
double AnswerSeconds(int port, const std::string& token) {
    // The clock starts before the connection is made, so time spent waiting to be accepted counts
    // as well.
    const auto start = Clock::now();
    const int sock = ConnectFrom("127.0.0.3", port);
    if (sock < 0) return -1;
    // "Connection: close" asks the server to hang up after its answer, and that ends the read loop
    // below. On a kept-alive connection the loop would sit out the poll timeout and spoil the
    // time.
    const std::string request =
        "GET /__sandbox/health HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
        "\r\nX-Sandbox-Token: " + token + "\r\nConnection: close\r\n\r\n";
    ::send(sock, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[4096];
    pollfd fd{sock, POLLIN, 0};
    // The 30 seconds apply to each wait for data, not to the whole answer. The loop ends when the
    // server closes, on an error or after such a silence; the bytes are dropped, as only the time
    // matters.
    while (::poll(&fd, 1, 30000) > 0 && ::recv(sock, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(sock);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_AnswerWhileOneAddressTrickles(benchmark::State& state) {
    const bool limited = state.range(0) != 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pipfold-trickle-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    SandboxServer::Options options;
    options.dbPath = (dir / "orders.sqlite").string();
    options.settings.payCenterAppKey = "bench";
    options.settings.payCenterAppSecret = "bench-app-secret-0123456789abcde";
    options.settings.messageEncryptKey = "bench-msg-key-16";
    options.settings.authKey = "bench-auth-key";
    options.requestReadLimitMs = 2000;
    // 1000 is well above the 100 tricklers, so the limit is never reached; otherwise the default
    // of the options stays in force.
    if (!limited) options.connectionsPerAddress = 1000;
    SandboxServer server(std::move(options));
    server.Start();
    std::vector<double> medians;
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::vector<std::thread> tricklers;
        for (int t = 0; t < 100; ++t) {
            tricklers.emplace_back([&] {
                const int sock = ConnectFrom("127.0.0.2", server.port());
                // These are 48 bytes without the blank line that ends a header, so the request is
                // never complete. At one byte every 100 ms they take about 4.8 seconds, longer
                // than the 2000 ms set as the read limit.
                const char* head = "GET /api/charge/mall HTTP/1.1\r\nHost: 127.0.0.1\r\n";
                for (const char* c = head; sock >= 0 && *c && !stop; ++c) {
                    // MSG_NOSIGNAL turns a connection closed by the server into a failed send;
                    // otherwise SIGPIPE could end the whole process.
                    if (::send(sock, c, 1, MSG_NOSIGNAL) != 1) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                if (sock >= 0) ::close(sock);
            });
        }
        // Gives the tricklers time to connect before the first asker does. This pause is not part
        // of the reported time.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Nine other clients at once, each timing its own answer.
        std::vector<double> waits(9);
        std::vector<std::thread> askers;
        // The vector has its full size already, so the references stay valid, and each thread
        // writes only its own element.
        for (double& wait : waits) {
            askers.emplace_back(
                [&server, &wait] { wait = AnswerSeconds(server.port(), server.controlToken()); });
        }
        for (auto& t : askers) t.join();
        // Set only after all askers have finished, so the load lasts through every measurement. A
        // trickler sees it after at most one more sleep, and must be joined before stop goes out
        // of scope.
        stop = true;
        for (auto& t : tricklers) t.join();
        // Puts the fifth smallest of the nine waits at index 4, which is their median.
        std::nth_element(waits.begin(), waits.begin() + 4, waits.end());
        medians.push_back(waits[4]);
        state.SetIterationTime(waits[4]);
    }
    std::sort(medians.begin(), medians.end());
    // With three iterations this takes index 1, the middle of the sorted medians, and turns
    // seconds into milliseconds.
    state.counters["median_answer_ms"] = medians[medians.size() / 2] * 1000;
    server.Stop();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AnswerWhileOneAddressTrickles)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("per_address_limit")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
