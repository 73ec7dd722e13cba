// The game scene's waiting indicator: shown over the payment panels while
// their request is out, gone again however the request ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../game/GameFixture.h"
#include "base/engine/GameObject.h"
#include "base/engine/Transform.h"
#include "base/engine/ui/EventSystem.h"
#include "base/engine/ui/Graphic.h"
#include "base/engine/ui/RectTransform.h"
#include "base/net/server/Commodity.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/Services.h"
#include "support/FakeHttpClient.h"
#include "ui/deposit/routes/PanelRoutes.h"
#include "ui/waiting/WaittingUI.h"

namespace pipfold::test {
namespace {

using platform::FakeHttpClient;
using platform::HttpResult;

// Opens the game scene with a fake HTTP client in place, so a request stays pending until the test
// completes it by hand.
class WaitingIndicatorTest : public GameFixture {
  protected:
    std::shared_ptr<FakeHttpClient> http_ = std::make_shared<FakeHttpClient>();
    // Built from http_, so it must be declared after it. Members are destroyed in reverse order,
    // so the swap ends while http_ still holds the fake.
    platform::Services::ScopedHttp swap_{http_};
};

NetWork::Commodity Pack() {
    NetWork::Commodity c;
    c.id = 2;
    c.posision = 2;
    c.amount = 10.0;
    c.productId = "com.brightloam.pipfold_4000.coins";
    return c;
}

// Runs three callers against three outcomes, nine rounds, each in a newly opened scene. A round
// taps its way to a request, checks the indicator and the close button while the request hangs,
// then completes it until no retry is left and expects the indicator to be gone.
TEST_F(WaitingIndicatorTest, APaymentRequestShowsItUntilItIsAnsweredFailedOrTimedOut) {
    struct Caller {
        const char* name;
        // The entry expected in usedCells. Its "PayC_" prefix also decides how many sends the
        // round waits for.
        const char* key;
        const char* close;  // the panel's close button
        std::function<void(WaitingIndicatorTest&)> send;
    };
    const Caller callers[] = {
        {"deposit panel", "PayC_DepositInfoUI", "DepositInfoUI/No_Main/OnClose",
         [](WaitingIndicatorTest& t) {
             PanelRoutes::Get().showDeposit(Pack());
             t.h().Step();
             t.TapUi("paypal");
         }},
        {"deposit panel, game-server road", "DepositInfoUI", "DepositInfoUI/No_Main/OnClose",
         [](WaitingIndicatorTest& t) {
             // Set before the panel is shown and tapped, so both see the flag; the cell is then
             // expected under the key without "PayC_".
             FunctionDefine::Instance()->isPayCenter = false;
             PanelRoutes::Get().showDeposit(Pack());
             t.h().Step();
             t.TapUi("paypal");
         }},
        {"card form", "PayC_CreditCardUI", "CreditCardUI/No_Main/_OnClose_",
         [](WaitingIndicatorTest& t) {
             PanelRoutes::Get().showCreditCard(Pack());
             t.h().Step();
             const char* fields[][2] = {{"InputField_Number", "4242424242424242"},
                                        {"InputField_Date", "1230"},
                                        {"InputField_CVC", "123"},
                                        {"InputField_First", "Ann"},
                                        {"InputField_Last", "Lee"},
                                        {"InputField_Email", "ann@example.com"}};
             // Type() is given no field, so the tap before it picks the one that gets the text.
             for (auto& [field, text] : fields) {
                 t.TapUi(field);
                 t.h().Type(text);
             }
             t.h().Step();
             t.TapUi("OnConfirm");
         }},
    };
    struct Road {
        const char* name;
        HttpResult answer;
        int sends;  // a payment-center send that fails is sent again, up to five times
    };
    // An answer need not be a success: the first road is a 200 whose body carries an error, and
    // the indicator must still go. Of the three only the time-out is expected to be sent again.
    const Road roads[] = {
        {"answered",
         FakeHttpClient::Answer(
             200, R"({"info":"","status":0,"error":{"error_code":40201,"error_msg":"no"}})"),
         1},
        {"refused by the server", FakeHttpClient::Answer(500, "down", "Internal Server Error"), 1},
        {"timed out", FakeHttpClient::Failure(platform::HttpClientState::TimedOut, "timed out"), 5},
    };
    for (const Caller& caller : callers) {
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(caller.name) + ", " + road.name);
            Open(false);
            // http_ belongs to the fixture and serves all nine rounds, so only the growth of its
            // list counts. The first caller's rounds send 1, 1 and 5, so the fourth would start
            // from 7.
            const size_t before = http_->sent().size();
            caller.send(*this);
            auto* ui = NetWork::WaittingUI::Instance();
            ASSERT_NE(ui, nullptr) << "the game scene has no waiting indicator";
            ASSERT_EQ(http_->Pending().size(), 1u);
            // Checked first because at() throws on a missing key.
            ASSERT_EQ(ui->usedCells.count(caller.key), 1u);
            // Kept for the whole round, so the same object can be checked after the request has
            // ended without looking its key up again.
            engine::GameObject* cell = ui->usedCells.at(caller.key)->gameObject.get();
            EXPECT_TRUE(cell->activeInHierarchy());
            // A request that hangs keeps it up for minutes: the panel still closes.
            engine::GameObject* close = h().Find(caller.close);
            ASSERT_NE(close, nullptr);
            // Asks what a tap on the middle of the button would hit. A graphic below the button in
            // the tree, such as a label, is accepted; an indicator covering it is not.
            engine::Graphic* top = engine::EventSystem::RaycastTop(
                close->GetComponent<engine::RectTransform>()->CanvasRect().center());
            ASSERT_NE(top, nullptr);
            EXPECT_TRUE(top->transform()->IsChildOf(close->transform()))
                << "the close button is under " << top->gameObject()->name();

            // The game server's charge request is sent once, whatever becomes of it.
            const int sends = std::string(caller.key).starts_with("PayC_") ? road.sends : 1;
            // Each turn ends the one pending request and lets the retry appear. For a timed-out
            // "PayC_" request the fifth turn must leave nothing pending, which the check after the
            // loop confirms.
            for (int send = 1; send <= sends; ++send) {
                ASSERT_EQ(http_->Pending().size(), 1u) << "send " << send;
                EXPECT_TRUE(cell->activeInHierarchy()) << "send " << send;
                http_->Complete(http_->Pending().front(), road.answer);
                h().Step(80);  // past the pause before a retry
            }
            EXPECT_TRUE(http_->Pending().empty());
            EXPECT_EQ(http_->sent().size() - before, static_cast<size_t>(sends));
            EXPECT_FALSE(cell->activeInHierarchy());
            EXPECT_FALSE(ui->HasOpenedUI());
        }
    }
}

}  // namespace
}  // namespace pipfold::test
