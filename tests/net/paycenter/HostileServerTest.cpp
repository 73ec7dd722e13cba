// Both clients against servers that answer in bad faith: redirects to another
// server, plain http to another machine, huge bodies and absurdly deep JSON.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "base/engine/Log.h"
#include "base/net/paycenter/LaunchCreditCardRequest.h"
#include "base/net/paycenter/LaunchCreditCardResponse.h"
#include "base/net/paycenter/PayCenterHttpManager.h"
#include "base/net/server/HTTPHelper.h"
#include "base/net/server/HttpRespCode.h"
#include "base/net/server/KYCStatusRequest.h"
#include "base/net/server/ResponseParser.h"
#include "base/platform/CurlHttpClient.h"
#include "net/NetFixture.h"
#include "platform/LoopbackServer.h"
#include "support/FakeHttpClient.h"

namespace {

using pipfold::NetWork::HTTPHelper;
using pipfold::NetWork::HttpRespCode;
using pipfold::NetWork::KYCStatusRequest;
using pipfold::NetWork::Response;
using pipfold::NetWorkPayC::LaunchCreditCardRequest;
using pipfold::NetWorkPayC::LaunchCreditCardResponse;
using pipfold::NetWorkPayC::PayCenterResponse;

// Sends one card launch and one game-server request and collects what their callers hear.
struct BothClients {
    // The payment center's caller gets raw text, which the tests parse themselves; the game
    // server's caller gets a response that is already parsed.
    std::vector<std::string> payTexts;
    std::vector<std::shared_ptr<Response>> serverResults;

    // The callbacks write into this object, so the tests let the network settle before it goes out
    // of scope.
    void Send() {
        auto card = std::make_shared<LaunchCreditCardRequest>(
            [this](const std::string& text) { payTexts.push_back(text); });
        // Card details are sent so that a forwarded or logged request would really carry something
        // sensitive.
        card->AddParam("card_number", std::string("4111111111111111"));
        card->AddParam("cvc", std::string("123"));
        card->repeat = 1;
        card->Post();
        auto server = std::make_shared<KYCStatusRequest>(
            "1", [this](const std::shared_ptr<Response>& r) { serverResults.push_back(r); });
        server->repeat = 1;
        server->Post();
    }
    // Waits for both, because the two clients report independently and in no fixed order.
    [[nodiscard]] bool Heard() const { return !payTexts.empty() && !serverResults.empty(); }
};

// A server of the test's own answering every request under /api the same way.
class AnsweringServer {
  public:
    explicit AnsweringServer(std::function<void(httplib::Response&)> answer)
        : answer_(std::move(answer)) {
        auto handler = [this](const httplib::Request&, httplib::Response& res) { answer_(res); };
        server_.server().Get(R"(/api/.*)", handler);
        server_.server().Post(R"(/api/.*)", handler);
        server_.Start();
    }
    [[nodiscard]] std::string Url() const { return server_.Url(); }

