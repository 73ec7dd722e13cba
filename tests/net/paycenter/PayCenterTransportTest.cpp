#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "base/net/paycenter/LaunchPaypalRequest.h"
#include "base/net/paycenter/LaunchPaypalResponse.h"
#include "base/net/paycenter/PayCenterHttpManager.h"
#include "base/net/paycenter/QueryOrderRequest.h"
#include "base/net/paycenter/QueryOrderResponse.h"
#include "base/platform/CurlHttpClient.h"
#include "net/NetFixture.h"
#include "platform/LoopbackServer.h"
#include "ui/waiting/WaittingUI.h"

namespace {

using namespace pipfold::NetWorkPayC;

// One request as the server got it. path is the part after "/api/v1/", and params holds the
// decoded parameters of a GET query or a POST form alike.
struct Seen {
    std::string method, path;
    std::multimap<std::string, std::string> params;
};

class PayCenterTransport : public ::testing::Test {
  protected:
    // The order matters: routes are registered before the server starts, and the fixture comes
    // last because its configuration needs the running server's URL.
    PayCenterTransport() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            int status = 200, delay = 0;
            std::string body;
            {
                // script_ runs under this lock, so a script must not call seen() or SetScript():
                // the mutex is not recursive. The block ends before the sleep, so a slow answer
                // does not hold up other calls.
                std::lock_guard lock(mutex_);
                Seen s{req.method, req.matches[1], {}};
                for (const auto& [k, v] : req.params) s.params.emplace(k, v);
                seen_.push_back(s);
                // The call is recorded first, so the number given to the script starts at 1.
                std::tie(status, body, delay) = script_(static_cast<int>(seen_.size()), s);
            }
            if (delay) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            res.status = status;
            res.set_content(body, "application/json");
        };
        server_.server().Get(R"(/api/v1/(.*))", handler);
        server_.server().Post(R"(/api/v1/(.*))", handler);
        server_.Start();
        net_ = std::make_unique<pipfold::test::NetFixture>(
            std::make_shared<platform::CurlHttpClient>(), pipfold::test::TestConfig(server_.Url()));
    }
    using Script = std::function<std::tuple<int, std::string, int>(int call, const Seen&)>;
    void SetScript(Script s) {
        std::lock_guard lock(mutex_);
        script_ = std::move(s);
    }
    std::vector<Seen> seen() {
        // Returns a copy made under the lock, which the test can walk through while the server
        // still records.
        std::lock_guard lock(mutex_);
        return seen_;
    }
    PayCenterRequest::delegate_OnResult Collect() {
        // texts_ is filled without the mutex, which relies on callbacks arriving on the test's own
        // thread. The request must not outlive the fixture, because the callback holds this.
        return [this](const std::string& text) { texts_.push_back(text); };
    }

    pipfold::test::LoopbackServer server_;
    std::mutex mutex_;
    std::vector<Seen> seen_;
    Script script_ = [](int, const Seen&) {
        return std::tuple<int, std::string, int>{200, R"({"status":1})", 0};
    };
    std::unique_ptr<pipfold::test::NetFixture> net_;
    std::vector<std::string> texts_;
};

TEST_F(PayCenterTransport, FailedSendsAreRetriedWithFreshTimestampsAndTheSameNonce) {
    SetScript([](int call, const Seen&) {
        // Calls 1 and 2 answer after 1600 ms, beyond the request's time-out of 1 second, so the
        // client gives up on them; call 3 answers at once.
        if (call <= 2)
            return std::tuple<int, std::string, int>{200, "{}", 1600};  // past the time-out
        return std::tuple<int, std::string, int>{
            200, R"({"status":1,"data":{"step":"complete","order_no":"N1"}})", 0};
    });
    auto req = std::make_shared<LaunchPaypalRequest>(Collect());
    req->timeout = 1;
    req->SetWaitName("DepositInfoUI");
    req->AddParam("app_order_id", "A1");
    req->AddParam("amount", 5.0);
    req->Post();
    EXPECT_TRUE(net_->waitUi().HasOpenedUI());
    ASSERT_TRUE(net_->Settle(30, 60));
    ASSERT_EQ(texts_.size(), 1u);
    auto r = PayCenterResponse::ToObject<LaunchPaypalResponse>(texts_[0]);
    EXPECT_FALSE(r->IsFailed());
    EXPECT_EQ(r->data.order_no, "N1");
    auto got = seen();
    // The server counts the two timed-out sends as well, since they did arrive.
    ASSERT_EQ(got.size(), 3u);
    std::set<std::string> stamps, signatures, nonces;
    for (const auto& s : got) {
        EXPECT_EQ(s.path, "payments/paypal");
        EXPECT_EQ(s.params.find("amount")->second, "5");
        stamps.insert(s.params.find("timestamp")->second);
        signatures.insert(s.params.find("signature")->second);
        nonces.insert(s.params.find("nonce")->second);
    }
    // Parameters are stamped and signed again for each send, giving three different values of
    // both. The nonce is made once, when the request is constructed, and so stays the same.
    EXPECT_EQ(stamps.size(), 3u);
    EXPECT_EQ(signatures.size(), 3u);
    EXPECT_EQ(nonces.size(), 1u);
    EXPECT_FALSE(net_->waitUi().HasOpenedUI());
    // The cell is filed under the prefixed name, not the one passed to SetWaitName.
    EXPECT_EQ(net_->waitUi().usedCells.count("PayC_DepositInfoUI"), 1u);
}

