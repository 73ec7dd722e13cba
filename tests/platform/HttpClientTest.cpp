#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/Engine.h"
#include "platform/CurlHttpClient.h"
#include "platform/FakeHttpClient.h"
#include "platform/HttpPollSystem.h"
#include "platform/LoopbackServer.h"
#include "platform/Services.h"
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

class CurlClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = server.server();
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(
                "q=" + req.get_param_value("q") + ";h=" + req.get_header_value("AppVer"),
                "text/plain");
        });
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
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            res.set_content("late", "text/plain");
        });
        server.Start();
    }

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
    std::string longValue(257, 'v');
    std::string bytes("\x00\x01\xff\r\n--", 7);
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
    EXPECT_EQ(r->state, HttpClientState::Finished);
    EXPECT_EQ(r->statusCode, 500);
    EXPECT_EQ(r->statusMessage, "Internal Server Error");
    EXPECT_EQ(r->body, "broken");
    EXPECT_FALSE(r->IsSuccessStatus());

    req.url = server.Url("/status/304");
    r = Run(req);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->statusCode, 304);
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
    EXPECT_NE(r->exception->find("imeout"), std::string::npos) << *r->exception;
    EXPECT_GE(took, 0.9);
    EXPECT_LT(took, 2.4);
}

TEST_F(CurlClientTest, RefusedConnectionIsAnErrorAndAbortIsAborted) {
    int freePort = pipfold::test::UnusedLoopbackPort();
    HttpRequestSpec req;
    req.url = "http://127.0.0.1:" + std::to_string(freePort) + "/x";
    auto r = Run(req);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, HttpClientState::Error);
    ASSERT_TRUE(r->exception);
    EXPECT_FALSE(r->exception->empty());

    std::optional<HttpResult> aborted;
    req.url = server.Url("/slow");
    auto id = client.Send(req, [&](const HttpResult& res) { aborted = res; });
    client.Abort(id);
    EXPECT_FALSE(aborted);  // callbacks only come from Poll
    client.Poll();
    ASSERT_TRUE(aborted);
    EXPECT_EQ(aborted->state, HttpClientState::Aborted);
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(CurlClientTest, TheFrameSystemDeliversCompletionsDuringAFrame) {
    pipfold::test::Harness h;
    auto curl = std::make_shared<CurlHttpClient>();
    platform::Services::ScopedHttp swap(curl);
    platform::HttpPollSystem::Ensure();
    std::optional<HttpResult> out;
    int frameSeen = -1;
    HttpRequestSpec req;
    req.url = server.Url("/echo?q=frame");
    platform::Services::Http().Send(req, [&](const HttpResult& r) {
        out = r;
        frameSeen = engine::Engine::Current().time().frameCount;
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!out && std::chrono::steady_clock::now() < deadline) {
        h.Step();
        curl->Wait(5);
    }
    ASSERT_TRUE(out);
    EXPECT_EQ(out->body, "q=frame;h=");
    EXPECT_GT(frameSeen, 0);
}

TEST(FakeHttpClientTest, AnswersAtTheNextPollAndKeepsUnscriptedSendsInFlight) {
    platform::FakeHttpClient fake;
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
    EXPECT_TRUE(got.empty());
    fake.Poll();
    EXPECT_EQ(got, (std::vector<std::string>{"201made"}));
    EXPECT_EQ(fake.Pending(), (std::vector<std::uint64_t>{idB}));
    fake.Complete(idB, platform::FakeHttpClient::Failure(HttpClientState::TimedOut, "late"));
    fake.Poll();
    EXPECT_EQ(got.back(), "TimedOut");
    EXPECT_EQ(fake.sent().size(), 2u);
    EXPECT_EQ(fake.InFlight(), 0u);
}

TEST(DeviceInfoTest, LanguageNamesFollowTheLocale) {
    EXPECT_EQ(platform::DeviceInfo::LanguageName("en_US.UTF-8"), "English");
    EXPECT_EQ(platform::DeviceInfo::LanguageName("C.UTF-8"), "English");
    EXPECT_EQ(platform::DeviceInfo::LanguageName("de_DE@euro"), "German");
    EXPECT_EQ(platform::DeviceInfo::LanguageName("zh_CN.UTF-8"), "ChineseSimplified");
    EXPECT_EQ(platform::DeviceInfo::LanguageName("zh_TW"), "ChineseTraditional");
    EXPECT_EQ(platform::DeviceInfo::LanguageName("xx_YY"), "Unknown");
    auto d = platform::DeviceInfo::FromSystem();
    EXPECT_FALSE(d.appVersion.empty());
    EXPECT_FALSE(d.operatingSystem.empty());
    EXPECT_EQ(d.systemLanguage.find(' '), std::string::npos);
}

}  // namespace
