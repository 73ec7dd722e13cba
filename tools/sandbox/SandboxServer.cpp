#include "SandboxServer.h"

#include <base/engine/Log.h>
#include <base/engine/SecretMemory.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "GameServerApi.h"
#include "LocalAccess.h"
#include "OrderStore.h"
#include "PayCenterApi.h"
#include "PaymentPages.h"
#include "SandboxContext.h"
#include "StaticFiles.h"
#include "base/util/Crypto.h"

namespace pipfold::sandbox {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kPayCenterPrefix = "/api/v1/";
constexpr std::string_view kGameServerPrefix = "/api/";
constexpr std::string_view kControlPrefix = "/__sandbox/";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsLoopback(const std::string& address) {
    return StartsWith(address, "127.") || address == "::1" || StartsWith(address, "::ffff:127.");
}

void SendJson(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

using SteadyClock = std::chrono::steady_clock;

// A connection whose reads end at a deadline set per request, not per byte: the library's own
// read time-out restarts with every byte, so a client trickling its header would hold a worker
// for as long as it likes. Reads are buffered, as the library reads headers a byte at a time.
class DeadlineStream final : public httplib::Stream {
  public:
    DeadlineStream(socket_t sock, const std::atomic<socket_t>& listening,
                   std::chrono::microseconds writeTimeout)
        : sock_(sock), listening_(listening), writeTimeout_(writeTimeout) {}
    // The buffer held requests, card details among them.
    ~DeadlineStream() override { explicit_bzero(buffer_, sizeof(buffer_)); }
    DeadlineStream(const DeadlineStream&) = delete;
    DeadlineStream& operator=(const DeadlineStream&) = delete;

    void SetReadDeadline(SteadyClock::time_point deadline) {
        deadline_ = deadline;
        received_ = 0;
        cut_ = false;
    }
    // Zeroes what the requests so far took of the buffer (a request read ahead stays).
    void ForgetConsumed() { explicit_bzero(buffer_, begin_); }
    // The current request ran past its deadline after some of it had come.
    [[nodiscard]] bool CutMidRequest() const { return cut_ && received_ > 0; }

    // Data is buffered or arrives before the deadline; false as well once the server stops.
    bool WaitReadable(SteadyClock::time_point deadline) const {
        if (begin_ < end_) return true;
        while (listening_ != INVALID_SOCKET) {
            const auto now = SteadyClock::now();
            if (now >= deadline) return false;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
            // Short slices, so a stopping server is noticed soon.
            pollfd fd{sock_, POLLIN, 0};
            const int rc = ::poll(&fd, 1, static_cast<int>(std::min<int64_t>(left.count(), 100)));
            if (rc > 0) return true;
            if (rc < 0 && errno != EINTR) return false;
        }
        return false;
    }

    bool is_readable() const override { return WaitForRequest(); }

    bool is_writable() const override {
        pollfd fd{sock_, POLLOUT, 0};
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(writeTimeout_);
        int rc = 0;
        do {
            rc = ::poll(&fd, 1, static_cast<int>(ms.count()));
        } while (rc < 0 && errno == EINTR);
        return rc > 0 && (fd.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
    }

    ssize_t read(char* ptr, size_t size) override {
        if (begin_ == end_) {
            if (!WaitForRequest()) return -1;
            ssize_t n = 0;
            do {
                n = ::recv(sock_, buffer_, sizeof(buffer_), 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            begin_ = 0;
            end_ = static_cast<size_t>(n);
            received_ += end_;
        }
        const size_t count = std::min(size, end_ - begin_);
        std::memcpy(ptr, buffer_ + begin_, count);
        begin_ += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n = 0;
        do {
            n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        Address(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        Address(::getsockname, ip, port);
    }
    socket_t socket() const override { return sock_; }

  private:
    bool WaitForRequest() const {
        if (WaitReadable(deadline_)) return true;
        cut_ = cut_ || SteadyClock::now() >= deadline_;
        return false;
    }

    void Address(int (*query)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage addr{};
        socklen_t length = sizeof(addr);
        ip.clear();
        port = 0;
        if (query(sock_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) return;
        char host[NI_MAXHOST];
        char service[NI_MAXSERV];
        if (getnameinfo(reinterpret_cast<sockaddr*>(&addr), length, host, sizeof(host), service,
                        sizeof(service), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
            ip = host;
            port = std::atoi(service);
        }
    }

    socket_t sock_;
    const std::atomic<socket_t>& listening_;
    std::chrono::microseconds writeTimeout_;
    SteadyClock::time_point deadline_ = SteadyClock::now();
    char buffer_[4096];
    size_t begin_ = 0;
    size_t end_ = 0;
    size_t received_ = 0;
    mutable bool cut_ = false;
};

// Connections held per peer address; a peer past its share is refused so the workers stay free
// for the others.
class PeerSlots {
  public:
    explicit PeerSlots(int perAddress) : perAddress_(std::max(1, perAddress)) {}

    bool Take(const std::string& address) {
        std::lock_guard lock(mutex_);
        int& held = held_[address];
        if (held >= perAddress_) return false;
        ++held;
        return true;
    }
    void Give(const std::string& address) {
        std::lock_guard lock(mutex_);
        auto it = held_.find(address);
        if (it != held_.end() && --it->second <= 0) held_.erase(it);
    }

  private:
    std::mutex mutex_;
    std::map<std::string, int> held_;
    int perAddress_;
};

// Writes a whole answer of our own on a connection the library never read a request from.
void WriteBareAnswer(socket_t sock, std::string_view statusLine, std::string_view body,
                     std::string_view extraHeaders = {}) {
    std::string answer =
        "HTTP/1.1 " + std::string(statusLine) +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n" + std::string(extraHeaders) + "\r\n" + std::string(body);
    pollfd fd{sock, POLLOUT, 0};
    size_t sent = 0;
    while (sent < answer.size() && ::poll(&fd, 1, 1000) > 0) {
        const ssize_t n = ::send(sock, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0 && errno != EINTR) break;
        if (n > 0) sent += static_cast<size_t>(n);
    }
}

// Ends a connection without throwing away an answer: a close with unread bytes from the peer
// resets the connection, which may reach the peer before it has read what was sent. So the
// sending side is shut first and what the peer still sends is read for a short while.
void CloseAfterAnswer(socket_t sock) {
    ::shutdown(sock, SHUT_WR);
    const auto until = SteadyClock::now() + std::chrono::milliseconds(100);
    char scrap[1024];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now());
        if (left.count() <= 0) break;
        pollfd fd{sock, POLLIN, 0};
        const int rc = ::poll(&fd, 1, static_cast<int>(left.count()));
        if (rc < 0 && errno == EINTR) continue;
        if (rc <= 0) break;
        const ssize_t n = ::recv(sock, scrap, sizeof(scrap), MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) break;
    }
    ::close(sock);
}

// The library's server with every request read against a deadline (see DeadlineStream).
class BoundedReadServer final : public httplib::Server {
  public:
    BoundedReadServer(std::chrono::milliseconds readLimit, int connectionsPerAddress)
        : readLimit_(readLimit), peers_(connectionsPerAddress) {}

  private:
    bool process_and_close_socket(socket_t sock) override {
        DeadlineStream stream(sock, svr_sock_,
                              std::chrono::seconds(write_timeout_sec_) +
                                  std::chrono::microseconds(write_timeout_usec_));
        std::string peer;
        int peerPort = 0;
        stream.get_remote_ip_and_port(peer, peerPort);
        if (!peers_.Take(peer)) {
            // Told to come back, not left waiting: a refusal is an answer too.
            WriteBareAnswer(sock, "503 Service Unavailable",
                            R"({"error":"too many connections from this address"})",
                            "Retry-After: 1\r\n");
            CloseAfterAnswer(sock);
            return false;
        }
        bool ok = false;
        for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
            // Between requests a kept-alive connection may idle this long, then it is closed.
            if (!stream.WaitReadable(SteadyClock::now() +
                                     std::chrono::seconds(keep_alive_timeout_sec_))) {
                break;
            }
            stream.SetReadDeadline(SteadyClock::now() + readLimit_);
            bool closed = false;
            ok = process_request(stream, left == 1, closed, {});
            // A request line still incomplete at the deadline gets no answer from the library.
            if (!ok && stream.CutMidRequest()) {
                WriteBareAnswer(sock, "408 Request Timeout",
                                R"({"error":"the request did not arrive in time"})");
            }
            // A kept-alive connection waits here for its next request: what this one carried
            // (card details among it) must not wait with it, in the buffer or in the frames
            // below this one where the library parsed it.
            stream.ForgetConsumed();
            engine::SecretMemory::ScrubStack();
            if (!ok || closed) break;
        }
        peers_.Give(peer);
        CloseAfterAnswer(sock);
        return ok;
    }

    std::chrono::milliseconds readLimit_;
    PeerSlots peers_;

  public:
    // The library's stop() is ignored until its accept loop has begun, so a stop right after
    // the start was lost and the join waited for ever. Shutting the socket down ends the loop
    // wherever it is (accept fails on it, a loop not yet begun finds no socket); it is closed
    // only once the loop is gone, so its number cannot be reused under it.
    socket_t Halt() { return svr_sock_.exchange(INVALID_SOCKET); }

    // The library listens with a backlog of 5: a burst of connections beyond it loses SYNs
    // and answers come a retry later or never. Listening again only changes the backlog.
    void WidenBacklog(int backlog) { ::listen(svr_sock_, backlog); }
};

// Reuse of an address in TIME_WAIT, but never a second listener on the same port (the
// library's default adds SO_REUSEPORT, which splits the requests between two servers).
void ExclusiveSocketOptions(socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

// Why host:port cannot be bound, for the error message.
std::string BindProblem(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        return "unknown host";
    }
    std::string problem = "cannot bind";
    const int sock = ::socket(found->ai_family, found->ai_socktype, found->ai_protocol);
    if (sock >= 0) {
        ExclusiveSocketOptions(sock);
        if (::bind(sock, found->ai_addr, found->ai_addrlen) != 0) {
            problem = errno == EADDRINUSE ? "the port is already in use by another server"
                                          : std::strerror(errno);
        }
        ::close(sock);
    }
    freeaddrinfo(found);
    return problem;
}

}  // namespace

SandboxServer::SandboxServer(Options options) : options_(std::move(options)) {}

SandboxServer::~SandboxServer() {
    Stop();
}

OrderStore& SandboxServer::orders() {
    if (!orders_) throw std::logic_error("the sandbox is not started");
    return *orders_;
}

void SandboxServer::SetPaypalInstant(bool on) {
    if (context_) context_->paypalInstant = on;
}

std::string SandboxServer::BaseUrl() const {
    const bool v6 = options_.host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + options_.host + "]" : options_.host) + ":" +
           std::to_string(port_);
}

std::string SandboxServer::DefaultDbPath() {
    namespace fs = std::filesystem;
    fs::path dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = fs::path(xdg) / "pipfold-sandbox";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share" / "pipfold-sandbox";
    } else {
        dir = fs::temp_directory_path() / "pipfold-sandbox";
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        dir = fs::temp_directory_path() / "pipfold-sandbox";
        fs::create_directories(dir, ec);
    }
    return (dir / "orders.sqlite").string();
}

const std::string& SandboxServer::Start() {
    if (server_) throw std::logic_error("the sandbox is already started");
    options_.settings.Validate();
    if (options_.dbPath.empty()) options_.dbPath = DefaultDbPath();
    if (options_.controlToken.empty()) {
        options_.controlToken = Crypto::RandomText(32, "abcdefghijklmnopqrstuvwxyz0123456789");
    }
    orders_ = std::make_unique<OrderStore>(options_.dbPath);
    server_ = std::make_unique<BoundedReadServer>(
        std::chrono::milliseconds(std::max(1, options_.requestReadLimitMs)),
        options_.connectionsPerAddress);
    const size_t workers = static_cast<size_t>(std::max(1, options_.workerThreads));
    server_->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    server_->set_socket_options(ExclusiveSocketOptions);
    server_->set_payload_max_length(8u << 20);
    server_->set_read_timeout(10, 0);
    // Idle kept-alive connections hold Stop() for this long; keep it short.
    server_->set_keep_alive_timeout(1);
    // Small answers: do not let Nagle hold them back waiting for an ACK.
    server_->set_tcp_nodelay(true);

    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(options_.host);
    } else {
        port_ = server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        server_.reset();
        throw std::runtime_error("cannot listen on " + options_.host + ":" +
                                 std::to_string(options_.port) + ": " +
                                 BindProblem(options_.host, options_.port));
    }
    auto clock = options_.clock ? options_.clock : std::function<int64_t()>(SystemNow);
    context_ = std::make_unique<SandboxContext>(options_.settings, *orders_, clock,
                                                options_.timestampWindowSeconds, BaseUrl());
    payCenter_ = std::make_unique<PayCenterApi>(*context_);
    gameServer_ = std::make_unique<GameServerApi>(*context_);
    access_ = std::make_unique<LocalAccess>(options_.host, port_, options_.controlToken);
    pages_ = std::make_unique<PaymentPages>(*context_, *access_);
    for (const auto& [path, fault] : options_.faults) faults_.Arm(path, fault);
    Route();
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = false;
    }
    auto* server = static_cast<BoundedReadServer*>(server_.get());
    server->WidenBacklog(options_.listenBacklog);
    listenEnded_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    // Returns once the accept loop runs (connections made before wait in the backlog).
    while (!server_->is_running() && !listenEnded_) std::this_thread::yield();
    return options_.controlToken;
}

void SandboxServer::Stop() {
    if (!server_) return;
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopCv_.notify_all();
    const socket_t listening = static_cast<BoundedReadServer*>(server_.get())->Halt();
    if (listening != INVALID_SOCKET) ::shutdown(listening, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (listening != INVALID_SOCKET) ::close(listening);
    server_.reset();
}

bool SandboxServer::Sleep(int ms) {
    std::unique_lock lock(stopMutex_);
    return !stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void SandboxServer::Route() {
    pages_->Register(*server_);
    auto serve = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
    server_->Get(R"(/api/.*)", serve);
    server_->Post(R"(/api/.*)", serve);
    auto control = [this](const httplib::Request& req, httplib::Response& res) {
        Control(req, res);
    };
    server_->Get(R"(/__sandbox/.*)", control);
    server_->Post(R"(/__sandbox/.*)", control);
    server_->Delete(R"(/__sandbox/.*)", control);
    // Last: the servers' own paths come first.
    if (!options_.webRoot.empty()) StaticFiles::Register(*server_, options_.webRoot);
    server_->set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            std::string what = "unknown error";
            try {
                if (ep) std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            engine::Log::Error("sandbox: " + req.method + " " + req.path + " failed: " + what);
            SendJson(res, 500, Json{{"error", "internal error"}});
        });
}

void SandboxServer::Serve(const httplib::Request& req, httplib::Response& res) {
    if (PlayFault(req, res, req.path)) return;
    if (StartsWith(req.path, kPayCenterPrefix)) {
        payCenter_->Handle(req, res, req.path.substr(kPayCenterPrefix.size()));
    } else {
        gameServer_->Handle(req, res, req.path.substr(kGameServerPrefix.size()));
    }
}

bool SandboxServer::PlayFault(const httplib::Request& req, httplib::Response& res,
                              const std::string& path) {
    auto fault = faults_.Take(path);
    if (!fault) return false;
    const bool payCenter = StartsWith(path, kPayCenterPrefix);
    engine::Log::Info("sandbox fault: " + std::string(Fault::KindName(fault->kind)) + " " +
                      std::to_string(fault->value) + " on " + req.method + " " + path);
    switch (fault->kind) {
        case Fault::Kind::HttpStatus:
            res.status = fault->value;
            res.set_content("sandbox fault: HTTP " + std::to_string(fault->value), "text/plain");
            return true;
        case Fault::Kind::Delay:
            // A slow server: the answer comes, but after the client gave up.
            if (!Sleep(fault->value)) {
                res.status = 503;
                res.set_content("sandbox stopping", "text/plain");
                return true;
            }
            return false;
        case Fault::Kind::Malformed:
            res.status = 200;
            res.set_content(payCenter ? R"({"info":"","status":1,"data":{"step":)"
                                      : R"({"code":0,"data":{"step":)",
                            "application/json");
            return true;
        case Fault::Kind::Code: {
            Json body;
            if (payCenter) {
                body = PayCenterApi::Failure(fault->value, "sandbox fault");
                body["status"] = fault->value;
            } else {
                body["code"] = fault->value;
                body["time"] = context_->Now();
                body["message"] = "sandbox fault";
                body["error"] = "sandbox fault: code " + std::to_string(fault->value);
            }
            SendJson(res, 200, body);
            return true;
        }
    }
    return false;
}

void SandboxServer::Control(const httplib::Request& req, httplib::Response& res) {
    // The control paths change orders and faults: loopback peers only, whatever --host says.
    if (!IsLoopback(req.remote_addr)) {
        return SendJson(res, 403, Json{{"error", "control paths answer loopback peers only"}});
    }
    if (auto why = access_->RefuseControl(req)) return SendJson(res, 403, Json{{"error", *why}});
    const std::string what = req.path.substr(kControlPrefix.size());
    Json doc;
    if (req.method == "POST") {
        doc = Json::parse(req.body, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            return SendJson(res, 400, Json{{"error", "expected a JSON object"}});
        }
    }
    if (what == "health" && req.method == "GET") return SendJson(res, 200, Json{{"ok", true}});
    if (what == "fault") {
        if (req.method == "GET") return SendJson(res, 200, Json::parse(faults_.ToJson().dump()));
        if (req.method == "DELETE") {
            faults_.Clear();
            return SendJson(res, 200, Json{{"ok", true}});
        }
        std::string path;
        Fault fault;
        if (auto error = FaultSwitch::ParseJson(nlohmann::json::parse(req.body, nullptr, false),
                                                path, fault)) {
            return SendJson(res, 400, Json{{"error", *error}});
        }
        faults_.Arm(path, fault);
        return SendJson(res, 200, Json{{"ok", true}});
    }
    if (what == "paypal" && req.method == "POST") {
        auto instant = doc.find("instant");
        if (instant == doc.end() || !instant->is_boolean()) {
            return SendJson(res, 400, Json{{"error", "\"instant\" must be true or false"}});
        }
        context_->paypalInstant = instant->get<bool>();
        return SendJson(res, 200, Json{{"ok", true}});
    }
    if (StartsWith(what, "orders/")) {
        std::string rest = what.substr(7);
        const bool setStatus = rest.size() > 7 && rest.ends_with("/status");
        if (setStatus) rest.resize(rest.size() - 7);
        auto order = orders_->Find(rest);
        if (!order) return SendJson(res, 404, Json{{"error", "order not found"}});
        if (setStatus && req.method == "POST") {
            auto status = doc.find("status");
            if (status == doc.end() || !status->is_number_integer()) {
                return SendJson(res, 400, Json{{"error", "\"status\" must be an integer"}});
            }
            orders_->SetStatus(order->orderNo, status->get<int>(), context_->Now());
            order = orders_->Find(rest);
        } else if (setStatus || req.method != "GET") {
            return SendJson(res, 405, Json{{"error", "method not allowed"}});
        }
        Json body;
        body["order_no"] = order->orderNo;
        body["service"] = order->service;
        body["app_order_id"] = order->appOrderId;
        body["channel"] = order->channel;
        body["charge_id"] = order->chargeId;
        body["amount"] = order->amount;
        body["currency"] = order->currency;
        body["status"] = order->status;
        body["step"] = order->step;
        body["url"] = order->url;
        body["user_id"] = order->userId;
        return SendJson(res, 200, body);
    }
    SendJson(res, 404, Json{{"error", "unknown control path"}});
}

}  // namespace pipfold::sandbox
