// The payment center's answer to a card charge may echo the card details: the
// transport leaves its body out of the log, as it does not for other requests.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/engine/Log.h"
#include "base/net/paycenter/LaunchCreditCardRequest.h"
#include "base/net/paycenter/LaunchPaypalRequest.h"
#include "base/net/paycenter/PayCenterResponse.h"
#include "net/NetFixture.h"
#include "support/FakeHttpClient.h"

namespace pipfold::test {
namespace {

using NetWorkPayC::PayCenterRequest;

// The text searched for in the log. It stands only in the answer's body, so a line that contains
// it must have copied from that body.
constexpr const char* kEcho = "echoed-holder@example.de";

TEST(CardAnswerLogTest, TheBodyOfACardChargesAnswerNeverReachesTheLog) {
    struct Case {
        const char* what;
        bool card;
        int status;
        bool bodyLogged;
    };
    const Case cases[] = {
        {"card charge answered", true, 200, false},
        {"card charge refused by HTTP", true, 500, false},
        {"PayPal charge answered", false, 200, true},
        {"PayPal charge refused by HTTP", false, 500, true},
    };
    auto client = std::make_shared<platform::FakeHttpClient>();
    const std::string body = std::string(R"({"status":1,"info":"","data":{"email":")") + kEcho +
                             R"(","order_no":"PC1"}})";
    int status = 200;
    // Reads `status` by reference, so each case changes the next answer by setting the variable
    // before it posts.
    client->SetScript([&](const platform::HttpRequestSpec&) {
        return platform::FakeHttpClient::Answer(status, body, status == 200 ? "OK" : "Error");
    });
    NetFixture fx(client, TestConfig("http://127.0.0.1:9"));
    // The listener may be called from a thread other than the test's, so `lines` is touched only
    // under this lock.
    std::mutex mutex;
    std::vector<std::string> lines;
    const int id = engine::Log::AddListener([&](engine::LogLevel, std::string_view text) {
        std::lock_guard lock(mutex);
        lines.emplace_back(text);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        status = c.status;
        {
            std::lock_guard lock(mutex);
            // Lines of the previous case must go, or an echo logged for one request would count
            // against the next.
            lines.clear();
        }
        std::vector<std::string> answers;
        auto done = [&answers](const std::string& text) { answers.push_back(text); };
        std::shared_ptr<PayCenterRequest> request;
        if (c.card) {
            request = std::make_shared<NetWorkPayC::LaunchCreditCardRequest>(done);
        } else {
            request = std::make_shared<NetWorkPayC::LaunchPaypalRequest>(done);
        }
        request->Post();
        ASSERT_TRUE(fx.StepUntil([&] { return !answers.empty(); }, 5));
        ASSERT_EQ(answers.size(), 1u);
        auto record =
            NetWorkPayC::PayCenterResponse::ToObject<NetWorkPayC::PayCenterResponse>(answers[0]);
        // Leaving the body out of the log must not change what the caller receives: the record
        // still parses, and fails just when the status is not 200.
        EXPECT_EQ(record->IsFailed(), c.status != 200) << "the caller hears the answer as before";
        int carrying = 0;
        {
            std::lock_guard lock(mutex);
            for (const std::string& line : lines) carrying += line.find(kEcho) != std::string::npos;
        }
        // The PayPal cases are the control. They show that bodies do reach this listener, so
        // silence for a card means the body was left out and not that logging was off.
        EXPECT_EQ(carrying > 0, c.bodyLogged);
    }
    // The listener refers to `mutex` and `lines`, which end with this test.
    engine::Log::RemoveListener(id);
}

}  // namespace
}  // namespace pipfold::test
