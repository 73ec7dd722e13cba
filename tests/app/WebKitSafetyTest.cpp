// The desktop browser refuses what a payment page must never get: a page behind
// a certificate it cannot trust, and downloads. Loopback servers of the test's own.
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "XvfbDisplay.h"
#include "base/platform/webview/WebKitHost.h"
#include "support/TempDir.h"
#include "util/PeerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

// Serves `server` on 127.0.0.1 from a thread until the end of the scope.
class Serving {
  public:
    // The port is bound before the thread starts, so it is known as soon as the constructor
    // returns. The wait for is_running makes sure that a scope ending early stops a server that is
    // already listening, since otherwise the join could wait for ever.
    explicit Serving(httplib::Server& server) : server_(server) {
        // One request a connection: a browser's idle connection would hold the stop.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port, so several servers can run side by side in one test.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: listen_after_bind returns only once the server is stopped, and a
    // std::thread must be joined before it is destroyed.
    ~Serving() {
        server_.stop();
        thread_.join();
    }
    [[nodiscard]] int port() const { return port_; }

  private:
    // Held by reference, so the server has to outlive this object. The tests declare the server
    // first, which makes it the last to be destroyed.
    httplib::Server& server_;
    std::thread thread_;
    int port_ = 0;
};

// The view's callbacks write into the optional fields below, and a test waits for the one it cares
// about to be filled. An empty optional means that the event has not come yet.
class WebKitSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        const pipfold::test::XvfbDisplay& display = pipfold::test::XvfbDisplay::ForThisProgram();
        if (!display.running()) GTEST_SKIP() << "no X server could start: " << display.problem();
        platform::WebKitHostOptions options;
        options.dataDir = dir.path();
        options.windowArea = [] { return platform::ScreenArea{0, 0, 540, 960, 0, true}; };
        // Plain http pages come from the configured server, which each test serves.
        options.paymentServer = [this] { return "http://127.0.0.1:" + std::to_string(serverPort); };
        std::string error;
        host = platform::WebKitHost::Open(options, error, PIPFOLD_WEBKIT_MODULE);
        ASSERT_TRUE(host) << error;
        view = host->Create();
        platform::WebViewEvents events;
        // Each event overwrites the one before, so the fields hold the latest only. A test that
        // loads twice has to reset `finished` in between.
        events.pageFinished = [this](int status, const std::string&) { finished = status; };
        events.pageError = [this](int, const std::string& message) { error_ = message; };
        events.downloadRefused = [this](const std::string& url) { refused = url; };
        view->SetEvents(events);
        view->Show();
    }
    // Also runs after a skipped SetUp, when both pointers are still empty and the resets do
    // nothing.
    void TearDown() override {
        view.reset();
        host.reset();
    }
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            host->Pump();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // A timeout does not fail the test here. It returns "(no result)", which differs from each
    // text the tests compare with, so the caller's own check fails.
    std::string Eval(const std::string& script) {
        std::optional<std::string> result;
        view->EvaluateJavaScript(
            script, [&result](const platform::WebScriptResult& r) { result = r.data; });
        PumpUntil([&] { return result.has_value(); }, std::chrono::seconds(10));
        return result.value_or("(no result)");
    }

    pipfold::test::TempDir dir;
    int serverPort = 0;
    std::shared_ptr<platform::WebViewHost> host;
    std::unique_ptr<platform::WebView> view;
    std::optional<int> finished;
    std::optional<std::string> error_;
    std::optional<std::string> refused;
};

TEST_F(WebKitSafety, APageWithAnUntrustedCertificateIsNeverShown) {
    const std::string cert = dir.File("cert.pem");
    const std::string key = dir.File("key.pem");
    pipfold::test::RunPeer(
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-keyout " +
        pipfold::test::ShellQuote(key) + " -out " + pipfold::test::ShellQuote(cert) +
        " 2>/dev/null");
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    // Stops here if openssl left no usable files, as the missing page would otherwise look like a
    // refusal.
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<p id=\"secret\">card form</p>", "text/html");
    });
    Serving serving(tls);
    // True means only that the address was accepted for loading. The refusal comes later, through
    // pageError.
    ASSERT_TRUE(view->Load("https://127.0.0.1:" + std::to_string(serving.port()) + "/"));
    ASSERT_TRUE(PumpUntil([&] { return error_.has_value(); }, std::chrono::seconds(15)))
        << "no error for a self-signed certificate";
    // The element exists only in the served page, so the script tells whether that page was put in
    // the view, whatever document is there instead.
    EXPECT_EQ(Eval("document.getElementById('secret') ? 'shown' : 'not shown'"), "not shown");
}

