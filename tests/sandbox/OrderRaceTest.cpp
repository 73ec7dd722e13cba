// The Pay button and a closed-page query racing for one open order: whichever wins, the page,
// the client and the stored order tell the same story.
#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

#include "LocalAccess.h"
#include "OrderStore.h"
#include "SandboxFixture.h"
#include "Signer.h"

namespace pipfold::sandbox::test {
namespace {

class OrderRace : public SandboxFixture {};

TEST_F(OrderRace, PayButtonAgainstClosedPageQuery) {
    constexpr int kRaces = 2000;
    std::vector<std::string> orders;
    for (int i = 0; i < kRaces; ++i) {
        Order o;
        o.orderNo = "RACE" + std::to_string(i);
        o.service = "paycenter";
        o.appOrderId = "race-" + std::to_string(i);
        o.channel = "paypal";
        o.amount = "5";
        o.step = "webview";
        ASSERT_TRUE(server_->orders().Insert(o));
        orders.push_back(o.orderNo);
    }
    // The buyer has each page open.
    std::vector<std::string> forms;
    for (const auto& orderNo : orders) {
        forms.push_back(std::string(LocalAccess::kFormTokenField) + "=" + PageFormToken(orderNo));
    }
    std::vector<std::string> pageSaid(kRaces);
    std::vector<int> clientTold(kRaces, -1);
    std::barrier start(2);
    std::thread page([&] {
        auto client = Client();
        client.set_keep_alive(true);
        for (int i = 0; i < kRaces; ++i) {
            start.arrive_and_wait();
            auto res = client.Post(("/checkout/" + orders[i] + "/pay").c_str(), forms[i],
                                   "application/x-www-form-urlencoded");
            if (res) pageSaid[i] = res->get_header_value("Location");
        }
    });
    std::thread query([&] {
        auto client = Client();
        client.set_keep_alive(true);
        for (int i = 0; i < kRaces; ++i) {
            ParamList params;
            params.Add("nonce", "race" + std::to_string(i));
            params.Add("app_key", kAppKey);
            params.Add("app_user_id", "4242");
            params.Add("order_no", orders[i]);
            params.Add("pay_status", "0");
            params.Add("timestamp", std::to_string(now_.load()));
            const std::string signature = Signer::PayCenterSignature(params, kAppSecret);
            std::string target = "/api/v1/client/orders/query?";
            for (const auto& [k, v] : params.pairs()) target += k + "=" + v + "&";
            target += "signature=" + signature;
            start.arrive_and_wait();
            const auto answer = ParseBody(client.Get(target.c_str()));
            if (answer.is_object() && answer["data"].is_object()) {
                clientTold[i] = answer["data"].value("status", -1);
            }
        }
    });
    page.join();
    query.join();

    int mismatches = 0;
    for (int i = 0; i < kRaces; ++i) {
        const int stored = server_->orders().Find(orders[i])->status;
        const bool pagePaid = pageSaid[i].find("/checkout/return/paid") != std::string::npos;
        const bool pageCancelled =
            pageSaid[i].find("/checkout/return/cancelled") != std::string::npos;
        ASSERT_TRUE(pagePaid || pageCancelled) << orders[i] << ": " << pageSaid[i];
        ASSERT_TRUE(stored == 3 || stored == 9) << orders[i] << ": " << stored;
        if ((stored == 3) != pagePaid || clientTold[i] != stored) {
            if (++mismatches <= 5) {
                ADD_FAILURE() << orders[i] << ": stored " << stored << ", page " << pageSaid[i]
                              << ", client told " << clientTold[i];
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace pipfold::sandbox::test
