/*
 * Checks how game events reach the one fixed listener and the subscriptions, which last as long as
 * their handles stay open. Callbacks append text to a list, and comparing the whole list shows
 * order, repeats and missing calls at once. The fixed listener is reached through a static
 * function and is emptied after each test, while subscriptions end with the local handles.
 */
#include "core/GameEvents.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pipfold {
namespace {

class GameEventsTest : public ::testing::Test {
  protected:
    // The fixed listener may hold a lambda that captured this fixture, which is gone when the next
    // test raises an event.
    void TearDown() override { GameEvents::listener() = {}; }

    // A subscriber that writes its name to the log on every score change.
    GameEvents::Subscription Named(const std::string& name) {
        GameEvents::Listener l;
        // The name is captured by copy, because the reference passed in may be dead by the time
        // the event is raised.
        l.onScoreChanged = [this, name] { log.push_back(name); };
        return GameEvents::Subscribe(std::move(l));
    }

    std::vector<std::string> log;
};

TEST_F(GameEventsTest, SubscribersRunInTheOrderTheySubscribedAfterTheFixedListener) {
    GameEvents::listener().onScoreChanged = [this] { log.push_back("fixed"); };
    auto a = Named("a");
    auto b = Named("b");
    auto c = Named("c");
    GameEvents::ScoreChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "a", "b", "c"}));
}

TEST_F(GameEventsTest, AClosedOrDroppedSubscriptionHearsNothingMore) {
    struct Case {
        const char* name;
        void (*end)(std::optional<GameEvents::Subscription>& s);
    };
    const Case cases[] = {
        {"closed", [](std::optional<GameEvents::Subscription>& s) { s->Close(); }},
        {"destroyed", [](std::optional<GameEvents::Subscription>& s) { s.reset(); }},
        {"replaced",
         [](std::optional<GameEvents::Subscription>& s) { *s = GameEvents::Subscription{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three cases share one fixture, so the lines of the case before have to go first.
        log.clear();
        auto keep = Named("keep");
        std::optional<GameEvents::Subscription> gone = Named("gone");
        c.end(gone);
        GameEvents::ScoreChanged();
        EXPECT_EQ(log, (std::vector<std::string>{"keep"}));
    }
}

TEST_F(GameEventsTest, AMovedSubscriptionStaysOpenOnce) {
    auto first = Named("a");
    GameEvents::Subscription moved = std::move(first);
    EXPECT_FALSE(first.open());
    EXPECT_TRUE(moved.open());
    GameEvents::ScoreChanged();
    // A single "a" shows that the move carried the subscription over and did not add a second one.
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(GameEventsTest, ASubscriberClosedDuringDeliveryIsSkippedAndANewOneWaits) {
    // Both are declared before the handle `a`, so they outlive it: the callback that `a` keeps
    // alive refers to them.
    GameEvents::Subscription later;
    GameEvents::Subscription added;
    GameEvents::Listener first;
    first.onScoreChanged = [&] {
        log.push_back("first");
        // On the second event `added` is already open, so the callback stops here and does not
        // subscribe again.
        if (added.open()) return;
        later.Close();
        added = Named("added");
    };
    auto a = GameEvents::Subscribe(std::move(first));
    later = Named("later");
    GameEvents::ScoreChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    GameEvents::ScoreChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST_F(GameEventsTest, EachEventReachesItsOwnCallbackWithItsArguments) {
    std::vector<std::string> heard;
    GameEvents::Listener l;
    l.onSound = [&](GameSound s) {
        heard.push_back("sound " + std::to_string(static_cast<int>(s)));
    };
    l.onGameRestarted = [&](bool p) { heard.push_back(p ? "restart paused" : "restart"); };
    l.onFinalScore = [&](int s) { heard.push_back("final " + std::to_string(s)); };
    // Both numbers go into the text in order, so swapped arguments would show: 2 and 30 must read
    // "row 2 30".
    l.onRowCleared = [&](int r, int g) {
        heard.push_back("row " + std::to_string(r) + " " + std::to_string(g));
    };
    l.onCoinsChanged = [&] { heard.push_back("coins"); };
    auto s = GameEvents::Subscribe(std::move(l));
    GameEvents::Play(GameSound::hammer);
    GameEvents::GameRestarted(true);
    GameEvents::FinalScore(41);
    GameEvents::RowCleared(2, 30);
    GameEvents::CoinsChanged();
    GameEvents::ScoreChanged();  // nobody listens: nothing happens
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "sound " + std::to_string(static_cast<int>(GameSound::hammer)),
                         "restart paused", "final 41", "row 2 30", "coins"}));
}

}  // namespace
}  // namespace pipfold