TEST_F(WebKitSafety, DownloadsAreRefusedAndReported) {
    httplib::Server plain;
    plain.Get("/statement.bin", [](const httplib::Request&, httplib::Response& res) {
        // The attachment header makes the answer a download even where the browser could have
        // shown its content.
        res.set_header("Content-Disposition", "attachment; filename=statement.bin");
        res.set_content(std::string(64, 'x'), "application/octet-stream");
    });
    Serving serving(plain);
    serverPort = serving.port();
    const std::string url = "http://127.0.0.1:" + std::to_string(serving.port()) + "/statement.bin";
    ASSERT_TRUE(view->Load(url));
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(PumpUntil([&] { return refused.has_value(); }, std::chrono::seconds(15)));
    EXPECT_EQ(*refused, url);
}

TEST_F(WebKitSafety, CookiesLiveInTheDataFolderUntilTheCacheIsCleared) {
    httplib::Server plain;
    plain.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<p>shop</p>", "text/html");
    });
    Serving serving(plain);
    serverPort = serving.port();
    const std::string url = "http://127.0.0.1:" + std::to_string(serving.port()) + "/";
    // Clearing `finished` first keeps the previous page's result from ending the wait at once. The
    // ASSERTs inside return from the lambda only, not from the test.
    auto load = [&] {
        finished.reset();
        ASSERT_TRUE(view->Load(url));
        ASSERT_TRUE(PumpUntil([&] { return finished.has_value(); }, std::chrono::seconds(15)));
    };
    load();
    // The max-age makes this a lasting cookie. One without a lifetime belongs to the browser
    // session and need not be written to the file checked below.
    Eval("document.cookie = 'session=abc; max-age=3600'; 1");
    // The second load shows that the cookie outlives the page that set it.
    load();
    EXPECT_EQ(Eval("document.cookie"), "session=abc");
    EXPECT_TRUE(
        PumpUntil([&] { return std::filesystem::exists(dir.path() + "/webview/cookies.sqlite"); },
                  std::chrono::seconds(5)));

    // The clearing need not be finished when this returns, so the page is loaded again and again
    // until the cookie is gone.
    view->ClearCache();
    // Starts at the old value, so the final check cannot pass unless a page really reported an
    // empty cookie.
    std::string cookie = "session=abc";
    PumpUntil(
        [&] {
            // Loads inside the condition, so each round pumps in its own nested loops. A slow page
            // can stretch the wait past the five seconds, which are checked between rounds only.
            load();
            cookie = Eval("document.cookie");
            return cookie.empty();
        },
        std::chrono::seconds(5));
    EXPECT_EQ(cookie, "");
}

// Another program on this machine is no payment page: a page of the configured
// server that sends the browser to another local port stays where it is, while
// its own next page still opens.
TEST_F(WebKitSafety, APageCannotLeaveForAnotherLocalPort) {
    httplib::Server other;
    // Atomic because the handler counts on the server's thread while the test reads it from its
    // own.
    std::atomic<int> otherHits = 0;
    other.Get("/", [&otherHits](const httplib::Request&, httplib::Response& res) {
        ++otherHits;
        res.set_content("<p>someone else</p>", "text/html");
    });
    Serving otherServing(other);
    httplib::Server shop;
    const std::string elsewhere = "http://127.0.0.1:" + std::to_string(otherServing.port()) + "/";
    shop.Get("/", [elsewhere](const httplib::Request&, httplib::Response& res) {
        // The page tries the other port at once and its own /next 300 ms later. Had the first move
        // succeeded, this page and its timer would be gone, so reaching /next proves that the
        // browser stayed.
        res.set_content("<script>location.href = '" + elsewhere +
                            "'; setTimeout(function () { location.href = '/next'; }, 300);"
                            "</script>",
                        "text/html");
    });
    shop.Get("/next", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<p>next</p>", "text/html");
    });
    Serving serving(shop);
    serverPort = serving.port();
    const std::string base = "http://127.0.0.1:" + std::to_string(serverPort);
    ASSERT_TRUE(view->Load(base + "/"));
    EXPECT_TRUE(
        PumpUntil([&] { return view->CurrentUrl() == base + "/next"; }, std::chrono::seconds(15)))
        << "still on " << view->CurrentUrl();
    // Looks from the other side: the address alone would not show a request that was sent and then
    // dropped.
    EXPECT_EQ(otherHits.load(), 0);
    // The same rule holds for a load asked for by the program, which is refused directly by the
    // return value.
    EXPECT_FALSE(view->Load(elsewhere));
}

}  // namespace