TEST_F(PayCenterTransport, AnHttpErrorReachesTheCallerAsAFailedRecord) {
    SetScript([](int, const Seen&) {
        return std::tuple<int, std::string, int>{500, "db down", 0};
    });
    auto req = std::make_shared<LaunchPaypalRequest>(Collect());
    req->Post();
    ASSERT_TRUE(net_->Settle());
    EXPECT_EQ(seen().size(), 1u);  // handled: no retry
    ASSERT_EQ(texts_.size(), 1u);
    // The caller gets JSON in the usual answer shape, built on the client from the HTTP status and
    // body. One parsing path therefore serves both good and failed answers.
    EXPECT_EQ(
        texts_[0],
        R"({"info":"","status":0,"error":{"error_code":0,"error_msg":"Request Successfully, but )"
        R"(server error. Status Code: 500-Internal Server Error, Text: db down"}})");
    auto r = PayCenterResponse::ToObject<LaunchPaypalResponse>(texts_[0]);
    EXPECT_EQ(r->Status(), 0);
    EXPECT_TRUE(r->IsFailed());
    EXPECT_EQ(r->ErrorStringToUser(), "Charge Failed");
}

TEST_F(PayCenterTransport, OneQueryPerPathAndAFailingOneIsToldOnceAfterItsLastSend) {
    SetScript([](int, const Seen& s) {
        return std::tuple<int, std::string, int>{200,
                                                 R"({"status":1,"data":{"order_no":")" +
                                                     s.params.find("order_no")->second +
                                                     R"(","status":3}})",
                                                 0};
    });
    auto a = std::make_shared<QueryOrderRequest>("A1", Collect());
    auto b = std::make_shared<QueryOrderRequest>("B2", Collect());
    a->Get();
    b->Get();
    ASSERT_TRUE(net_->Settle());
    ASSERT_EQ(texts_.size(), 1u);
    EXPECT_TRUE(PayCenterResponse::ToObject<QueryOrderResponse>(texts_[0])->data.IsPaid());
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].method, "GET");
    EXPECT_EQ(seen()[0].params.find("order_no")->second, "A1");

    // Every send refused: five sends, two game seconds apart, then one failed
    // answer, so a buyer who pressed a pay button hears that nothing got through.
    const pipfold::test::ClosedLoopbackPort closed;
    PayCenterHttpManager::APIURL = closed.Url("/api/v1");
    texts_.clear();
    auto c = std::make_shared<QueryOrderRequest>("C3", Collect());
    c->SetWaitName("CreditCardUI");
    double start = net_->harness().engine().time().time;
    c->Get();
    ASSERT_TRUE(net_->Settle());
    ASSERT_EQ(texts_.size(), 1u);
    auto failed = PayCenterResponse::ToObject<QueryOrderResponse>(texts_[0]);
    EXPECT_TRUE(failed->IsFailed());
    ASSERT_TRUE(failed->error);
    EXPECT_EQ(failed->error->error_code, 0) << "the transport's own failure, not the center's";
    EXPECT_FALSE(failed->error->error_msg.empty());
    EXPECT_EQ(c->repeat, 0);
    EXPECT_GE(net_->harness().engine().time().time - start, 8.0);
    EXPECT_FALSE(net_->waitUi().HasOpenedUI());
}

}  // namespace
