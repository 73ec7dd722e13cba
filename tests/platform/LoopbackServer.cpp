/*
 * Runs the network side of the HTTP tests: a server that listens on a thread of its own, a port
 * that refuses connections, and a loop that polls a client up to a deadline. Ports are chosen by
 * the system, so addresses can be built only once the binding is done.
 */
#include "platform/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace pipfold::test {

LoopbackServer::LoopbackServer() = default;

void LoopbackServer::Start() {
    // Binding happens on the caller's thread, so the port is known when Start returns and a
    // failure is thrown before any thread exists.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is ignored until the loop runs, so wait for it (the socket already
    // listens, so early connections would wait in its backlog anyway).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer() {
    // The loop has to be stopped before the join, or the join would wait forever. If Start was
    // never called there is no thread to join.
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

ClosedLoopbackPort::ClosedLoopbackPort() {
    // No reuse option is set, so a later bind to the same address and port fails.
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then reads back the number it picked.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // A constructor that throws gets no destructor call, so the socket must be closed here.
        if (fd_ >= 0) close(fd_);
        throw std::runtime_error("cannot bind a loopback port");
    }
    port_ = ntohs(addr.sin_port);
}

ClosedLoopbackPort::~ClosedLoopbackPort() {
    close(fd_);
}

std::string ClosedLoopbackPort::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool PumpUntil(platform::HttpClient& client, const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        if (done()) return true;
        client.Wait(5);
    }
    // One last poll picks up whatever arrived during the final wait, and makes sure of at least
    // one poll when the time allowed is zero.
    client.Poll();
    return done();
}

}  // namespace pipfold::test
