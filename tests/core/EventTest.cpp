/*
 * Checks how events deliver to their subscribers: in what order, for how long, and what happens
 * when the set of subscribers changes during a delivery. The tests on the fixture raise a shared
 * event and compare the names its subscribers wrote to a shared log. A subscription object stands
 * for the right to hear the event, so the tests close, drop, move and join such objects and raise
 * the event again. The last test does the same with the game's own event groups and their
 * arguments.
 */
#include "core/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/BoardEvents.h"
#include "core/FlowEvents.h"
#include "core/ProgressEvents.h"
#include "core/SoundEvents.h"

namespace pipfold {
namespace {

class EventTest : public ::testing::Test {
  protected:
    // A subscriber that writes its name to the log each time the event comes.
    Subscription Named(const std::string& name) {
        // The returned object keeps the subscription open, so callers must store it even when they
        // never use the variable again.
        return changed.Subscribe([this, name] { log.push_back(name); });
    }

    Event<> changed;
    std::vector<std::string> log;
};

TEST_F(EventTest, SubscribersRunInTheOrderTheySubscribedAfterTheFirstHandler) {
    auto a = Named("a");
    // Set after "a" has subscribed, yet it runs before it: the first handler has a slot of its own
    // outside the order. Assigning an empty handler clears that slot and leaves the subscribers as
    // they were.
    changed.first() = [this] { log.push_back("first"); };
    auto b = Named("b");
    auto c = Named("c");
    changed();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "a", "b", "c"}));
    changed.first() = {};
    log.clear();
    changed();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(EventTest, AClosedOrDroppedSubscriptionHearsNothingMore) {
    struct Case {
        const char* name;
        // Takes the optional itself, so that a case can close the subscription, destroy it or
        // assign over it.
        void (*end)(std::optional<Subscription>& s);
    };
    const Case cases[] = {
        {"closed", [](std::optional<Subscription>& s) { s->Close(); }},
        {"destroyed", [](std::optional<Subscription>& s) { s.reset(); }},
        {"replaced", [](std::optional<Subscription>& s) { *s = Subscription{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Both subscriptions end with each pass of the loop, so the next case starts with no
        // subscribers and only the log needs clearing.
        auto keep = Named("keep");
        std::optional<Subscription> gone = Named("gone");
        c.end(gone);
        changed();
        EXPECT_EQ(log, (std::vector<std::string>{"keep"}));
    }
}

TEST_F(EventTest, AMovedSubscriptionStaysOpenOnce) {
    auto first = Named("a");
    Subscription moved = std::move(first);
    EXPECT_FALSE(first.open());  // NOLINT: a moved-from subscription reads closed
    EXPECT_TRUE(moved.open());
    changed();
    // A single "a" rules out both mistakes: a move that closes the subscription and one that
    // leaves it open twice.
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(EventTest, ASubscriberClosedDuringDeliveryIsSkippedAndANewOneWaits) {
    Subscription later;
    Subscription added;
    // In the first round this closes `later`, which is next in line, and opens `added`. Neither
    // may be heard in that round, so the log holds "first" alone. In the second round `added` is
    // open, the handler returns early, and the log is "first", "added".
    auto a = changed.Subscribe([&] {
        log.push_back("first");
        if (added.open()) return;
        later.Close();
        added = Named("added");
    });
    later = Named("later");
    changed();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    changed();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventTest, OneSubscriptionOverSeveralEventsClosesThemAll) {
    Event<int> other;
    Subscription both = Subscription::Of(
        Named("changed"), other.Subscribe([this](int v) { log.push_back(std::to_string(v)); }));
    changed();
    other(7);
    EXPECT_EQ(log, (std::vector<std::string>{"changed", "7"}));
    // One close must end both parts, which is why both events are raised again and the log stays
    // the same.
    both.Close();
    EXPECT_FALSE(both.open());
    changed();
    other(8);
    EXPECT_EQ(log, (std::vector<std::string>{"changed", "7"}));
}

// The game's own events: each reaches the handlers of that event only, with
// its arguments.
TEST(GameEventGroupsTest, EachEventReachesItsOwnHandlersWithItsArguments) {
    std::vector<std::string> heard;
    // These events belong to the whole program, so the subscription must end with the test.
    // Declared after `heard`, it is destroyed before the list its handlers write to.
    Subscription s =
        Subscription::Of(SoundEvents::Play.Subscribe([&](GameSound sound) {
            heard.push_back("sound " + std::to_string(static_cast<int>(sound)));
        }),
                         FlowEvents::GameRestarted.Subscribe(
                             [&](bool p) { heard.push_back(p ? "restart paused" : "restart"); }),
                         FlowEvents::FinalScore.Subscribe(
                             [&](int score) { heard.push_back("final " + std::to_string(score)); }),
                         BoardEvents::RowCleared.Subscribe([&](int r, int g) {
                             heard.push_back("row " + std::to_string(r) + " " + std::to_string(g));
                         }),
                         ProgressEvents::CoinsChanged.Subscribe([&] { heard.push_back("coins"); }));
    SoundEvents::Play(GameSound::hammer);
    FlowEvents::GameRestarted(true);
    FlowEvents::FinalScore(41);
    BoardEvents::RowCleared(2, 30);
    ProgressEvents::CoinsChanged();
    ProgressEvents::ScoreChanged();  // nobody listens: nothing happens
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "sound " + std::to_string(static_cast<int>(GameSound::hammer)),
                         "restart paused", "final 41", "row 2 30", "coins"}));
}

}  // namespace
}  // namespace pipfold
