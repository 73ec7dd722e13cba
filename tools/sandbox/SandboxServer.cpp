#include "SandboxServer.h"

#include <base/engine/Log.h>
#include <base/engine/SecretMemory.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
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
#include "VisitKeys.h"
#include "base/util/Crypto.h"

namespace pipfold::sandbox {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kPayCenterPrefix = "/api/v1/";
constexpr std::string_view kGameServerPrefix = "/api/";
constexpr std::string_view kControlPrefix = "/__sandbox/";

// substr() clamps the length, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The "::ffff:127." form is how an IPv4 loopback peer appears on an IPv6 socket that also takes
// IPv4.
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
// Over HTTPS the bytes go through the connection's TLS session, on a socket that never blocks,
// so a record that comes in pieces cannot hold a read past its deadline either.
class DeadlineStream final : public httplib::Stream {
  public:
    DeadlineStream(socket_t sock, SSL* tls, const std::atomic<socket_t>& listening,
                   std::chrono::microseconds writeTimeout)
        : sock_(sock), tls_(tls), listening_(listening), writeTimeout_(writeTimeout) {}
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
        if (begin_ < end_ || (tls_ && SSL_pending(tls_) > 0)) return true;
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
        // A socket in an error or hang-up state can make poll() return too, so the events are
        // checked before it counts as writable.
        return rc > 0 && (fd.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
    }

