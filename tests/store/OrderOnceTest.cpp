// A confirmed order credits once, across restarts and kills.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "PurchaseScene.h"
#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/PrefsStore.h"
#include "support/Harness.h"
#include "support/TempDir.h"
#include "ui/store/iap/OrderBook.h"

namespace {

using pipfold::OrderBook;
using pipfold::ScoreHandler;
using pipfold::CompleteProject::IAP;
using pipfold::test::Harness;
using pipfold::test::PackOf;
using pipfold::test::PurchaseScene;

// Options for a harness that keeps its data in dir. Building two harnesses in turn over one
// directory stands for a restart, because the second starts from what the first saved. The
// directory must outlive both.
Harness::Options In(const pipfold::test::TempDir& dir) {
    Harness::Options o;
    o.dataDir = dir.path();
    return o;
}

// Each case runs in a fresh harness and scene, so neither balances nor credited numbers carry over
// from the case before.
TEST(OrderOnceTest, ConfirmationsCreditOncePerOrder) {
    struct Case {
        const char* name;
        std::vector<std::string>
            orders;  // one confirmation of the 1000-coin pack each; "" names none
        int coins;
    };
    const Case cases[] = {
        {"one order confirmed twice", {"PC-1", "PC-1"}, 1000},
        {"two orders of one pack", {"PC-1", "PC-2"}, 2000},
        {"the first order again after another", {"PC-1", "PC-2", "PC-1"}, 2000},
        {"confirmations naming no order", {"", ""}, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        PurchaseScene scene;
        scene.AddIap();
        h.Step();
        // The capture begins after the setup step, so the count below sees just the lines logged
        // by the confirmations.
        engine::LogCapture capture;
        for (const std::string& order : c.orders) {
            const auto pack = PackOf(IAP::kProductI4000CoinsInAndroid);
            // An empty entry takes the overload without an order number. With nothing to compare,
            // two such confirmations count as two purchases, hence 2000 in the last case.
            if (order.empty()) {
                scene.hub->OnChargeSucc(pack);
            } else {
                scene.hub->OnChargeSucc(order, pack);
            }
        }
        EXPECT_EQ(scene.coins(), c.coins);
        EXPECT_EQ(scene.score->specialPoints, c.coins);
        int refused = 0;
        for (const auto& line : capture.lines())
            refused += line.text.find("was credited before") != std::string::npos;
        // Each credit adds 1000, so coins / 1000 is the number of credits and the rest must have
        // been refused. For PC-1, PC-2, PC-1 that is 3 - 2 = 1 logged refusal; for the two unnamed
        // ones it is 0.
        EXPECT_EQ(refused, static_cast<int>(c.orders.size()) - c.coins / 1000)
            << "every refused confirmation says why";
    }
}

TEST(OrderOnceTest, ACreditedOrderStaysCreditedAfterARestart) {
    pipfold::test::TempDir dir;
    {
        // The inner block destroys this scene and harness before the second harness opens the same
        // directory.
        Harness h(In(dir));
        PurchaseScene scene;
        scene.AddIap();
        h.Step();
        // The double-coins purchase sets a state and adds no coins, and it does not double the
        // pack bought after it: the balance expected later is the plain 2000.
        scene.hub->OnChargeSucc("PC-9", PackOf(IAP::kProductIDoubleCoinsInAndroid));
        scene.hub->OnChargeSucc("PC-10", PackOf(IAP::kProductI20000CoinsInAndroid));
    }
    Harness h(In(dir));
    PurchaseScene scene;
    scene.AddIap();
    h.Step();
    // Checked before anything is confirmed in this run, so both values can come from nowhere but
    // the saved data.
    EXPECT_EQ(scene.score->specialPoints, 2000);
    EXPECT_EQ(scene.score->doublCoinsState, "true");
    // PC-10 was credited by the earlier harness, so the balance holds at 2000. PC-11 is the same
    // pack under a new number and adds another 2000, which shows that the number decides and not
    // the product.
    scene.hub->OnChargeSucc("PC-10", PackOf(IAP::kProductI20000CoinsInAndroid));
    EXPECT_EQ(scene.coins(), 2000);
    scene.hub->OnChargeSucc("PC-11", PackOf(IAP::kProductI20000CoinsInAndroid));
    EXPECT_EQ(scene.coins(), 4000);
}

TEST(OrderOnceTest, ACreditThatCannotBeSavedIsNotMadeAndTheNextConfirmationMakesIt) {
    Harness h;
    PurchaseScene scene;
    scene.AddIap();
    h.Step();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(engine::PlayerPrefs::Store().path().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once on a second connection to the store's
    // file. Until it ends, the game can't write there, which makes the credit fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogCapture quiet;
        scene.hub->OnChargeSucc("PC-7", PackOf(IAP::kProductI4000CoinsInAndroid));
    }
    // Nothing was written through this connection, so the commit just releases the lock and lets
    // the next confirmation save.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(scene.score->specialPoints, 0) << "the balance shown is the one saved";
    EXPECT_EQ(scene.coins(), 0);
    EXPECT_FALSE(OrderBook::IsCredited("PC-7"));
    // The failed attempt left no credited record, so the same number is accepted now. Had the
    // number been kept without its coins, the purchase would be lost.
    scene.hub->OnChargeSucc("PC-7", PackOf(IAP::kProductI4000CoinsInAndroid));
    EXPECT_EQ(scene.score->specialPoints, 1000);
    EXPECT_TRUE(OrderBook::IsCredited("PC-7"));
}

// The game killed while crediting: the balance and the order record are
// found both or neither, so a later confirmation neither loses nor doubles it.
TEST(OrderOnceTest, AKillWhileCreditingLeavesBalanceAndRecordTogether) {
    struct Case {
        const char* name;
        bool killBeforeCommit;
        int coinsAfter;
        bool credited;
    };
    const Case cases[] = {
        {"killed inside the transaction", true, 30, false},
        {"killed right after it", false, 1030, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pipfold::test::TempDir dir;
        {
            Harness h(In(dir));
            // A starting balance other than zero tells an untouched balance (30) from one that was
            // reset, and a credit gives 30 + 1000 = 1030.
            engine::PlayerPrefs::SetInt(ScoreHandler::SPECIALPOINTS_KEY, 30);
            OrderBook::RecordPending("app-5", PackOf(IAP::kProductI4000CoinsInAndroid));
            ASSERT_TRUE(OrderBook::RecordOrderNo("app-5", "PC-5"));
        }
        // The harness that prepared the data is gone by now. The child builds its own, since a
        // SQLite connection must not be carried across a fork.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            engine::Log::SetEchoToStderr(false);
            Harness h(In(dir));
            PurchaseScene scene;
            scene.AddIap();
            h.Step();
            // The hook goes in after the setup step, so a commit made during setup can't set it
            // off. It kills the process when the credit's changes are made but not yet committed.
            if (c.killBeforeCommit)
                engine::PlayerPrefs::Store().SetBeforeCommit([] { raise(SIGKILL); });
            scene.hub->OnChargeSucc("PC-5", PackOf(IAP::kProductI4000CoinsInAndroid));
            // SIGKILL can't be caught and runs no destructors, so what the parent finds was saved
            // by the credit itself and not by a tidy shutdown.
            raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        // Waiting ensures the child has ended, and with it its hold on the database, before the
        // parent opens the same directory.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        Harness h(In(dir));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ScoreHandler::SPECIALPOINTS_KEY), c.coinsAfter);
        EXPECT_EQ(OrderBook::IsCredited("PC-5"), c.credited);
        EXPECT_EQ(OrderBook::Pending().size(), c.credited ? 0u : 1u)
            << "a credited order is no longer pending, in the same commit";
        // Confirmed again after the restart: exactly one credit in the end.
        PurchaseScene scene;
        scene.AddIap();
        h.Step();
        // Both cases meet at 1030: the first is credited only now, from 30, while the second
        // already stands there and is refused.
        scene.hub->OnChargeSucc("PC-5", PackOf(IAP::kProductI4000CoinsInAndroid));
        EXPECT_EQ(scene.coins(), 1030);
    }
}

}  // namespace

// An order number is letters, digits, '-' and '_' (64 at most): a value that
// could hold a second number, or pass for one in the list, credits nothing
// and poisons nothing.
TEST(OrderOnceTest, AnOrderNumberThatIsNoNumberCreditsNothingAndPoisonsNoLaterOrder) {
    struct Case {
        const char* name;
        std::string order;
        bool credits;
    };
    // The lengths 64 and 65 test both sides of the limit, and the first value joins the two
    // numbers that are confirmed on their own below.
    const Case cases[] = {
        {"a line break holding a second number", "PCNL\nPCOTHER", false},
        {"a carriage return", "PC-1\r", false},
        {"a space", "PC 1", false},
        {"a quote", "PC\"1", false},
        {"65 characters", std::string(65, 'A'), false},
        {"64 characters", std::string(64, 'A'), true},
        {"the game server's form", "credit_card_AbC123", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        PurchaseScene scene;
        scene.AddIap();
        h.Step();
        engine::LogCapture quiet;
        scene.hub->OnChargeSucc(c.order, PackOf(IAP::kProductI4000CoinsInAndroid));
        EXPECT_EQ(scene.coins(), c.credits ? 1000 : 0);
        EXPECT_EQ(OrderBook::IsCredited(c.order), c.credits);
        // The later orders a split value would have named are still credited.
        scene.hub->OnChargeSucc("PCOTHER", PackOf(IAP::kProductI4000CoinsInAndroid));
        scene.hub->OnChargeSucc("PCNL", PackOf(IAP::kProductI4000CoinsInAndroid));
        // PCOTHER and PCNL must each add 1000 in every case, so a refused value ends at 2000 and
        // an accepted one at 3000.
        EXPECT_EQ(scene.coins(), (c.credits ? 1000 : 0) + 2000);
    }
}

// The credited numbers stay one value each whatever was stored before, and
// the list keeps the newest ones when it is full.
TEST(OrderOnceTest, TheCreditedListHoldsWholeNumbersAndKeepsTheNewest) {
    Harness h;
    PurchaseScene scene;
    scene.AddIap();
    h.Step();
    // A list written one number a line, with a value a split made.
    engine::PlayerPrefs::SetString(OrderBook::kOldCreditedKey, "PC-OLD\nPCNL\nbad value\n");
    // The old list still counts before anything has moved it. Its entry with a space is not a
    // valid number and is passed over.
    EXPECT_TRUE(OrderBook::IsCredited("PC-OLD"));
    EXPECT_FALSE(OrderBook::IsCredited("bad value"));
    const std::size_t kept = OrderBook::kCreditedKept;
    // This marks PC-0 up to PC-(kept + 2), three more than the list holds, so PC-0 to PC-2 must go
    // even without the older entries ahead of them.
    for (std::size_t i = 0; i < kept + 3; ++i) {
        engine::PrefsStore::Transaction tx(engine::PlayerPrefs::Store());
        OrderBook::MarkCredited("PC-" + std::to_string(i));
        ASSERT_TRUE(tx.Commit());
    }
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(OrderBook::kOldCreditedKey)) << "moved over";
    EXPECT_FALSE(OrderBook::IsCredited("PC-OLD")) << "the oldest went first";
    EXPECT_FALSE(OrderBook::IsCredited("PC-0"));
    EXPECT_TRUE(OrderBook::IsCredited("PC-" + std::to_string(kept + 2)));
    EXPECT_TRUE(OrderBook::IsCredited("PC-" + std::to_string(kept / 2)));
    const std::string stored = engine::PlayerPrefs::GetString(OrderBook::kCreditedKey);
    EXPECT_EQ(stored.find('\n'), std::string::npos);
    // An allowance of 16 characters for each kept number, enough for these short ones, so the
    // stored text can't grow with every order ever credited.
    EXPECT_LT(stored.size(), kept * 16);
}

// A credited order is found by either of its numbers: the game's own name
// and the server's, which a page or a later start may confirm it by.
TEST(OrderOnceTest, AnOrderCreditedByOneNumberIsCreditedByTheOther) {
    Harness h;
    PurchaseScene scene;
    scene.AddIap();
    h.Step();
    const auto pack = PackOf(IAP::kProductI4000CoinsInAndroid);
    ASSERT_TRUE(OrderBook::RecordPending("2027-1-3-17-123456-4242", pack));
    ASSERT_TRUE(OrderBook::RecordOrderNo("2027-1-3-17-123456-4242", "paypal_S1"));
    scene.hub->OnChargeSucc("paypal_S1", pack);
    // Crediting by the server's number also ends the pending record that tied the two names
    // together, so the game's own name must be remembered as credited too.
    scene.hub->OnChargeSucc("2027-1-3-17-123456-4242", pack);
    EXPECT_EQ(scene.coins(), 1000);
    EXPECT_TRUE(OrderBook::Pending().empty());
}

// A paid answer credits only when it is about the order asked: its number,
// the game's name for it, its currency and its amount.
TEST(OrderOnceTest, APaidAnswerIsCheckedAgainstTheOrderAsked) {
    Harness h;
    const auto pack = PackOf(IAP::kProductI4000CoinsInAndroid);  // $10
    ASSERT_TRUE(OrderBook::RecordPending("app-1", pack));
    // PaidAnswerProblem is handed only PC-1, so this record is what ties that number to app-1 and
    // lets an answer naming app-2 be refused.
    ASSERT_TRUE(OrderBook::RecordOrderNo("app-1", "PC-1"));
    struct Case {
        const char* name;
        std::string orderNo, appOrderId, amount, currency;
        bool about;
    };
    const Case cases[] = {
        {"the order asked", "PC-1", "app-1", "10", "USD", true},
        {"the amount written with decimals", "PC-1", "app-1", "10.00", "USD", true},
        {"another order", "PC-2", "app-1", "10", "USD", false},
        {"no order named", "", "app-1", "10", "USD", false},
        {"another app order", "PC-1", "app-2", "10", "USD", false},
        {"another amount", "PC-1", "app-1", "1", "USD", false},
        {"an amount that is no number", "PC-1", "app-1", "10abc", "USD", false},
        {"no amount", "PC-1", "app-1", "", "USD", false},
        {"another currency", "PC-1", "app-1", "10", "EUR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pipfold::NetWorkPayC::QueryOrderResponse::Data data;
        // Every answer says paid (3, as kPaid in PendingOrdersTest.cpp), so only the fields below
        // decide the result.
        data.status = 3;
        data.order_no = c.orderNo;
        data.app_order_id = c.appOrderId;
        data.amount = c.amount;
        data.currency = c.currency;
        // An empty text means the answer fits the order. The amount is compared as a number and
        // must be one throughout: 10.00 matches the pack's 10, while 10abc does not.
        EXPECT_EQ(OrderBook::PaidAnswerProblem("PC-1", pack, data).empty(), c.about)
            << OrderBook::PaidAnswerProblem("PC-1", pack, data);
    }
}
