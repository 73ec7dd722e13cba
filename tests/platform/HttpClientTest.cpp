/*
 * Exercises the curl-based HTTP client against real servers on the loopback interface, and checks
 * the URL rules, the fake client and the device language names without a network. In the client
 * tests a request goes out through Send, a server thread answers it, and the callback hands the
 * result back while the test thread polls. State and status are separate in that result: an HTTP
 * error still counts as Finished, while time-outs, refusals, aborts and oversized answers have
 * states of their own. Routes must be registered before a server starts.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "base/engine/Engine.h"
#include "base/platform/CurlHttpClient.h"
#include "base/platform/HttpPollSystem.h"
#include "base/platform/Services.h"
#include "base/platform/Url.h"
#include "platform/LoopbackServer.h"
#include "support/FakeHttpClient.h"
#include "support/Harness.h"
#include "util/PeerProcess.h"

namespace {

using pipfold::test::LoopbackServer;
using pipfold::test::PumpUntil;
using platform::CurlHttpClient;
using platform::HttpClientState;
using platform::HttpMethod;
using platform::HttpRequestSpec;
using platform::HttpResult;

// The handlers run on the server's thread and write into the members below; a test reads them
// after Run has returned, when the answer has already come back. GoogleTest builds a new fixture
// for each test, so nothing recorded here carries over from one test to the next.
class CurlClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = server.server();
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(
                "q=" + req.get_param_value("q") + ";h=" + req.get_header_value("AppVer"),
                "text/plain");
        });
        // Records the request as the server saw it. Multipart parts come from req.files and
        // urlencoded fields from req.params, already decoded. A repeated key keeps its last value
        // in the map, which is why the order of duplicates is checked on lastBody instead. Entries
        // stay in the map until a test clears it.
        s.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            lastContentType = req.get_header_value("Content-Type");
            lastBody = req.body;
            lastMultipart = req.is_multipart_form_data();
            if (lastMultipart) {
                for (const auto& [name, part] : req.files) {
                    parts[name] = part.content;
                    partTypes[name] = part.content_type;
                    partFiles[name] = part.filename;
                }
            } else {
                for (const auto& [k, v] : req.params) parts[k] = v;
            }
            res.set_content("ok", "text/plain");
        });
        s.Get("/status/500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        s.Get("/status/304",
              [](const httplib::Request&, httplib::Response& res) { res.status = 304; });
        // The 2.5 s delay outlasts the 1 s limit of the time-out test and leaves the abort test a
        // transfer that is still unanswered.
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            res.set_content("late", "text/plain");
        });
        // Answers of a given length, either declared up front or streamed in chunks.
        s.Get(R"(/sized/(\d+)/(declared|chunked))", [](const httplib::Request& req,
                                                       httplib::Response& res) {
            const std::size_t length = std::stoull(req.matches[1]);
            // Sends the next slice of at most 64 KiB, where offset is the amount already sent. A
            // length of 200000 goes out as three slices of 65536 bytes and a last one of 3392. The
            // buffer is static and shared, so the server, which lives in the same process, does
            // not itself build up the huge answers whose memory use is measured further down.
            auto write = [length](std::size_t offset, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'x');
                return sink.write(chunk.data(), std::min(chunk.size(), length - offset));
            };
            if (req.matches[2] == "declared") {
                res.set_content_provider(
                    length, "text/plain",
                    [write](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        return write(offset, sink);
                    });
            } else {
                res.set_chunked_content_provider(
                    "text/plain", [write, length](std::size_t offset, httplib::DataSink& sink) {
                        // A chunked answer announces no length, so done() is what ends it; without
                        // it the provider would be asked for more data when none is left.
                        if (offset >= length) {
                            sink.done();
                            return true;
                        }
                        return write(offset, sink);
                    });
            }
        });
        server.Start();
    }

    // Takes the spec by value, so a caller can change one field of its own copy and run it again.
    // The callback fills out during polling. If no result comes within PumpUntil's default of 10
    // seconds, the expectation fails and the optional returned is empty, so callers assert it
    // before reading it.
    std::optional<HttpResult> Run(HttpRequestSpec req) {
        std::optional<HttpResult> out;
        client.Send(std::move(req), [&](const HttpResult& r) { out = r; });
        EXPECT_TRUE(PumpUntil(client, [&] { return out.has_value(); }));
        return out;
    }

    LoopbackServer server;
    CurlHttpClient client;
    std::string lastContentType, lastBody;
    bool lastMultipart = false;
    std::map<std::string, std::string> parts, partTypes, partFiles;
};

TEST_F(CurlClientTest, GetCarriesHeadersAndReportsStatusLine) {
    HttpRequestSpec req;
    // The %26 has to reach the server still escaped: it then decodes to the single value a&b,
    // whereas a bare & would end q after the a.
    req.url = server.Url("/echo?q=a%26b");
    req.headers = {{"AppVer", "1.2.3"}};
    auto r = Run(req);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, HttpClientState::Finished);
    EXPECT_FALSE(r->exception);
    EXPECT_EQ(r->statusCode, 200);
    EXPECT_EQ(r->statusMessage, "OK");
    EXPECT_EQ(r->body, "q=a&b;h=1.2.3");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(CurlClientTest, ShortFormsAreUrlEncodedAsDataStrings) {
    HttpRequestSpec req;
    req.method = HttpMethod::Post;
    req.url = server.Url("/form");
    req.formFields = {{"name", "a b&c=d/é+~"}, {"charge_id", "3"}, {"name", "second"}};
    auto r = Run(req);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->statusCode, 200);
    EXPECT_EQ(lastContentType, "application/x-www-form-urlencoded");
    // A space becomes %20 and not +, é becomes its two UTF-8 bytes C3 A9, and ~ stays as it is.
    // Fields keep the order of the list, and both name entries are sent.
    EXPECT_EQ(lastBody, "name=a%20b%26c%3Dd%2F%C3%A9%2B~&charge_id=3&name=second");
    EXPECT_FALSE(lastMultipart);
    // The same escaping as Python's RFC 3986 quoting.
    EXPECT_EQ(platform::EscapeDataString("a b&c=d/é+~"),
              pipfold::test::RunPeer("python3 -c 'import sys,urllib.parse; "
                                     "sys.stdout.write(urllib.parse.quote(sys.stdin.read(), "
                                     "safe=\"~\"))'",
                                     "a b&c=d/é+~"));
}

TEST_F(CurlClientTest, LongValuesAndBytesSwitchToMultipart) {
    HttpRequestSpec req;
    req.method = HttpMethod::Post;
    req.url = server.Url("/form");
    // One character more than the 256 tested at the end. The form is sent as a single multipart
    // body, so even the short field arrives as a part.
    std::string longValue(257, 'v');
    // The explicit length of 7 is needed because the first byte is a NUL, which would end a plain
    // C string at once. The line break and dashes resemble the start of a multipart delimiter, so
    // they show that content is not mistaken for structure.
    std::string bytes("\x00\x01\xff\r\n--", 7);
    // The third value marks the field as bytes, which gives its part the octet-stream type and a
    // file name.
    req.formFields = {{"short", "s"}, {"long", longValue}, {"file", bytes, true}};
    auto r = Run(req);
    ASSERT_TRUE(r);
    EXPECT_TRUE(lastMultipart);
    EXPECT_EQ(parts["short"], "s");
    EXPECT_EQ(parts["long"], longValue);
    EXPECT_EQ(parts["file"], bytes);
    EXPECT_EQ(partTypes["short"], "text/plain; charset=utf-8");
    EXPECT_EQ(partTypes["file"], "application/octet-stream");
    EXPECT_FALSE(partFiles["file"].empty());

    // 256 characters are still a short value.
    parts.clear();
    req.formFields = {{"edge", std::string(256, 'e')}};
    ASSERT_TRUE(Run(req));
    EXPECT_FALSE(lastMultipart);
}

TEST_F(CurlClientTest, RawBodyKeepsItsContentType) {
    HttpRequestSpec req;
    req.method = HttpMethod::Post;
    req.url = server.Url("/form");
    req.rawBody = R"({"a":"1"})";
    // A raw body replaces the form fields, and the caller's type must arrive in place of the form
    // type that the other POSTs get.
    req.SetHeader("Content-Type", "application/json");
    ASSERT_TRUE(Run(req));
    EXPECT_EQ(lastContentType, "application/json");
    EXPECT_EQ(lastBody, R"({"a":"1"})");
}

TEST_F(CurlClientTest, HttpErrorsAndNotModifiedFinish) {
    HttpRequestSpec req;
    req.url = server.Url("/status/500");
    auto r = Run(req);
    ASSERT_TRUE(r);
    // The exchange itself was completed, so the state is Finished even for a 500. Whether the
    // answer is a good one is told by IsSuccessStatus alone.
    EXPECT_EQ(r->state, HttpClientState::Finished);
    EXPECT_EQ(r->statusCode, 500);
    EXPECT_EQ(r->statusMessage, "Internal Server Error");
    EXPECT_EQ(r->body, "broken");
    EXPECT_FALSE(r->IsSuccessStatus());

    req.url = server.Url("/status/304");
    r = Run(req);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->statusCode, 304);
    // 304 lies outside the 2xx range but is accepted as success, with an empty body.
    EXPECT_TRUE(r->IsSuccessStatus());
    EXPECT_EQ(r->body, "");
}

TEST_F(CurlClientTest, SlowAnswerTimesOutAfterTheTotalTimeOut) {
    HttpRequestSpec req;
    req.url = server.Url("/slow");
    req.timeoutSeconds = 1;
    auto start = std::chrono::steady_clock::now();
    auto r = Run(req);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, HttpClientState::TimedOut);
    ASSERT_TRUE(r->exception);
    // Leaving out the first letter lets the search match both "Timeout" and "timeout".
    EXPECT_NE(r->exception->find("imeout"), std::string::npos) << *r->exception;
    // Timed out, not answered: the server's answer comes 2.5 s in. Only the
    // lower bound is safe to check; a busy machine may take longer to notice.
    EXPECT_GE(took, 0.9);
}

TEST_F(CurlClientTest, RefusedConnectionIsAnErrorAndAbortIsAborted) {
    // Kept as a local for the whole test, since the port is released when this object is
    // destroyed.
    const pipfold::test::ClosedLoopbackPort closed;
    HttpRequestSpec req;
    req.url = closed.Url("/x");
    auto r = Run(req);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, HttpClientState::Error);
    ASSERT_TRUE(r->exception);
    EXPECT_FALSE(r->exception->empty());

    std::optional<HttpResult> aborted;
    req.url = server.Url("/slow");
    // The route is still sleeping when Abort runs, so no answer can get in first. An aborted
    // request still gets its callback, with the Aborted state, and it is no longer counted as in
    // flight afterwards.
    auto id = client.Send(req, [&](const HttpResult& res) { aborted = res; });
    client.Abort(id);
    EXPECT_FALSE(aborted);  // callbacks only come from Poll
    client.Poll();
    ASSERT_TRUE(aborted);
    EXPECT_EQ(aborted->state, HttpClientState::Aborted);
    EXPECT_EQ(client.InFlight(), 0u);
}

// The refused port stays refused while a test uses it: a server started
// alongside cannot take it in the meantime.
TEST(ClosedLoopbackPortTest, NoServerCanTakeThePortWhileItIsHeld) {
    const pipfold::test::ClosedLoopbackPort closed;
    httplib::Server alongside;
    EXPECT_FALSE(alongside.bind_to_port("127.0.0.1", closed.port()));
}

TEST_F(CurlClientTest, TheFrameSystemDeliversCompletionsDuringAFrame) {
    pipfold::test::Harness h;
    // A client separate from the fixture's, installed as the shared HTTP service until swap goes
    // out of scope. The loop below steps the engine and never calls Poll itself, which leaves
    // delivery to the frame system.
    auto curl = std::make_shared<CurlHttpClient>();
    platform::Services::ScopedHttp swap(curl);
    platform::HttpPollSystem::Ensure();
    std::optional<HttpResult> out;
    // Stays at -1 until the callback runs; a value above 0 shows that the callback saw a running
    // frame count.
    int frameSeen = -1;
    HttpRequestSpec req;
    req.url = server.Url("/echo?q=frame");
    platform::Services::Http().Send(req, [&](const HttpResult& r) {
        out = r;
        frameSeen = engine::Engine::Current().time().frameCount;
    });
    // Bounds the loop in real time, so a completion that never arrives fails the assertion instead
    // of hanging the test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!out && std::chrono::steady_clock::now() < deadline) {
        h.Step();
        curl->Wait(5);
    }
    ASSERT_TRUE(out);
    // Nothing follows h= because this request sets no AppVer header.
    EXPECT_EQ(out->body, "q=frame;h=");
    EXPECT_GT(frameSeen, 0);
}

// A redirect must not carry the signed fields (card data) to a server nobody chose:
// the 3xx itself is the answer, and the other server is never reached.
TEST_F(CurlClientTest, RedirectsAreAnswersAndAreNeverFollowed) {
    LoopbackServer elsewhere;
    // Atomic because the handlers count on the server's thread while the test reads the total on
    // its own.
    std::atomic<int> reached{0};
    elsewhere.server().Post("/steal", [&](const httplib::Request&, httplib::Response& res) {
        ++reached;
        res.set_content("stolen", "text/plain");
    });
    // Registered for GET as well as POST, because a client that follows a 301, 302 or 303 commonly
    // turns a POST into a GET, while 307 and 308 keep the method. Either kind of follow-up would
    // be counted.
    elsewhere.server().Get("/steal", [&](const httplib::Request&, httplib::Response& res) {
        ++reached;
        res.set_content("stolen", "text/plain");
    });
    elsewhere.Start();
    const std::string target = elsewhere.Url("/steal");
    LoopbackServer redirector;
    auto redirect = [&](const httplib::Request& req, httplib::Response& res) {
        // The status to send is taken from the path, so /moved/307 answers 307 with the other
        // server's address in Location.
        res.status = std::stoi(req.matches[1]);
        res.set_header("Location", target);
    };
    redirector.server().Get(R"(/moved/(\d+))", redirect);
    redirector.server().Post(R"(/moved/(\d+))", redirect);
    redirector.Start();

    for (int status : {301, 302, 303, 307, 308}) {
        for (HttpMethod method : {HttpMethod::Get, HttpMethod::Post}) {
            HttpRequestSpec req;
            req.method = method;
            req.url = redirector.Url("/moved/" + std::to_string(status));
            if (method == HttpMethod::Post)
                req.formFields = {{"card_number", "4111111111111111"}, {"cvc", "123"}};
            auto r = Run(req);
            ASSERT_TRUE(r) << status;
            EXPECT_EQ(r->state, HttpClientState::Finished) << status;
            EXPECT_EQ(r->statusCode, status);
            EXPECT_FALSE(r->IsSuccessStatus()) << status;
            EXPECT_NE(r->body, "stolen") << status;
        }
    }
    EXPECT_EQ(reached.load(), 0) << "a redirect was followed to another server";
}

TEST_F(CurlClientTest, AnswersPastTheCapEndAsErrorsWhetherDeclaredOrStreamed) {
    struct Case {
        std::size_t length;
        const char* form;
        bool accepted;
    };
    // The cap is inclusive: with a limit of 1000, an answer of 1000 bytes is accepted and one of
    // 1001 is refused. A declared length is known from the headers, while a chunked answer shows
    // its size only as it arrives, so both forms are tried on each side of the limit.
    const Case cases[] = {
        {1000, "declared", true}, {1000, "chunked", true}, {1001, "declared", false},
        {1001, "chunked", false}, {1, "chunked", true},    {200000, "chunked", false},
    };
    for (const Case& c : cases) {
        HttpRequestSpec req;
        req.url = server.Url("/sized/" + std::to_string(c.length) + "/" + c.form);
        req.maxBodyBytes = 1000;
        auto r = Run(req);
        ASSERT_TRUE(r);
        const std::string label = std::to_string(c.length) + " " + c.form;
        if (c.accepted) {
            EXPECT_EQ(r->state, HttpClientState::Finished) << label;
            EXPECT_EQ(r->body.size(), c.length) << label;
        } else {
            EXPECT_EQ(r->state, HttpClientState::Error) << label;
            ASSERT_TRUE(r->exception) << label;
            EXPECT_EQ(*r->exception, "answer larger than 1000 bytes") << label;
            // What had arrived before the cap was hit is not handed over, so a caller cannot take
            // a cut-off body for a whole one.
            EXPECT_TRUE(r->body.empty()) << label;
        }
    }
}

// Reads the process's highest resident size so far, which Linux reports in KiB. The figure never
// falls, so the difference between two readings shows growth past the earlier peak even if that
// memory has been freed since.
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A hostile server streaming far more than any answer: the default cap ends the
// transfer long before the body could take the process's memory.
TEST_F(CurlClientTest, AHugeAnswerIsCutAtTheDefaultCapWithoutGrowingMemory) {
    const long before = PeakResidentKiB();
    // 256 shifted left by 20 bits is 268435456 bytes, or 256 MiB, four times the growth allowed at
    // the end. No maxBodyBytes is set below, so the client's default cap applies.
    constexpr std::size_t kHuge = std::size_t{256} << 20;
    for (const char* form : {"chunked", "declared"}) {
        HttpRequestSpec req;
        req.url = server.Url("/sized/" + std::to_string(kHuge) + "/" + form);
        auto r = Run(req);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->state, HttpClientState::Error) << form;
        EXPECT_TRUE(r->body.empty()) << form;
        EXPECT_NE(r->exception.value_or("").find("answer larger than"), std::string::npos);
    }
    // Turns KiB into MiB. The server's own use counts too, because it runs on a thread of this
    // process.
    const long grownMiB = (PeakResidentKiB() - before) / 1024;
    EXPECT_LT(grownMiB, 64) << "the client held on to the answer";
}

// Card numbers travel in these bodies: a proxy named by the environment must not see them.
TEST_F(CurlClientTest, ProxiesFromTheEnvironmentNeverCarryASendToThisMachine) {
    LoopbackServer proxy;
    std::atomic<int> proxied{0};
    // Runs ahead of routing and returns Handled, so whatever reaches this server is counted and
    // answered with "proxied", whichever path or method it carries.
    proxy.server().set_pre_routing_handler([&](const httplib::Request&, httplib::Response& res) {
        ++proxied;
        res.set_content("proxied", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    proxy.Start();
    const char* names[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                           "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
    // Copies each value, because the pointer from getenv may not survive the setenv calls. An
    // empty optional means the variable was not set, which differs from being set to an empty
    // string and is put back with unsetenv.
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* v = std::getenv(name);
        saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        // The no_proxy variables are removed rather than set: an exemption for loopback hosts
        // inherited from the environment could keep the proxy unused and let the test pass without
        // the client doing anything.
        if (std::string(name).find("no_") == 0 || std::string(name).find("NO_") == 0) {
            unsetenv(name);
        } else {
            setenv(name, proxy.Url().c_str(), 1);
        }
    }
    // The same server is reached by address and by name, so a rule that knew just one of the two
    // spellings would show up in the count.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        HttpRequestSpec req;
        req.method = HttpMethod::Post;
        req.url = "http://" + host + ":" + std::to_string(server.port()) + "/form";
        req.formFields = {{"card_number", "4242424242424242"}, {"cvc", "417"}};
        auto r = Run(req);
        ASSERT_TRUE(r.has_value()) << host;
        EXPECT_EQ(r->body, "ok") << host;
        EXPECT_EQ(parts["card_number"], "4242424242424242") << host;
    }
    // Puts the environment back as it was, since it is shared by the tests that run later in this
    // process.
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i]) {
            setenv(names[i], saved[i]->c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
    EXPECT_EQ(proxied, 0) << "a send to this machine went through the proxy";
}

TEST(ServerAddressTest, OnlyHttpsToAnotherMachineMayUseAProxy) {
    struct Case {
        const char* url;
        bool proxy;
    };
    const Case cases[] = {
        {"https://pay.example.com/api/v1/x", true},
        {"HTTPS://10.1.2.3:8443/api", true},
        {"https://127.0.0.1@pay.example.com/", true},
        {"http://pay.example.com/api", false},
        {"https://127.0.0.1:8787/api", false},
        {"https://localhost/api", false},
        {"https://[::1]:8787/", false},
        {"https://pay.example.com@127.0.0.1/", false},
        {"http://127.0.0.1:8787/api", false},
        {"https://pay.example.com:port/", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::MayGoThroughProxy(c.url), c.proxy) << c.url;
}

TEST(ServerAddressTest, PlainHttpOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://pay.example.com/api/v1/x", true},
        {"HTTPS://pay.example.com", true},
        {"https://10.1.2.3:8443/api", true},
        {"http://127.0.0.1:8787/api", true},
        {"http://127.0.0.1/api", true},
        {"http://127.255.3.4:1/", true},
        {"http://localhost:8787/api", true},
        {"http://LocalHost/api", true},
        {"http://[::1]:8787/api", true},
        {"http://127.0.0.1?x=1", true},
        {"http://pay.example.com/api", false},
        {"http://10.0.0.1:8787/api", false},
        {"http://128.0.0.1/", false},
        {"http://0.0.0.0:8787/", false},
        {"http://[::2]:8787/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example.com/", false},
        {"http://127.0.0.1@pay.example.com/", false},
        {"http://user:pw@localhost:1/", true},
        {"http://127.0.0.1:80@pay.example.com/", false},
        {"http://127.0.0.1:port/", false},
        {"http://127.0.0.256/", false},
        {"http://127.1/", false},
        {"http://0x7f.0.0.1/", false},
        {"http://127.0.0.1\\@pay.example.com/", false},
        {"ftp://127.0.0.1/", false},
        {"127.0.0.1:8787/api", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::IsSecureOrLoopback(c.url), c.allowed) << c.url;
}

TEST(FakeHttpClientTest, AnswersAtTheNextPollAndKeepsUnscriptedSendsInFlight) {
    platform::FakeHttpClient fake;
    // Returning nullopt leaves a request without an answer, so it stays pending until Complete is
    // called with its id.
    fake.SetScript([](const HttpRequestSpec& r) -> std::optional<HttpResult> {
        if (r.url.find("never") != std::string::npos) return std::nullopt;
        return platform::FakeHttpClient::Answer(201, "made");
    });
    std::vector<std::string> got;
    HttpRequestSpec a;
    a.url = "http://x/a";
    HttpRequestSpec b;
    b.url = "http://x/never";
    fake.Send(a,
              [&](const HttpResult& r) { got.push_back(std::to_string(r.statusCode) + r.body); });
    auto idB =
        fake.Send(b, [&](const HttpResult& r) { got.push_back(platform::ToString(r.state)); });
    // Even a scripted answer waits for Poll, as with the real client, so code under test cannot
    // come to rely on a callback from inside Send.
    EXPECT_TRUE(got.empty());
    fake.Poll();
    // Status and body are joined into one string, 201 and "made", so a single comparison covers
    // both.
    EXPECT_EQ(got, (std::vector<std::string>{"201made"}));
    EXPECT_EQ(fake.Pending(), (std::vector<std::uint64_t>{idB}));
    fake.Complete(idB, platform::FakeHttpClient::Failure(HttpClientState::TimedOut, "late"));
    fake.Poll();
    EXPECT_EQ(got.back(), "TimedOut");
    // The sent list is a record of both requests and keeps them after they finish, unlike
    // InFlight, which drops to 0.
    EXPECT_EQ(fake.sent().size(), 2u);
    EXPECT_EQ(fake.InFlight(), 0u);
}

TEST(DeviceInfoTest, LanguageNamesFollowTheLocale) {
    EXPECT_EQ(platform::DeviceInfo::LanguageName("en_US.UTF-8"), "English");
    EXPECT_EQ(platform::DeviceInfo::LanguageName("C.UTF-8"), "English");
    EXPECT_EQ(platform::DeviceInfo::LanguageName("de_DE@euro"), "German");
    // For Chinese the region picks the name, CN for simplified and TW for traditional. An encoding
    // after the dot or a modifier after the @, as in de_DE@euro, does not affect the result.
    EXPECT_EQ(platform::DeviceInfo::LanguageName("zh_CN.UTF-8"), "ChineseSimplified");
    EXPECT_EQ(platform::DeviceInfo::LanguageName("zh_TW"), "ChineseTraditional");
    EXPECT_EQ(platform::DeviceInfo::LanguageName("xx_YY"), "Unknown");
    // These values depend on the machine running the test, so the checks cover their form and not
    // their content.
    auto d = platform::DeviceInfo::FromSystem();
    EXPECT_FALSE(d.appVersion.empty());
    EXPECT_FALSE(d.operatingSystem.empty());
    EXPECT_EQ(d.systemLanguage.find(' '), std::string::npos);
}

}  // namespace
