#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FaultSwitch.h"
#include "ParamList.h"
#include "SandboxSettings.h"

struct ssl_ctx_st;

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace pipfold::sandbox {

class OrderStore;
class SandboxContext;
class PayCenterApi;
class GameServerApi;
class PaymentPages;
class LocalAccess;

// The local stand-in for the payment center ("/api/v1") and the game server ("/api"),
// with its payment pages and the control paths under "/__sandbox". Start it on port 0
// inside a test and read port().
class SandboxServer {
  public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;        // 0: an ephemeral port
        std::string dbPath;  // empty: DefaultDbPath()
        SandboxSettings settings;
        std::function<int64_t()> clock;  // Unix seconds; empty: the system clock
        int64_t timestampWindowSeconds = 300;
        std::vector<std::pair<std::string, Fault>> faults;  // armed at start
        // What the control paths require in "X-Sandbox-Token"; empty: a fresh random one.
        std::string controlToken;
        // Workers serving connections; delay faults hold one each while they wait.
        int workerThreads = 64;
        // Connections one peer address may hold at once; more are answered 503 at once, so
        // one slow or greedy peer cannot take the workers from the others.
        int connectionsPerAddress = 16;
        // A whole request (head and body) must arrive within this time of its first byte,
        // so clients trickling bytes cannot hold the workers.
        int requestReadLimitMs = 5000;
        // Connections the kernel keeps waiting for the accept loop.
        int listenBacklog = 1024;
        // A folder of files served on every other path (the browser game); empty: none.
        // The pages served from it get their visits' keys at "/visit-key".
        std::string webRoot;
        // HTTPS with this certificate (PEM, the chain after it) and its private key;
        // both empty: plain HTTP.
        std::string certFile;
        std::string keyFile;
        // Runs on the serving thread before each game-server request that passed its
        // checks is answered, with its path ("charge/webview/commit") and parameters: what a
        // test's buyer does there happens before the answer, in order with the game.
        std::function<void(const std::string& api, const ParamList& params)> beforeServerAnswer;
    };

    explicit SandboxServer(Options options);
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    // Opens the order file, binds and starts serving on a thread of its own; returns the
    // control token. Throws std::runtime_error when the file cannot be used or the address
    // cannot be bound, also when another server already listens on the port.
    const std::string& Start();
    // Stops serving; requests held by a delay fault end at once.
    void Stop();

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] const std::string& host() const { return options_.host; }
    // "http://host:port", or https when serving it
    [[nodiscard]] std::string BaseUrl() const;
    [[nodiscard]] bool secure() const { return !options_.certFile.empty(); }
    [[nodiscard]] FaultSwitch& faults() { return faults_; }
    // The value the control paths require in the "X-Sandbox-Token" header.
    [[nodiscard]] const std::string& controlToken() const { return options_.controlToken; }
    [[nodiscard]] OrderStore& orders();
    // PayPal launches answer "complete" with the order paid at once while set.
    void SetPaypalInstant(bool on);

    // $XDG_DATA_HOME/pipfold-sandbox/orders.sqlite (or ~/.local/share/…), else the
    // system temp folder.
    [[nodiscard]] static std::string DefaultDbPath();

  private:
    void Route();
    void Serve(const httplib::Request& req, httplib::Response& res);
    bool PlayFault(const httplib::Request& req, httplib::Response& res, const std::string& path);
    void Control(const httplib::Request& req, httplib::Response& res);
    void HandOutVisitKey(const httplib::Request& req, httplib::Response& res);
    // Sleeps up to ms; false when the server stopped meanwhile.
    bool Sleep(int ms);

    Options options_;
    int port_ = 0;
    FaultSwitch faults_;
    std::unique_ptr<OrderStore> orders_;
    std::unique_ptr<SandboxContext> context_;
    std::unique_ptr<PayCenterApi> payCenter_;
    std::unique_ptr<GameServerApi> gameServer_;
    std::unique_ptr<LocalAccess> access_;
    std::unique_ptr<PaymentPages> pages_;
    std::unique_ptr<ssl_ctx_st, void (*)(ssl_ctx_st*)> tls_{nullptr, nullptr};
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    std::mutex stopMutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
};

}  // namespace pipfold::sandbox
