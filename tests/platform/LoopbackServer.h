#pragma once

#include <httplib.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "base/platform/HttpClient.h"

namespace pipfold::test {

// A cpp-httplib server of the test's own on 127.0.0.1, on an ephemeral port,
// serving from a thread until it goes out of scope.
class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Register routes before Start.
    [[nodiscard]] httplib::Server& server() { return server_; }
    void Start();
    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string Url(const std::string& path = "") const;

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// A loopback port nothing listens on: bound but never listening, so a
// connection to it is refused, and held while this lives, so no server of a
// test running alongside can take it in the meantime.
class ClosedLoopbackPort {
  public:
    ClosedLoopbackPort();
    ~ClosedLoopbackPort();
    ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
    ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;
    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string Url(const std::string& path = "") const;

  private:
    int fd_ = -1;
    int port_ = 0;
};

// Polls `client` (waiting a few milliseconds between polls) until `done`
// holds or `seconds` of real time have passed; false on time-out.
bool PumpUntil(platform::HttpClient& client, const std::function<bool()>& done,
               double seconds = 10);

}  // namespace pipfold::test
