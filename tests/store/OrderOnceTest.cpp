// A confirmed order credits once, across restarts and kills.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "PurchaseScene.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsStore.h"
#include "store/iap/OrderBook.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace {

using pipfold::OrderBook;
using pipfold::ScoreHandler;
using pipfold::CompleteProject::IAP;
using pipfold::test::Harness;
using pipfold::test::PackOf;
using pipfold::test::PurchaseScene;

// Only the data folder differs from the defaults, so a second harness built from the same TempDir
// reopens the store the first one wrote. The TempDir has to outlive both.
Harness::Options In(const pipfold::test::TempDir& dir) {
    Harness::Options o;
    o.dataDir = dir.path();
    return o;
}

TEST(OrderOnceTest, ConfirmationsCreditOncePerOrder) {
    struct Case {
        const char* name;
        std::vector<std::string>
            orders;  // one confirmation of the 1000-coin pack each; "" names none
        int coins;
    };
    // The coins column is 1000 for each distinct order number plus 1000 for each confirmation
    // without one. PC-1, PC-2, PC-1 names two distinct orders, so 2000.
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
        // The IAP registers on its first frame, so this step has to come before the first
        // confirmation.
        h.Step();
        engine::LogCapture capture;
        for (const std::string& order : c.orders) {
            const auto pack = PackOf(IAP::kProductI4000CoinsInAndroid);
            // A confirmation without an order number goes through the overload that takes only the
            // pack. Nothing marks it as a repeat, so two of them pay twice.
            if (order.empty()) {
                scene.hub->OnChargeSucc(pack);
            } else {
                scene.hub->OnChargeSucc(order, pack);
            }
        }
        EXPECT_EQ(scene.coins(), c.coins);
        // The saved balance and the one held by the score keeper have to agree, so both are
        // compared with the same figure.
        EXPECT_EQ(scene.score->specialPoints, c.coins);
        int refused = 0;
        for (const auto& line : capture.lines())
            refused += line.text.find("was credited before") != std::string::npos;
        // coins / 1000 is the number of credits made, and the rest of the confirmations must each
        // have logged a refusal. Three confirmations and 2000 coins leave 3 - 2 = 1 refusal.
        EXPECT_EQ(refused, static_cast<int>(c.orders.size()) - c.coins / 1000)
            << "every refused confirmation says why";
    }
}

TEST(OrderOnceTest, ACreditedOrderStaysCreditedAfterARestart) {
    pipfold::test::TempDir dir;
    {
        // The block ends this harness before the next one opens the same folder, so whatever the
        // second scene finds can only have come from disk.
        Harness h(In(dir));
        PurchaseScene scene;
        scene.AddIap();
        h.Step();
        scene.hub->OnChargeSucc("PC-9", PackOf(IAP::kProductIDoubleCoinsInAndroid));
        scene.hub->OnChargeSucc("PC-10", PackOf(IAP::kProductI20000CoinsInAndroid));
    }
    Harness h(In(dir));
    PurchaseScene scene;
    scene.AddIap();
    h.Step();
    // The 20000 pack is worth 2000 coins, and the double-coins product sets its state without
    // adding any. The new score keeper must have loaded both values from the store.
    EXPECT_EQ(scene.score->specialPoints, 2000);
    EXPECT_EQ(scene.score->doublCoinsState, "true");
    scene.hub->OnChargeSucc("PC-10", PackOf(IAP::kProductI20000CoinsInAndroid));
    EXPECT_EQ(scene.coins(), 2000);
    // The same pack under a new order number is paid, 2000 + 2000 = 4000, which shows that the
    // refusal above goes by order and not by product.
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
    // BEGIN IMMEDIATE takes SQLite's write lock at once, from a second connection to the same
    // file. While it is held, the store's own write for the credit fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogCapture quiet;
        scene.hub->OnChargeSucc("PC-7", PackOf(IAP::kProductI4000CoinsInAndroid));
    }
    // Ending the transaction gives the write lock back. Without this the second confirmation below
    // would fail like the first.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(scene.score->specialPoints, 0) << "the balance shown is the one saved";
    EXPECT_EQ(scene.coins(), 0);
    // If the order were recorded although its coins were not saved, the next confirmation would be
    // refused as a repeat and the player would lose the coins.
    EXPECT_FALSE(OrderBook::IsCredited("PC-7"));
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
    // The balance starts at 30 and the pack adds 1000, so the only states allowed after a kill are
    // 30 with no record, or 1030 with one.
    const Case cases[] = {
        {"killed inside the transaction", true, 30, false},
        {"killed right after it", false, 1030, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pipfold::test::TempDir dir;
        {
            // The block ends this harness before the fork, because an open SQLite connection must
            // not be carried into a child process.
            Harness h(In(dir));
            engine::PlayerPrefs::SetInt(ScoreHandler::SPECIALPOINTS_KEY, 30);
            // The order is pending with its number before the kill, so the test can also see
            // whether its pending entry goes in the same commit as the credit.
            OrderBook::RecordPending("app-5", PackOf(IAP::kProductI4000CoinsInAndroid));
            ASSERT_TRUE(OrderBook::RecordOrderNo("app-5", "PC-5"));
        }
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            engine::Log::SetEchoToStderr(false);
            Harness h(In(dir));
            PurchaseScene scene;
            scene.AddIap();
            h.Step();
            // The hook kills the process after the credit's writes but before they are committed,
            // and SQLite drops the unfinished transaction at the next open. It is installed after
            // the first step, so a commit made during start-up cannot set it off.
            if (c.killBeforeCommit)
                engine::PlayerPrefs::Store().SetBeforeCommit([] { raise(SIGKILL); });
            scene.hub->OnChargeSucc("PC-5", PackOf(IAP::kProductI4000CoinsInAndroid));
            // SIGKILL runs no destructors, so the parent finds only what had reached the store by
            // the time the call above returned.
            raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Both cases must end by a signal. A child that left with an exit code did not get as far
        // as its kill.
        ASSERT_TRUE(WIFSIGNALED(status));

        Harness h(In(dir));
        // Read before a scene exists, so no game object has had a chance to change the values left
        // by the killed process.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ScoreHandler::SPECIALPOINTS_KEY), c.coinsAfter);
        EXPECT_EQ(OrderBook::IsCredited("PC-5"), c.credited);
        EXPECT_EQ(OrderBook::Pending().size(), c.credited ? 0u : 1u)
            << "a credited order is no longer pending, in the same commit";
        // Confirmed again after the restart: exactly one credit in the end.
        PurchaseScene scene;
        scene.AddIap();
        h.Step();
        scene.hub->OnChargeSucc("PC-5", PackOf(IAP::kProductI4000CoinsInAndroid));
        // Both cases meet at 1030: the uncommitted credit is made now, 30 + 1000, and the
        // committed one is refused.
        EXPECT_EQ(scene.coins(), 1030);
    }
}

}  // namespace
