// The Pay button against the request that reports a closed page, racing for one open order:
// whichever wins, the page, the client and the stored order tell the same story.
#include <gtest/gtest.h>

#include <barrier>
#include <functional>
#include <thread>
#include <vector>

#include "LocalAccess.h"
#include "OrderStore.h"
#include "SandboxFixture.h"
#include "Signer.h"

namespace pipfold::sandbox::test {
namespace {

// Both closers have the same shape, so one racing routine can pit the Pay button against either
// service. A closer sends its request, returns the order state found in the answer, and gives -1
// when the answer carries none, a value no order state in these tests has.
class OrderRace : public SandboxFixture {
  protected:
    // Sends the closing request for the order and returns the state the client was told.
    using Closer = std::function<int(httplib::Client&, const std::string& orderNo, int race)>;

    // Reports the closed page by querying the order with pay_status 0, which cancels an order that
    // is still open. The query is therefore a write as well as a read, and the status it returns
    // is the state after that decision.
    int PayCenterQuery(httplib::Client& client, const std::string& orderNo, int race) {
        ParamList params;
        // The race number gives each query its own nonce. A repeated nonce under the same
        // timestamp is refused as a replay, and these queries can share one clock value.
        params.Add("nonce", "race" + std::to_string(race));
        params.Add("app_key", kAppKey);
        params.Add("app_user_id", "4242");
        params.Add("order_no", orderNo);
        params.Add("pay_status", "0");
        params.Add("timestamp", std::to_string(now_.load()));
        std::string target = "/api/v1/client/orders/query?";
        // Values go into the query string without percent-encoding, so this works for order
        // numbers made of letters, digits and underscores. The trailing ampersand of the last pair
        // is what joins the signature on.
        for (const auto& [k, v] : params.pairs()) target += k + "=" + v + "&";
        target += "signature=" + Signer::PayCenterSignature(params, kAppSecret);
        const auto answer = ParseBody(client.Get(target.c_str()));
        return answer.is_object() && answer["data"].is_object() ? answer["data"].value("status", -1)
                                                                : -1;
    }

    // The game server's counterpart signs no nonce, so the race number has no use here and stays
    // in the signature of the method to fit Closer.
    int GameServerCommit(httplib::Client& client, const std::string& orderNo, int /*race*/) {
        ParamList params;
        params.Add("order_id", orderNo);
        params.Add("timestamp", std::to_string(now_.load()));
        // The signature is computed from order_id and timestamp before Add appends it, so it does
        // not cover itself. The false selects the rule for a POST.
        params.Add("signature", Signer::GameServerSignature(params, false, kAuthKey));
        std::string body;
        for (const auto& [k, v] : params.pairs()) body += k + "=" + v + "&";
        const auto answer = ParseBody(
            client.Post("/api/charge/webview/commit", body, "application/x-www-form-urlencoded"));
        return answer.is_object() && answer["data"].is_object() ? answer["data"].value("status", -1)
                                                                : -1;
    }

    // Races the Pay button of `races` open orders of the service against closer.
    void Race(const std::string& service, int races, const Closer& closer) {
        std::vector<std::string> orders;
        for (int i = 0; i < races; ++i) {
            Order o;
            // The service name is part of the order number, so the two runs inside one test do not
            // collide: paycenter_RACE0 and gameserver_RACE0 are separate orders.
            o.orderNo = service + "_RACE" + std::to_string(i);
            o.service = service;
            o.appOrderId = o.orderNo;
            o.channel = "paypal";
            o.amount = "5";
            o.step = "webview";
            // A failed ASSERT in this helper leaves Race but not the test that called it, so the
            // run for the next service still starts.
            ASSERT_TRUE(server_->orders().Insert(o));
            orders.push_back(o.orderNo);
        }
        // The buyer has each page open.
        std::vector<std::string> forms;
        // Tokens are collected before the threads start. Inside the race each side then sends a
        // single request, which keeps the two close together in time.
        for (const auto& orderNo : orders) {
            forms.push_back(std::string(LocalAccess::kFormTokenField) + "=" +
                            PageFormToken(orderNo));
        }
        // Each thread writes its own vector, and the main thread reads both after the joins, so no
        // lock is needed. An unanswered request leaves an empty string or -1, which the checks
        // below report.
        std::vector<std::string> pageSaid(races);
        std::vector<int> clientTold(races, -1);
        // Both threads meet here before each order, so request i of one side runs against request
        // i of the other. Both loops must make the same number of passes, or the side left over
        // would wait forever.
        std::barrier start(2);
        std::thread page([&] {
            auto client = Client();
            client.set_keep_alive(true);
            for (int i = 0; i < races; ++i) {
                start.arrive_and_wait();
                auto res = client.Post(("/checkout/" + orders[i] + "/pay").c_str(), forms[i],
                                       "application/x-www-form-urlencoded");
                if (res) pageSaid[i] = res->get_header_value("Location");
            }
        });
        std::thread closing([&] {
            auto client = Client();
            client.set_keep_alive(true);
            for (int i = 0; i < races; ++i) {
                start.arrive_and_wait();
                clientTold[i] = closer(client, orders[i], i);
            }
        });
        page.join();
        closing.join();

        int mismatches = 0;
        for (int i = 0; i < races; ++i) {
            const int stored = server_->orders().Find(orders[i])->status;
            const bool pagePaid = pageSaid[i].find("/checkout/return/paid") != std::string::npos;
            const bool pageCancelled =
                pageSaid[i].find("/checkout/return/cancelled") != std::string::npos;
            // The page must have been sent to one of the two end markers. An empty string from a
            // failed request stops the run here.
            ASSERT_TRUE(pagePaid || pageCancelled) << orders[i] << ": " << pageSaid[i];
            // State 3 is paid and 9 is cancelled. Any other number means that neither request
            // settled the order.
            ASSERT_TRUE(stored == 3 || stored == 9) << orders[i] << ": " << stored;
            // Stored 3 needs the paid marker and a client told 3; stored 9 needs the cancelled
            // marker and a client told 9. For example, stored 3 with the paid marker but a client
            // told 9 counts as a mismatch.
            if ((stored == 3) != pagePaid || clientTold[i] != stored) {
                // Counting goes on after the fifth mismatch while the printing stops, so the final
                // check still shows how widespread the disagreement is.
                if (++mismatches <= 5) {
                    ADD_FAILURE() << orders[i] << ": stored " << stored << ", page " << pageSaid[i]
                                  << ", client told " << clientTold[i];
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << service;
    }
};

TEST_F(OrderRace, PayButtonAgainstTheClosedPageReport) {
    Race("paycenter", 2000, [this](httplib::Client& client, const std::string& orderNo, int race) {
        return PayCenterQuery(client, orderNo, race);
    });
    Race("gameserver", 2000, [this](httplib::Client& client, const std::string& orderNo, int race) {
        return GameServerCommit(client, orderNo, race);
    });
}

}  // namespace
}  // namespace pipfold::sandbox::test