    ssize_t read(char* ptr, size_t size) override {
        if (begin_ == end_) {
            if (!WaitForRequest()) return -1;
            const ssize_t n = tls_ ? ReadTls() : ReadPlain();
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
        if (tls_) return WriteTls(ptr, size);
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

    // Writes all of `data`; false when the peer stopped taking it.
    bool WriteAll(std::string_view data) {
        for (size_t sent = 0; sent < data.size();) {
            const ssize_t n = write(data.data() + sent, data.size() - sent);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

  private:
    ssize_t ReadPlain() {
        ssize_t n = 0;
        do {
            n = ::recv(sock_, buffer_, sizeof(buffer_), 0);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    ssize_t ReadTls() {
        for (;;) {
            const int n = SSL_read(tls_, buffer_, sizeof(buffer_));
            if (n > 0) return n;
            const int error = SSL_get_error(tls_, n);
            if (error == SSL_ERROR_ZERO_RETURN) return 0;
            if (error == SSL_ERROR_WANT_READ) {
                if (!WaitForRequest()) return -1;
            } else if (error != SSL_ERROR_WANT_WRITE || !is_writable()) {
                ERR_clear_error();
                return -1;
            }
        }
    }

    ssize_t WriteTls(const char* ptr, size_t size) {
        // Retried with the same bytes, as a TLS write that could not finish must be.
        for (;;) {
            const int n = SSL_write(tls_, ptr, static_cast<int>(std::min<size_t>(size, 1 << 20)));
            if (n > 0) return n;
            const int error = SSL_get_error(tls_, n);
            const bool wait =
                (error == SSL_ERROR_WANT_WRITE && is_writable()) ||
                (error == SSL_ERROR_WANT_READ && WaitReadable(SteadyClock::now() + writeTimeout_));
            if (!wait) {
                ERR_clear_error();
                return -1;
            }
        }
    }

    bool WaitForRequest() const {
        if (WaitReadable(deadline_)) return true;
        cut_ = cut_ || SteadyClock::now() >= deadline_;
        return false;
    }

    // Shared by the peer and local lookups, which differ only in the system call passed in. On
    // failure the address stays empty and the port 0.
    void Address(int (*query)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage addr{};
        socklen_t length = sizeof(addr);
        ip.clear();
        port = 0;
        if (query(sock_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) return;
        char host[NI_MAXHOST];
        char service[NI_MAXSERV];
        // The numeric flags avoid a DNS lookup and give the address as digits, the form
        // IsLoopback() compares.
        if (getnameinfo(reinterpret_cast<sockaddr*>(&addr), length, host, sizeof(host), service,
                        sizeof(service), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
            ip = host;
            port = std::atoi(service);
        }
    }

    socket_t sock_;
    SSL* tls_;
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
void WriteBareAnswer(DeadlineStream& stream, std::string_view statusLine, std::string_view body,
                     std::string_view extraHeaders = {}) {
    std::string answer =
        "HTTP/1.1 " + std::string(statusLine) +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n" + std::string(extraHeaders) + "\r\n" + std::string(body);
    stream.WriteAll(answer);
}

// The TLS side of a connection: the handshake within the deadline, on a socket made not to
// block; null when it fails (a plain-HTTP client, a certificate the peer refused, silence).
SSL* AcceptTls(SSL_CTX* ctx, socket_t sock, SteadyClock::time_point deadline) {
    const int flags = ::fcntl(sock, F_GETFL);
    if (flags < 0 || ::fcntl(sock, F_SETFL, flags | O_NONBLOCK) < 0) return nullptr;
    SSL* tls = SSL_new(ctx);
    if (!tls || SSL_set_fd(tls, sock) != 1) {
        SSL_free(tls);
        return nullptr;
    }
    for (;;) {
        const int rc = SSL_accept(tls);
        if (rc == 1) return tls;
        const int error = SSL_get_error(tls, rc);
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if ((error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) || left.count() <= 0) {
            break;
        }
        pollfd fd{sock, static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
    }
    ERR_clear_error();
    SSL_free(tls);
    return nullptr;
}

// Ends a connection without throwing away an answer: a close with unread bytes from the peer
// resets the connection, which may reach the peer before it has read what was sent. So the
// sending side is shut first and what the peer still sends is read for a short while.
void CloseAfterAnswer(socket_t sock, SSL* tls = nullptr) {
    if (tls) {
        SSL_shutdown(tls);
        ERR_clear_error();
        SSL_free(tls);
    }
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
    // tls: the HTTPS context, or null for plain HTTP.
    BoundedReadServer(std::chrono::milliseconds readLimit, int connectionsPerAddress, SSL_CTX* tls)
        : readLimit_(readLimit), peers_(connectionsPerAddress), tlsContext_(tls) {}

  private:
    bool process_and_close_socket(socket_t sock) override {
        SSL* tls = nullptr;
        if (tlsContext_) {
            tls = AcceptTls(tlsContext_, sock, SteadyClock::now() + readLimit_);
            if (!tls) {
                CloseAfterAnswer(sock);
                return false;
            }
        }
        DeadlineStream stream(sock, tls, svr_sock_,
                              std::chrono::seconds(write_timeout_sec_) +
                                  std::chrono::microseconds(write_timeout_usec_));
        std::string peer;
        int peerPort = 0;
        stream.get_remote_ip_and_port(peer, peerPort);
        if (!peers_.Take(peer)) {
            // Told to come back, not left waiting: a refusal is an answer too.
            WriteBareAnswer(stream, "503 Service Unavailable",
                            R"({"error":"too many connections from this address"})",
                            "Retry-After: 1\r\n");
            CloseAfterAnswer(sock, tls);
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
                WriteBareAnswer(stream, "408 Request Timeout",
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
        CloseAfterAnswer(sock, tls);
        return ok;
    }

    std::chrono::milliseconds readLimit_;
    PeerSlots peers_;
    SSL_CTX* tlsContext_;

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
    // Repeats the bind on a separate socket just to obtain an errno, because the library's bind
    // call reports only success or failure. Only the first resolved address is tried.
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
        // The probe needs the same options as the real listener; without address reuse it could
        // fail on a TIME_WAIT address and report the wrong reason.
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

std::string TlsError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "unknown error";
    char text[256];
    ERR_error_string_n(code, text, sizeof(text));
    return text;
}

// The HTTPS context of the certificate and key files; throws naming the file at fault.
std::unique_ptr<ssl_ctx_st, void (*)(ssl_ctx_st*)> MakeTlsContext(const std::string& certFile,
                                                                  const std::string& keyFile) {
    std::unique_ptr<ssl_ctx_st, void (*)(ssl_ctx_st*)> ctx(SSL_CTX_new(TLS_server_method()),
                                                           SSL_CTX_free);
    if (!ctx) throw std::runtime_error("cannot start TLS: " + TlsError());
    SSL_CTX_set_min_proto_version(ctx.get(), TLS1_2_VERSION);
    SSL_CTX_set_mode(ctx.get(), SSL_MODE_ENABLE_PARTIAL_WRITE);
    if (SSL_CTX_use_certificate_chain_file(ctx.get(), certFile.c_str()) != 1) {
        throw std::runtime_error("cannot use the certificate " + certFile + ": " + TlsError());
    }
    if (SSL_CTX_use_PrivateKey_file(ctx.get(), keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        throw std::runtime_error("cannot use the key " + keyFile + ": " + TlsError());
    }
    if (SSL_CTX_check_private_key(ctx.get()) != 1) {
        throw std::runtime_error("the key " + keyFile + " is not the certificate's");
    }
    return ctx;
}

}  // namespace

SandboxServer::SandboxServer(Options options) : options_(std::move(options)) {}

// Joins the listening thread before the members go away; destroying a std::thread that is still
// joinable would terminate the process.
SandboxServer::~SandboxServer() {
    Stop();
}

// Throws before the first Start(). The store stays reachable after Stop(), but a later Start()
// replaces it and ends references taken earlier.
OrderStore& SandboxServer::orders() {
    if (!orders_) throw std::logic_error("the sandbox is not started");
    return *orders_;
}

// Has no effect before the first Start(), as there is no context yet; a restart builds a new
// context with the flag off.
void SandboxServer::SetPaypalInstant(bool on) {
    if (context_) context_->paypalInstant = on;
}

std::string SandboxServer::BaseUrl() const {
    const bool v6 = options_.host.find(':') != std::string::npos;
    return (secure() ? "https://" : "http://") + (v6 ? "[" + options_.host + "]" : options_.host) +
           ":" + std::to_string(port_);
}

// Tries the XDG data directory, then the home directory, then the temporary one; a variable set to
// nothing counts as unset. With XDG_DATA_HOME=/data the result is
// /data/pipfold-sandbox/orders.sqlite.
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
    // A directory that cannot be created, such as one under a read-only home, moves the database
    // to the temporary directory.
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
    if (options_.certFile.empty() != options_.keyFile.empty()) {
        throw std::runtime_error("HTTPS needs both a certificate and its key");
    }
    if (secure()) tls_ = MakeTlsContext(options_.certFile, options_.keyFile);
    orders_ = std::make_unique<OrderStore>(options_.dbPath);
    server_ = std::make_unique<BoundedReadServer>(
        std::chrono::milliseconds(std::max(1, options_.requestReadLimitMs)),
        options_.connectionsPerAddress, tls_.get());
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
    context_->SetSecure(secure());
    context_->beforeServerAnswer = options_.beforeServerAnswer;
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

// True when the full time passed, false when a stop cut it short. The predicate form ignores
// spurious wake-ups and returns at once if the stop came first.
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
    if (!options_.webRoot.empty()) {
        server_->Post("/visit-key", [this](const httplib::Request& req, httplib::Response& res) {
            HandOutVisitKey(req, res);
        });
        StaticFiles::Register(*server_, options_.webRoot);
    }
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

// Removes the service prefix, so "/api/v1/x" reaches the first service as "x" and "/api/x" reaches
// the second as "x".
void SandboxServer::Serve(const httplib::Request& req, httplib::Response& res) {
    if (PlayFault(req, res, req.path)) return;
    // The longer prefix has to be tested first, because "/api/v1/" paths also begin with "/api/".
    if (StartsWith(req.path, kPayCenterPrefix)) {
        payCenter_->Handle(req, res, req.path.substr(kPayCenterPrefix.size()));
    } else {
        gameServer_->Handle(req, res, req.path.substr(kGameServerPrefix.size()));
    }
}

// Returns true when the fault has written the answer, false when the real service should still
// handle the request.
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
            // After the full delay the request goes on to its service, so its effects, such as a
            // changed order, still take place.
            return false;
        // The JSON breaks off in the middle under a 200 status, so the client's parser meets the
        // error and not its HTTP status check.
        case Fault::Kind::Malformed:
            res.status = 200;
            res.set_content(payCenter ? R"({"info":"","status":1,"data":{"step":)"
                                      : R"({"code":0,"data":{"step":)",
                            "application/json");
            return true;
        // The failure travels inside a well-formed 200 answer, in the envelope of the service
        // addressed: "status" for the first and "code" for the second.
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

void SandboxServer::HandOutVisitKey(const httplib::Request& req, httplib::Response& res) {
    // Only our own page asks: a browser marks the fetches of every other site, and
    // without a cross-origin grant no other page could read the answer anyway.
    const std::string site = req.get_header_value("Sec-Fetch-Site");
    if (!site.empty() && site != "same-origin") {
        return SendJson(res, 403, Json{{"error", "visit keys go to this site's own page only"}});
    }
    const std::string visit = VisitKeys::CookieIn(req.get_header_value("Cookie"));
    const auto issued = context_->visits().Issue(visit, context_->Now());
    const int64_t left = std::max<int64_t>(0, issued.expiresAt - context_->Now());
    // The page's scripts never see the visit's name: only the browser sends it back.
    res.set_header("Set-Cookie", std::string(VisitKeys::kCookie) + "=" + issued.visitId +
                                     "; Path=/; HttpOnly; SameSite=Strict; Max-Age=86400" +
                                     (secure() ? "; Secure" : ""));
    res.set_header("Cache-Control", "no-store");
    SendJson(res, 200, Json{{"key", issued.key}, {"expires_in", left}});
}

// Checks run from the outside in: peer address, access rules, JSON body, then the path. A refused
// request therefore changes nothing.
void SandboxServer::Control(const httplib::Request& req, httplib::Response& res) {
    // The control paths change orders and faults: loopback peers only, whatever --host says.
    if (!IsLoopback(req.remote_addr)) {
        return SendJson(res, 403, Json{{"error", "control paths answer loopback peers only"}});
    }
    if (auto why = access_->RefuseControl(req)) return SendJson(res, 403, Json{{"error", *why}});
    const std::string what = req.path.substr(kControlPrefix.size());
    Json doc;
    if (req.method == "POST") {
        // With exceptions turned off a syntax error yields a discarded value. Arrays and plain
        // values are refused too, as the branches below look up keys.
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
        // The body is parsed again because ParseJson() takes the plain json type, while doc keeps
        // its keys in order.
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
        // "/status" has 7 characters, so the size test demands a non-empty order number before it:
        // "A1/status" gives "A1".
        const bool setStatus = rest.size() > 7 && rest.ends_with("/status");
        if (setStatus) rest.resize(rest.size() - 7);
        auto order = orders_->Find(rest);
        if (!order) return SendJson(res, 404, Json{{"error", "order not found"}});
        if (setStatus && req.method == "POST") {
            auto status = doc.find("status");
            // Only JSON integers pass; 2.0 and "2" are both answered with 400.
            if (status == doc.end() || !status->is_number_integer()) {
                return SendJson(res, 400, Json{{"error", "\"status\" must be an integer"}});
            }
            orders_->SetStatus(order->orderNo, status->get<int>(), context_->Now());
            // Read again so that the answer shows the order as stored after the change.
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