  private:
    // Declared before the server and therefore destroyed after it: the handler can call it for as
    // long as the server runs.
    std::function<void(httplib::Response&)> answer_;
    pipfold::test::LoopbackServer server_;
};

TEST(HostileServer, ARedirectIsAnHttpErrorAndTheCardDataGoesNowhereElse) {
    pipfold::test::LoopbackServer elsewhere;
    // Counted on a server thread and read by the test, hence atomic.
    std::atomic<int> reached{0};
    auto record = [&](const httplib::Request&, httplib::Response& res) {
        ++reached;
        // Reads as success for both clients, status 1 for one and code 0 for the other, so a
        // followed redirect could not pass for an error.
        res.set_content(R"({"status":1,"code":0})", "application/json");
    };
    elsewhere.server().Get(R"(/.*)", record);
    elsewhere.server().Post(R"(/.*)", record);
    elsewhere.Start();
    const std::string target = elsewhere.Url("/collect");
    AnsweringServer redirector([&](httplib::Response& res) {
        // A client that follows a 307 repeats the same method and body, so the card data would be
        // posted again to the new address.
        res.status = 307;
        res.set_header("Location", target);
    });
    pipfold::test::NetFixture net(std::make_shared<platform::CurlHttpClient>(),
                                  pipfold::test::TestConfig(redirector.Url()));
    BothClients clients;
    clients.Send();
    ASSERT_TRUE(net.StepUntil([&] { return clients.Heard(); }));
    // Lets late or repeated requests finish before the counter is read; checking sooner could miss
    // one.
    ASSERT_TRUE(net.Settle());
    EXPECT_EQ(reached.load(), 0) << "a redirect was followed";

    auto pay = PayCenterResponse::ToObject<LaunchCreditCardResponse>(clients.payTexts.at(0));
    EXPECT_TRUE(pay->IsFailed());
    EXPECT_NE(pay->ErrorString().find("Status Code: 307"), std::string::npos) << pay->ErrorString();
    // The status code is kept for the technical text, while the user sees just a general message.
    EXPECT_EQ(pay->ErrorStringToUser(), "Charge Failed");
    EXPECT_EQ(clients.serverResults.at(0)->code, HttpRespCode::HttpClientError);
    EXPECT_NE(clients.serverResults.at(0)->error.find("Status Code: 307"), std::string::npos);
}

// Plain http to another machine is refused before anything is sent; https and
// this machine's addresses go out.
TEST(HostileServer, PlainHttpToAnotherMachineIsRefusedWithAnAnswerAndALogLine) {
    struct Case {
        const char* base;
        bool sent;
    };
    // The second address is in a private network but is still another machine, so it is refused;
    // the last is this machine, where plain http is allowed.
    for (Case c : {Case{"http://pay.example.com", false}, Case{"http://10.0.0.8:8787", false},
                   Case{"https://pay.example.com", true}, Case{"http://127.0.0.1:9", true}}) {
        // The fake client records requests and answers them itself, so none of these addresses is
        // contacted.
        auto fake = std::make_shared<platform::FakeHttpClient>();
        fake->SetScript([](const platform::HttpRequestSpec&) {
            return platform::FakeHttpClient::Answer(200, R"({"status":1,"code":0})");
        });
        pipfold::test::NetFixture net(fake, pipfold::test::TestConfig(c.base));
        engine::LogCapture log;
        BothClients clients;
        clients.Send();
        ASSERT_TRUE(net.StepUntil([&] { return clients.Heard(); })) << c.base;
        ASSERT_TRUE(net.Settle(5)) << c.base;
        // One request for each client when sending is allowed. Zero shows that the refusal comes
        // before the transport and not from a failed connection.
        EXPECT_EQ(fake->sent().size(), c.sent ? 2u : 0u) << c.base;
        auto pay = PayCenterResponse::ToObject<LaunchCreditCardResponse>(clients.payTexts.at(0));
        const auto& server = *clients.serverResults.at(0);
        if (c.sent) {
            EXPECT_FALSE(pay->IsFailed()) << c.base;
            EXPECT_EQ(server.code, 0) << c.base;
        } else {
            EXPECT_TRUE(pay->IsFailed()) << c.base;
            EXPECT_NE(pay->ErrorString().find(HTTPHelper::kInsecureAddress), std::string::npos);
            // A refusal reaches the caller as a client error, in the same way as a send that
            // failed, so callers need no separate case for it.
            EXPECT_EQ(server.code, HTTPHelper::StateCode(platform::HttpClientState::Error));
            EXPECT_NE(server.error.find(HTTPHelper::kInsecureAddress), std::string::npos);
            // Each client writes its own line, which makes two.
            EXPECT_EQ(log.Count(HTTPHelper::kInsecureAddress), 2) << c.base;
        }
    }
}

// A body under the transfer cap but far longer than any answer is quoted, not copied,
// into the log and the error texts.
TEST(HostileServer, LogLinesQuoteOnlyTheStartOfALongBody) {
    // 1 << 20 is 1048576 bytes, the size that the log line checked below must name.
    const std::string junk(1u << 20, 'j');
    // The same body is tried as a successful answer that cannot be parsed and as an HTTP error,
    // since either may quote it.
    for (int status : {200, 500}) {
        AnsweringServer server([&](httplib::Response& res) {
            res.status = status;
            res.set_content(junk, "text/plain");
        });
        pipfold::test::NetFixture net(std::make_shared<platform::CurlHttpClient>(),
                                      pipfold::test::TestConfig(server.Url()));
        engine::LogCapture log;
        BothClients clients;
        clients.Send();
        ASSERT_TRUE(net.StepUntil([&] { return clients.Heard(); })) << status;
        ASSERT_TRUE(net.Settle(5));
        ASSERT_FALSE(log.lines().empty());
        for (const auto& line : log.lines()) {
            // The limit of 8 KiB leaves room for the quoted start and the text around it. The
            // failure message is itself cut to 200 characters.
            EXPECT_LT(line.text.size(), 8u * 1024) << status << ": " << line.text.substr(0, 200);
        }
        // The card launch's answer may echo card details: only its size is written.
        EXPECT_TRUE(log.Contains("answer of 1048576 bytes, not written")) << status;
        EXPECT_LT(clients.serverResults.at(0)->error.size(), 8u * 1024) << status;
    }
}

// An answer past the transfer cap is a failed send: the game server's caller hears the
// reason, the payment center's after its retries as for any failed send, and neither keeps
// the body.
TEST(HostileServer, AnAnswerPastTheCapIsAFailedSendThatSaysWhy) {
    // One byte over the limit, the smallest body that must be refused.
    const std::string huge(platform::HttpRequestSpec::kDefaultMaxBodyBytes + 1, '{');
    int answered = 0;
    AnsweringServer server([&](httplib::Response& res) {
        ++answered;
        res.set_content(huge, "application/json");
    });
    pipfold::test::NetFixture net(std::make_shared<platform::CurlHttpClient>(),
                                  pipfold::test::TestConfig(server.Url()));
    engine::LogCapture log;
    BothClients clients;
    clients.Send();
    // The game server's caller hears of the failure first. The payment center's retries take
    // longer, so its wait gets up to 60 seconds.
    ASSERT_TRUE(net.StepUntil([&] { return !clients.serverResults.empty(); }));
    ASSERT_TRUE(net.StepUntil([&] { return !clients.payTexts.empty(); }, 60));
    ASSERT_TRUE(net.Settle(5));
    ASSERT_EQ(clients.payTexts.size(), 1u);
    EXPECT_LT(clients.payTexts[0].size(), 8u * 1024);
    // The caller gets a short failure text with status 0 in place of the oversized body.
    EXPECT_NE(clients.payTexts[0].find("\"status\":0"), std::string::npos) << clients.payTexts[0];
    const auto& r = *clients.serverResults.at(0);
    EXPECT_EQ(r.code, HTTPHelper::StateCode(platform::HttpClientState::Error));
    // Built from the constant, so the expected text follows a change of the limit.
    const std::string why = "answer larger than " +
                            std::to_string(platform::HttpRequestSpec::kDefaultMaxBodyBytes) +
                            " bytes";
    EXPECT_NE(r.error.find(why), std::string::npos) << r.error.substr(0, 300);
    EXPECT_EQ(log.Count(why), 2) << "one warning for each client";
}

// An answer nested a hundred thousand levels deep is an unreadable answer, not a crash.
TEST(HostileServer, AVeryDeepAnswerIsUnreadableNotACrash) {
    const std::size_t depth = 100000;
    // Every bracket is closed again, so the text is well-formed JSON and depth is the only reason
    // to refuse it. Parsing this recursively would take stack space for each of the 100000 levels.
    const std::string deep =
        R"({"code":0,"tag":{"x":)" + std::string(depth, '[') + std::string(depth, ']') + "}}";
    auto r = pipfold::NetWork::ResponseParser::ToObjectEx("kyc/status", deep);
    ASSERT_TRUE(r);
    // The text itself says code 0, so the parser must report its own failure and not pass on the
    // success claimed by the answer.
    EXPECT_EQ(r->code, HttpRespCode::SerializeFail);
    EXPECT_NE(r->error.find("nested deeper"), std::string::npos) << r->error.substr(0, 200);
    // The error must not quote the whole answer, which is over 200000 characters long.
    EXPECT_LT(r->error.size(), 8u * 1024);

    // The payment parser gets the same nesting inside an answer with status 1, and must treat it
    // as failed all the same.
    auto pay = PayCenterResponse::ToObject<LaunchCreditCardResponse>(
        R"({"status":1,"data":{"fields":)" + std::string(depth, '[') + std::string(depth, ']') +
        "}}");
    EXPECT_TRUE(pay->IsFailed());
}

}  // namespace
