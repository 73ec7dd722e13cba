/*
 * Sends real HTTP requests through the curl client to a loopback server and checks what arrives
 * there and what the callbacks hear. A test installs a script, posts a request and steps the
 * engine until the traffic has settled; meanwhile the server's handler records the request and
 * returns the scripted answer, and the client decodes it, retries it or reports it. received_ and
 * script_ are shared with the handler and guarded by mutex_, while results_ collects the
 * callbacks. The script has to be set before the request is posted, and counts mean something only
 * once everything has settled.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "base/engine/Log.h"
#include "base/net/server/ChargeCreateRequest.h"
#include "base/net/server/ChargeCreateResponse.h"
#include "base/net/server/ChargeWebviewCommitRequest.h"
#include "base/net/server/HttpRespCode.h"
#include "base/net/server/KYCOptionalGetRewardRequest.h"
#include "base/net/server/KYCStatusRequest.h"
#include "base/net/server/KYCStatusResponse.h"
#include "base/net/server/QueryOrderPayCRequest.h"
#include "base/net/server/ResponseParser.h"
#include "base/net/server/ServerHttpManager.h"
#include "base/platform/CurlHttpClient.h"
#include "base/util/HelperFuncs.h"
#include "net/NetFixture.h"
#include "platform/LoopbackServer.h"
#include "ui/waiting/WaittingUI.h"

namespace {

using namespace pipfold::NetWork;

// Owns copies of the request's parts, because the server's request object is not kept after the
// handler returns. The multimap preserves repeated parameters, so a test can check that a field
// came exactly once.
struct Received {
    std::string method, path, body;
    std::multimap<std::string, std::string> params;
    httplib::Headers headers;
};
// The defaults are a prompt success with code 0, which is also what a test without a script gets.
struct Answer {
    int status = 200;
    std::string body = R"({"code":0})";
    int delayMs = 0;
};

// A game server of the test's own on loopback: it records every request under
// /api and answers with what the test scripts.
class Transport : public ::testing::Test {
  protected:
    Transport() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Answer a;
            {
                // The handler runs on a server thread while the test thread reads the same
                // members. The script is called with the lock held, so it must not call Script()
                // or received(): the mutex is not recursive and would deadlock.
                std::lock_guard lock(mutex_);
                // matches[1] is the path after /api/, for example "charge/create/".
                Received r{req.method, req.matches[1], req.body, {}, req.headers};
                for (const auto& [k, v] : req.params) r.params.emplace(k, v);
                received_.push_back(r);
                a = script_ ? script_(r) : Answer{};
            }
            // Sleeps after releasing the lock, so a slow answer does not hold up other requests or
            // the test's own reads.
            if (a.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
            res.status = a.status;
            res.set_content(a.body, "application/json");
        };
        server_.server().Get(R"(/api/(.*))", handler);
        server_.server().Post(R"(/api/(.*))", handler);
        server_.Start();
        // Built only now because the configuration needs the URL of the server started just above;
        // that is why net_ is a pointer.
        net_ = std::make_unique<pipfold::test::NetFixture>(
            std::make_shared<platform::CurlHttpClient>(), pipfold::test::TestConfig(server_.Url()));
    }

    void Script(std::function<Answer(const Received&)> s) {
        std::lock_guard lock(mutex_);
        script_ = std::move(s);
    }
    // Returns a copy made under the lock. An iterator or reference into it lasts only for the
    // statement, unless the copy is first stored in a variable.
    std::vector<Received> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

    pipfold::test::LoopbackServer server_;
    std::mutex mutex_;
    std::vector<Received> received_;
    std::function<Answer(const Received&)> script_;
    std::unique_ptr<pipfold::test::NetFixture> net_;
    std::vector<std::shared_ptr<Response>> results_;

    // Each callback adds an entry, so the size of results_ is the number of reports. There is no
    // lock, so callbacks must arrive on the thread that steps the engine. The lambda holds this
    // and must not outlive the fixture.
    HttpRequest::delegate_OnResult Collect() {
        return [this](const std::shared_ptr<Response>& r) { results_.push_back(r); };
    }
};

TEST_F(Transport, FormPostCarriesHeadersFieldsAndSignatureAndCallsBack) {
    auto req = std::make_shared<ChargeCreateRequest>("", "paypal", 3, Collect());
    // Naming a wait makes Post open the waiting UI at once, and it must be closed again by the
    // time the result has been delivered.
    req->waitName = "DepositInfoUI";
    req->Post();
    EXPECT_TRUE(net_->waitUi().HasOpenedUI());
    ASSERT_TRUE(net_->StepUntil([&] { return !results_.empty(); }));
    EXPECT_FALSE(net_->waitUi().HasOpenedUI());
    // Stepping on after the first result gives a second callback or send the chance to show up
    // before the counts are checked.
    ASSERT_TRUE(net_->Settle());
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0]->code, 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<ChargeCreateResponse>(results_[0]));
    auto got = received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "charge/create/");
    EXPECT_EQ(got[0].params.find("name")->second, "paypal");
    EXPECT_EQ(got[0].params.find("charge_id")->second, "3");
    EXPECT_EQ(got[0].params.find("signature")->second, *req->signatured);
    EXPECT_EQ(got[0].params.count("timestamp"), 1u);
    const auto& d = platform::Services::Device();
    EXPECT_EQ(httplib::detail::get_header_value(got[0].headers, "AppVer", 0, ""), d.appVersion);
    EXPECT_EQ(httplib::detail::get_header_value(got[0].headers, "AppPlatform", 0, ""),
              d.platformName);
    EXPECT_EQ(httplib::detail::get_header_value(got[0].headers,
                                                ServerHttpManager::kEngineVersionHeader, 0, ""),
              d.engineVersion);
}

TEST_F(Transport, TwoPostsOfOnePathInAFrameSendOnceAndTheSecondNeverHearsBack) {
    int first = 0, second = 0;
    auto a = std::make_shared<ChargeWebviewCommitRequest>(
        "o1", "", "", [&](const std::shared_ptr<Response>&) { ++first; });
    auto b = std::make_shared<ChargeWebviewCommitRequest>(
        "o2", "", "", [&](const std::shared_ptr<Response>&) { ++second; });
    // The two requests differ in order_id but share their path, and the path alone decides that
    // the second is dropped while the first is pending. It gets no error callback either.
    a->Post();
    b->Post();
    ASSERT_TRUE(net_->Settle());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].params.find("order_id")->second, "o1");
    // The empty end_url argument is left out of the form instead of being sent as an empty field.
    EXPECT_EQ(received()[0].params.count("end_url"), 0u);
}

TEST_F(Transport, CallOnceWhenErrorRetriesTimeOutsSilentlyAndReportsTheLastOne) {
    // Answering after 1600 ms overruns the one-second timeout below, so each send times out.
    Script([](const Received&) { return Answer{200, R"({"code":0})", 1600}; });
    auto req = std::make_shared<ChargeWebviewCommitRequest>("o1", "http://end", "a=1", Collect());
    req->timeout = 1;  // 150 s in the game; one second keeps the test short
    req->Post();
    ASSERT_TRUE(net_->Settle(30, 60));
    // The handler records a request before it sleeps, so sends that the client gave up on are
    // counted as well.
    EXPECT_EQ(received().size(), 5u);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0]->code, HttpRespCode::TimedOut);
    EXPECT_EQ(results_[0]->error.rfind("result=TimedOut, error=", 0), 0u) << results_[0]->error;
    // repeat is used up as the sends go out, and reaches 0 with the last one.
    EXPECT_EQ(req->repeat, 0);
    // Every send carried the first timestamp and signature.
    auto got = received();
    // Several seconds pass between the first send and the last, so a retry that took a new
    // timestamp would show up here.
    for (const auto& r : got) {
        EXPECT_EQ(r.params.find("signature")->second, got[0].params.find("signature")->second);
        EXPECT_EQ(r.params.find("timestamp")->second, got[0].params.find("timestamp")->second);
    }
}

TEST_F(Transport, CallOnceWhenErrorReportsAnUnparseableAnswerOnceAfterTheLastSend) {
    Script([](const Received&) { return Answer{200, "<html>maintenance</html>"}; });
    auto req = std::make_shared<QueryOrderPayCRequest>("A1", Collect());
    req->Post();
    ASSERT_TRUE(net_->Settle());
    // Status 200 does not end the request when the body cannot be decoded: it is sent three times,
    // and only the last failure is reported.
    EXPECT_EQ(received().size(), 3u);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0]->code, HttpRespCode::SerializeFail);
}

TEST_F(Transport, WithoutCallOnceWhenErrorEveryFailedDecodeIsReportedAndRetried) {
    // This is valid JSON with code 0, but status holds text that the response type cannot decode,
    // so the failure comes from the data and not from the parser.
    Script([](const Received&) { return Answer{200, R"({"code":0,"data":{"status":"x"}})"}; });
    auto req = std::make_shared<KYCOptionalGetRewardRequest>("L1", Collect());
    req->Post();
    // The retries wait a second of game time each.
    auto start = net_->harness().engine().time().time;
    ASSERT_TRUE(net_->Settle());
    EXPECT_EQ(received().size(), 3u);
    ASSERT_EQ(results_.size(), 3u);
    for (const auto& r : results_) EXPECT_EQ(r->code, HttpRespCode::SerializeFail);
    // Three sends have two waits between them, hence at least 2 seconds.
    EXPECT_GE(net_->harness().engine().time().time - start, 2.0);
}

TEST_F(Transport, TheCodeTableDecidesWhoHearsOfAnAnswer) {
    struct Case {
        int code;
        bool callback;
    };
    // A false entry means that the answer arrives and is decoded but the callback stays silent. An
    // unlisted code such as 4242 should still be reported.
    const Case cases[] = {{0, true},     {1000, true},  {1099, true},  {1100, true},
                          {1200, true},  {1203, true},  {20001, true}, {1102, true},
                          {1140, true},  {4242, true},  {1119, false}, {1129, false},
                          {1130, false}, {1204, false}, {1128, false}};
    for (const Case& c : cases) {
        results_.clear();
        // Clearing without the lock works because the previous round has settled and no request is
        // running.
        received_.clear();
        // Borrows c by reference, so the round must settle before the loop moves on to the next
        // case.
        Script([&](const Received&) {
            return Answer{200, R"({"code":)" + std::to_string(c.code) + R"(,"message":"m"})"};
        });
        auto req =
            std::make_shared<KYCOptionalGetRewardRequest>("L", Collect());  // 3 sends allowed
        engine::LogCapture log;
        req->Post();
        ASSERT_TRUE(net_->Settle(20)) << c.code;
        // An answer that decodes ends the request whatever its code, even with two sends left.
        EXPECT_EQ(received().size(), 1u) << "no retry after code " << c.code;
        EXPECT_EQ(results_.size(), c.callback ? 1u : 0u) << c.code;
        if (c.code == 1099) {
            EXPECT_TRUE(log.Contains("signature refused: code=1099 api=kyc/reward json="));
        }
        if (c.code == 1000) {
            EXPECT_TRUE(log.Contains("server error: code=1000 api=kyc/reward"));
        }
    }
}

TEST_F(Transport, WillStopServerReachesOnlyGameStartAndClientReportIsIgnored) {
    // The plain HttpRequest used below has no response type of its own, so the parser needs one
    // registered for each path.
    ResponseParser::Register<Response>("game/start");
    ResponseParser::Register<Response>("other/path");
    ResponseParser::Register<Response>("client/report");
    Script([](const Received& r) {
        if (r.path == "client/report") return Answer{500, "whatever"};
        return Answer{200, R"({"code":1128})"};
    });
    for (const char* api : {"game/start", "other/path", "client/report"}) {
        auto req = std::make_shared<HttpRequest>(Collect());
        req->api = api;
        // Leaves room for retries, so that the count of three below proves none was made, not even
        // after the status 500.
        req->repeat = 2;
        req->Post();
    }
    ASSERT_TRUE(net_->Settle());
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0]->code, 1128);
    EXPECT_EQ(received().size(), 3u);  // nothing retried
}

TEST_F(Transport, ZippedAnswersAreUnpackedUnlessTheyAreAlreadyJson) {
    auto zipped =
        pipfold::HelperFuncs::ZipCompress(R"({"code":0,"data":{"status":2,"kyc_level":"gold"}})");
    // The level goes out as kyc_level, which lets one script choose the answer for each round.
    Script([&](const Received& r) {
        if (r.params.find("kyc_level")->second == "zipped") return Answer{200, zipped};
        if (r.params.find("kyc_level")->second == "broken") return Answer{200, "bm90IHpsaWI="};
        return Answer{200, R"({"code":0,"data":{"status":1,"kyc_level":"plain"}})"};
    });
    for (const char* level : {"zipped", "plain", "broken"}) {
        results_.clear();
        auto req = std::make_shared<KYCStatusRequest>(level, Collect());
        // Adds gz_compress=1 to the request, as checked at the end. The plain round shows that an
        // answer which is already JSON is still accepted.
        req->UseGZipCompress();
        req->Post();
        ASSERT_TRUE(net_->Settle(5));
        ASSERT_EQ(results_.size(), 1u) << level;
        if (std::string(level) == "broken") {
            EXPECT_EQ(results_[0]->code, HttpRespCode::UnZipFail);
            continue;
        }
        auto r = std::dynamic_pointer_cast<KYCStatusResponse>(results_[0]);
        ASSERT_TRUE(r) << level;
        EXPECT_EQ(r->data.kyc_level, std::string(level) == "zipped" ? "gold" : "plain");
    }
    // received_ is not cleared between rounds, so entry 0 belongs to the zipped one.
    EXPECT_EQ(received()[0].params.find("gz_compress")->second, "1");
}

TEST_F(Transport, NotModifiedIsASuccessAndHttpErrorsAreRetriedWithTheirStatus) {
    Script([](const Received& r) {
        if (r.path == "kyc/status") return Answer{304, ""};
        return Answer{503, "busy"};
    });
    auto a = std::make_shared<KYCStatusRequest>("x", Collect());
    a->Post();
    ASSERT_TRUE(net_->Settle());
    ASSERT_EQ(results_.size(), 1u);
    // Status 304 passes as a success and goes on to decoding, where the empty body fails; so the
    // code is UnZipFail and not HttpClientError.
    EXPECT_EQ(results_[0]->code, HttpRespCode::UnZipFail);  // an empty body

    results_.clear();
    auto b = std::make_shared<KYCOptionalGetRewardRequest>("x", Collect());
    b->Post();
    ASSERT_TRUE(net_->Settle());
    EXPECT_EQ(received().size(), 4u);  // 1 + 3 sends
    // This request reports each failed send, so three sends give three results.
    ASSERT_EQ(results_.size(), 3u);
    EXPECT_EQ(results_[0]->code, HttpRespCode::HttpClientError);
    EXPECT_EQ(results_[0]->error,
              "[kyc/reward]: error=Request Successfully, but server error. Status Code: "
              "503-Service Unavailable, Text: busy");
}

TEST_F(Transport, AFailedSendReportsTheNegatedClientState) {
    const pipfold::test::ClosedLoopbackPort closed;
    // The manager takes its base address from this static, so the change steers the request to the
    // closed port, away from server_.
    pipfold::NetWork::ServerHttpManager::GSAPIURL = closed.Url("/api");
    auto req = std::make_shared<KYCStatusRequest>("x", Collect());
    req->Post();
    ASSERT_TRUE(net_->Settle());
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0]->code, HttpRespCode::Error);
    // Only the start is compared, because the text after it comes from the client and can vary.
    EXPECT_EQ(results_[0]->error.rfind("result=Error, error=", 0), 0u);
}

TEST_F(Transport, EncryptedRawBodiesGoAsJson) {
    auto req = std::make_shared<KYCStatusRequest>("x", Collect());
    req->UseEncrypt();
    req->Post();
    ASSERT_TRUE(net_->Settle());
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(std::string(
                  httplib::detail::get_header_value(received()[0].headers, "Content-Type", 0, "")),
              "application/json");
    auto j = pipfold::Json::parse(received()[0].body);
    EXPECT_FALSE(j["encrypted"].get<std::string>().empty());
    // encryptSignatured is the envelope's signature, kept apart from signatured, which belongs to
    // the body inside. value_or turns a missing one into a failed comparison.
    EXPECT_EQ(j["signature"].get<std::string>(), req->encryptSignatured.value_or(""))
        << received()[0].body;
}

TEST_F(Transport, GetSendsTheSignedQueryString) {
    auto req = std::make_shared<KYCStatusRequest>("a&b", Collect());
    req->Get();
    ASSERT_TRUE(net_->Settle());
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].method, "GET");
    // An unescaped '&' would have ended the value at "a", so getting the whole text back proves
    // that it was escaped on the way.
    EXPECT_EQ(received()[0].params.find("kyc_level")->second, "a&b");
    EXPECT_EQ(received()[0].params.find("signature")->second, *req->signatured);
}

}  // namespace
