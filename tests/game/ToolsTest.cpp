/*
 * Plays the trash, hammer and bomb through simulated taps and drags, then checks coins, prices,
 * board rows and stored flags. The base fixture opens a game with 200 coins and counts requests
 * for the store; the bomb fixture builds on it and earns a charge with a merge. A tool's first
 * press opens its tutorial page instead of working, so tests that need the tool at once set its
 * first-use flag beforehand. The tutorial shown at the start has to be closed before the tools are
 * used.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameFixture.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/PrefsStore.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Text.h"
#include "board/progress/ScoreHandler.h"
#include "core/BoardEvents.h"
#include "core/ProgressEvents.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/ExplodeSkill.h"
#include "play/GameManager.h"
#include "play/Merger.h"
#include "scenes/UiKit.h"
#include "support/SceneReach.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/SoundsManager.h"
#include "ui/screens/TutorialGUI.h"

namespace pipfold::test {
namespace {

using engine::Vector3;

class ToolsTest : public GameFixture {
  protected:
    void SetUp() override {
        Open();
        storeOpened = 0;
        InGameGUI::openStore = [this] { ++storeOpened; };
        SetCoins(200);
    }
    void TearDown() override {
        // The hook is static and its lambda holds this fixture, so it is cleared before the
        // fixture is destroyed.
        InGameGUI::openStore = nullptr;
        GameFixture::TearDown();
    }
    static void SetCoins(int coins) {
        // The call below adds to the balance, so it starts from zero: SetCoins(19) after SetUp
        // gives 19, not 219.
        SceneScore()->specialPoints = 0;
        SceneScore()->increaseSpecialPoints(coins);
    }
    // The count keeps growing over the scene's life, so callers take a reading before the action
    // and compare the difference.
    static int Wrong() { return SceneSounds()->wrongDrop->playCount(); }
    // Pages are numbered 1 to 4, so page 3 reads pages[2], which is pager3. The tutorial object is
    // checked too, because a page's own flag can stay set while its parent is hidden.
    static bool PageShown(int page) {
        TutorialGUI* t = TutorialGUI::instance;
        engine::Ref<engine::GameObject> pages[] = {t->pager1, t->pager2, t->pager3, t->pager4};
        return t->gameObject()->activeSelf() && pages[page - 1]->activeSelf();
    }
    // Also closes a tool's help page in the middle of a test, not just the tutorial that is open
    // at the start.
    void CloseTutorial() {
        h().PressKey(engine::KeyCode::Space);
        ASSERT_FALSE(TutorialGUI::instance->gameObject()->activeSelf());
    }
    int storeOpened = 0;
};

TEST_F(ToolsTest, TrashShowsItsPageFirstThenChargesAndRisesByTwentyFive) {
    CloseTutorial();
    // The reference turns false once its die is destroyed, so it can tell later whether the piece
    // survived the press.
    engine::Ref<Dice> before = ScenePiece()->dices.front();
    TapUi("TrashButton");
    EXPECT_TRUE(PageShown(2));
    EXPECT_EQ(engine::PlayerPrefs::GetString("fristUseDustbin"), "true");
    EXPECT_EQ(SceneScore()->specialPoints, 200);
    EXPECT_TRUE(before);
    // The tip goes away on this press even though nothing was charged.
    EXPECT_FALSE(h().Find("TrashTip")->activeSelf());
    CloseTutorial();

    // Two dice in hand make the replacement visible: the size of 1 checked below differs from the
    // piece that was thrown away.
    SetPiece({1, 3});
    TapUi("TrashButton");
    h().Step();
    // The first paid use costs the starting price of 20, so 200 becomes 180; the price then rises
    // by 25 to 45, on the label as well as in the game.
    EXPECT_EQ(SceneScore()->specialPoints, 180);
    ASSERT_EQ(ScenePiece()->dices.size(), 1u);
    EXPECT_EQ(InGameGUI::instance->trashPrice->text, "45");
    EXPECT_EQ(SceneGame()->trashPrice, 45);
    // Spending is stored at once.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SPECIALPOINTS"), 180);
}

TEST_F(ToolsTest, TrashWithoutEnoughCoinsOpensTheStore) {
    SceneScore()->SaveUseDustbinState();
    CloseTutorial();
    // One coin below the starting price of 20, the largest balance that must still be refused.
    SetCoins(19);
    engine::Ref<Dice> before = ScenePiece()->dices.front();
    int wrong = Wrong();
    TapUi("TrashButton");
    EXPECT_EQ(storeOpened, 1);
    EXPECT_EQ(Wrong() - wrong, 1);
    EXPECT_EQ(SceneScore()->specialPoints, 19);
    EXPECT_TRUE(before);
}

TEST_F(ToolsTest, HammerNeedsDiceAndShowsItsPageOnFirstUse) {
    CloseTutorial();
    // On an empty board the press gives just the wrong sound. The page stays closed too, so this
    // press does not use up the first-use help.
    int wrong = Wrong();
    TapUi("HammerButton");
    EXPECT_EQ(Wrong() - wrong, 1);
    EXPECT_FALSE(InGameGUI::instance->useHammer);
    EXPECT_FALSE(TutorialGUI::instance->gameObject()->activeSelf());

    // One die is enough to get past the empty-board check. This first press is spent on the page:
    // the hammer stays unarmed and no coins go.
    SetBoard({"3 0 0 0 0"});
    TapUi("HammerButton");
    EXPECT_TRUE(PageShown(4));
    EXPECT_FALSE(InGameGUI::instance->useHammer);
    EXPECT_EQ(engine::PlayerPrefs::GetString("fristUseShovel"), "true");
    EXPECT_EQ(SceneScore()->specialPoints, 200);
}

TEST_F(ToolsTest, ArmedHammerRemovesTheTappedDieForItsPrice) {
    SceneScore()->SaveFristUseShovel();
    CloseTutorial();
    SetBoard({"3 4 0 0 0"});
    // Held from before the hit; it must read false afterwards, which shows the die object itself
    // is gone and not just its place in the row.
    engine::Ref<Dice> target = Tile(0, 0)->placedDice;
    TapUi("HammerButton");
    ASSERT_TRUE(InGameGUI::instance->useHammer);
    // Arming pauses the game and dims the screen. Both have to be undone when the hammer ends, as
    // checked after the hit.
    EXPECT_TRUE(SceneGame()->gamePaused);
    EXPECT_TRUE(h().Find("UIMask")->activeSelf());
    Vector3 at = h().WorldToScreen(Tile(0, 0)->transform()->position());
    h().TapScreen(at.x, at.y);
    h().Step();
    EXPECT_FALSE(target);
    EXPECT_EQ(Row(0), "0 4 0 0 0");
    // Coins go from 200 to 180 and the price from 20 to 45. The charge falls on the hit, not on
    // arming, which the miss below confirms.
    EXPECT_EQ(SceneScore()->specialPoints, 180);
    EXPECT_EQ(SceneGame()->HammerPrice, 45);
    EXPECT_FALSE(InGameGUI::instance->useHammer);
    EXPECT_FALSE(SceneGame()->gamePaused);
    EXPECT_FALSE(h().Find("UIMask")->activeSelf());

    // A tap beside the dice costs nothing and disarms.
    TapUi("HammerButton");
    ASSERT_TRUE(InGameGUI::instance->useHammer);
    // SetBoard filled row 0 only, so this tile is empty and the tap counts as a miss.
    at = h().WorldToScreen(Tile(3, 3)->transform()->position());
    h().TapScreen(at.x, at.y);
    EXPECT_FALSE(InGameGUI::instance->useHammer);
    EXPECT_EQ(SceneScore()->specialPoints, 180);
    EXPECT_EQ(SceneGame()->HammerPrice, 45);
    EXPECT_EQ(Row(0), "0 4 0 0 0");

    // A restart sets the prices back.
    SceneGame()->RestartGame(false);
    EXPECT_EQ(SceneGame()->HammerPrice, 20);
    EXPECT_EQ(SceneGame()->trashPrice, 20);
}

TEST_F(ToolsTest, WithoutNetworkPricesRiseByThirty) {
    network_->reachable = false;
    // SetUp has already opened one game, so its queries are in this count and only those of the
    // Open below are measured.
    const int asked = network_->queries;
    Open();
    EXPECT_EQ(SceneGame()->trashPriceAdd, 30);
    // Asked once, when the controller is created: a network coming back later changes nothing.
    EXPECT_EQ(network_->queries, asked + 1);
    network_->reachable = true;
    h().Step(2);
    EXPECT_EQ(SceneGame()->trashPriceAdd, 30);
    // The second Open came after SetUp gave out its coins, so the balance is set again to a known
    // value for the sums below.
    SetCoins(200);
    SceneScore()->SaveFristUseShovel();
    SceneScore()->SaveUseDustbinState();
    CloseTutorial();
    SetBoard({"3 0 0 0 0"});
    TapUi("HammerButton");
    Vector3 at = h().WorldToScreen(Tile(0, 0)->transform()->position());
    h().TapScreen(at.x, at.y);
    // The first use still costs 20; it is the rise that differs, 20 + 30 = 50. The trash keeps a
    // price of its own and goes through the same step.
    EXPECT_EQ(SceneGame()->HammerPrice, 50);
    TapUi("TrashButton");
    EXPECT_EQ(SceneGame()->trashPrice, 50);
    // Every further use rises by thirty again: 200 − 20 − 20 − 50 coins left.
    SetBoard({"0 5 0 0 0"});
    // This use costs 50 and moves the price on to 80, leaving 200 − 20 − 20 − 50 = 110 coins.
    TapUi("HammerButton");
    at = h().WorldToScreen(Tile(0, 1)->transform()->position());
    h().TapScreen(at.x, at.y);
    EXPECT_EQ(Row(0), "0 0 0 0 0");
    EXPECT_EQ(SceneGame()->HammerPrice, 80);
    EXPECT_EQ(SceneScore()->specialPoints, 110);
}

// The trash tip lives on the HUD, above the hammer's dimming layer: it goes
// while the hammer is armed and comes back however the hammer ends.
TEST_F(ToolsTest, TheTrashTipStepsAsideWhileTheHammerIsArmed) {
    SceneScore()->SaveFristUseShovel();
    CloseTutorial();
    const struct {
        // The first tap lands on the only die, the second on an empty tile, so both ways for the
        // hammer to end are covered.
        const char* name;
        int row, col;
    } taps[] = {{"hit", 0, 0}, {"miss", 3, 3}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.name);
        // Set in each round, since the hit removes the die and the hammer cannot be armed on an
        // empty board.
        SetBoard({"3 0 0 0 0"});
        engine::GameObject* tip = InGameGUI::instance->tip.get();
        ASSERT_NE(tip, nullptr);
        // Shown by hand, so that hiding and coming back are both real changes in each round.
        tip->SetActive(true);
        TapUi("HammerButton");
        ASSERT_TRUE(InGameGUI::instance->useHammer);
        EXPECT_TRUE(h().Find("UIMask")->activeSelf());
        EXPECT_FALSE(tip->activeSelf()) << "shown above the dimming";
        Vector3 at = h().WorldToScreen(Tile(t.row, t.col)->transform()->position());
        h().TapScreen(at.x, at.y);
        h().Step();
        EXPECT_FALSE(InGameGUI::instance->useHammer);
        EXPECT_TRUE(tip->activeSelf());
    }
}

class BombTest : public ToolsTest {
  protected:
    // Earns one charge the real way: three 7s.
    void EarnBomb() {
        CloseTutorial();
        SetBoard({"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 7 7"});
        SetPiece({7});
        // Dropping the 7 beside the two at columns 3 and 4 completes the group of three.
        DragPieceToTile(4, 2);
        ASSERT_TRUE(Settle());
        // Time has to pass after the board settles before the charge is checked; a drag needs both
        // a charge and canDragSkill.
        h().StepSeconds(1.6);
        ASSERT_EQ(SceneGame()->skillCount, 1);
        ASSERT_TRUE(SceneGame()->canDragSkill);
    }
};

// The bomb's page opens on the first press, before any drag: the bomb does
// not go off under it, and the press that closes it does not drag it either.
// The next drag clears the nearest row.
TEST_F(BombTest, FirstPressShowsItsPageAndOnlyADragAfterItClearsTheNearestRow) {
    EarnBomb();
    // Replaces what the merge left behind. Row 1 adds up to 2 + 0 + 5 + 7 + 1 = 15, the score
    // expected when it is cleared.
    SetBoard({"0 0 0 0 0", "2 0 5 7 1"});
    // Read after EarnBomb, because the merge scores too.
    int before = SceneScore()->score;
    ExplodeSkill* s = ExplodeSkill::instance;
    const Vector3 home = s->transform()->position();
    const Vector3 grab = h().WorldToScreen(home);
    h().PressScreen(grab.x, grab.y);
    EXPECT_TRUE(PageShown(3)) << "on the press";
    EXPECT_EQ(engine::PlayerPrefs::GetString("first_use_explode"), "true");
    // The same finger goes on over a row and lets go: the page stays, no bomb.
    const Vector3 row = h().WorldToScreen(Tile(1, 2)->transform()->position());
    // Moves in ten equal parts from the grab point: i = 5 is halfway and i = 10 is exactly the
    // row, where the finger is then released.
    for (int i = 1; i <= 10; ++i) {
        h().MoveScreen(grab.x + (row.x - grab.x) * i / 10, grab.y + (row.y - grab.y) * i / 10);
    }
    h().ReleaseScreen(row.x, row.y);
    h().Step(2);
    EXPECT_TRUE(PageShown(3));
    EXPECT_EQ(Row(1), "2 0 5 7 1");
    EXPECT_EQ(SceneGame()->skillCount, 1);
    EXPECT_EQ(s->transform()->position(), home) << "the bomb never left its place";

    // A drag that starts by closing the page only closes it.
    DragBombTo(Tile(1, 2)->transform()->position() + Vector3(0, 0.3f, 0));
    h().Step(2);
    EXPECT_FALSE(PageShown(3));
    EXPECT_EQ(Row(1), "2 0 5 7 1");
    EXPECT_EQ(SceneGame()->skillCount, 1);

    // The target lies 0.3 above the centre of row 1, so the bomb has to pick the nearest row
    // rather than need an exact hit.
    DragBombTo(Tile(1, 2)->transform()->position() + Vector3(0, 0.3f, 0));
    EXPECT_EQ(Row(1), "0 0 0 0 0");
    EXPECT_EQ(SceneScore()->score - before, 15);
    EXPECT_EQ(SceneGame()->skillCount, 0);
    h().Step(2);
    EXPECT_FALSE(h().Find("Skill")->activeSelf());
}

// Like a merge, a cleared row takes its dice's score to disk in one commit.
TEST_F(BombTest, ARowsScoreReachesTheDiskInOneCommit) {
    // With the page marked as seen, the first drag in this test clears the row instead of opening
    // the page.
    SceneScore()->SaveFristExplodeSkillState();
    EarnBomb();
    SetBoard({"0 0 0 0 0", "2 0 5 7 1"});
    engine::PrefsStore& store = engine::PlayerPrefs::Store();
    // The end of the test reads the file, so the store must really be backed by one.
    ASSERT_TRUE(store.persistent());
    long before = -1;
    long commits = -1;
    ProgressEvents::ScoreChanged.first() = [&] {
        // Only the first score change sets the baseline, with -1 meaning not set yet. If the count
        // is 40 then and 41 when the row is cleared, commits becomes 1, however many dice scored
        // in between.
        if (before < 0) before = store.commits();
    };
    BoardEvents::RowCleared.first() = [&](int, int) { commits = store.commits() - before; };
    DragBombTo(Tile(1, 2)->transform()->position());
    EXPECT_EQ(Row(1), "0 0 0 0 0");
    EXPECT_EQ(commits, 1);
    // A second store opened on the same path reads what reached the disk, not the values the
    // running store holds in memory.
    engine::PrefsStore file(store.path());
    EXPECT_EQ(file.GetInt(ScoreHandler::LIFETIMESCORE_KEY), SceneScore()->lifetimeScore);
}

TEST_F(BombTest, ReleaseOutsideTheBoardCancels) {
    SceneScore()->SaveFristExplodeSkillState();
    EarnBomb();
    SetBoard({"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "1 2 1 2 1"});
    ExplodeSkill* s = ExplodeSkill::instance;
    // The edge of the board area is x = 3: on it, nothing happens.
    DragBombTo({3.0f, Tile(4, 4)->transform()->position().y, 0});
    EXPECT_EQ(Row(4), "1 2 1 2 1");
    EXPECT_EQ(SceneGame()->skillCount, 1);
    h().StepSeconds(0.5);
    EXPECT_TRUE(InGameGUI::instance->hammerText->enabled());
    (void)s;
    // Just inside the edge, and with the same charge: the cancelled drag must not have used it up.
    DragBombTo({2.9f, Tile(4, 4)->transform()->position().y, 0});
    EXPECT_EQ(Row(4), "0 0 0 0 0");
    EXPECT_EQ(SceneGame()->skillCount, 0);
}

// Whatever a tool dims around the board comes back in the colours it had,
// also after a restart.
TEST_F(BombTest, ToolsLeaveTheHudInItsOwnColours) {
    SceneScore()->SaveFristUseShovel();
    SceneScore()->SaveFristExplodeSkillState();
    auto* top = h().Find("TopBackground")->GetComponent<engine::SpriteRenderer>();
    auto* trash = h().Find("HUDCanvas/HUD/TrashButton/Dustbin")->GetComponent<engine::Image>();
    auto* hammer = h().Find("HUDCanvas/HUD/HammerButton/Shovel")->GetComponent<engine::Image>();
    const engine::Color topColour = engine::Color::white();  // over a picture in its colour
    // Both icon colours are read before any tool has been used, so they are the HUD's own.
    const engine::Color trashColour = trash->color;
    const engine::Color hammerColour = hammer->color;
    EarnBomb();

    struct Case {
        const char* name;
        std::function<void()> use;
    };
    // The cases run in this order on one scene without reopening it, so a tint left by one would
    // show in the next. The single charge from EarnBomb is spent by the bomb case.
    const Case cases[] = {
        {"hammer hit",
         [&] {
             SetBoard({"3 0 0 0 0"});
             TapUi("HammerButton");
             Vector3 at = h().WorldToScreen(Tile(0, 0)->transform()->position());
             h().TapScreen(at.x, at.y);
         }},
        {"hammer miss",
         [&] {
             SetBoard({"3 0 0 0 0"});
             TapUi("HammerButton");
             Vector3 at = h().WorldToScreen(Tile(3, 3)->transform()->position());
             h().TapScreen(at.x, at.y);
         }},
        {"bomb", [&] { DragBombTo(Tile(1, 2)->transform()->position()); }},
        {"restart", [&] { SceneGame()->RestartGame(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.use();
        // Long enough for a tool's effects to end before the colours are compared.
        h().StepSeconds(2.5);
        // The banner pulses a little darker and back, never lighter.
        const float got[] = {top->color.r, top->color.g, top->color.b};
        const float own[] = {topColour.r, topColour.g, topColour.b};
        for (int i = 0; i < 3; ++i) {
            // For a white channel of 1.0 this accepts 0.8 to 1.001: room for the pulse and for
            // rounding, but not for a dimmed banner.
            EXPECT_LE(got[i], own[i] + 1e-3f) << "channel " << i;
            EXPECT_GE(got[i], own[i] * 0.8f) << "channel " << i;
        }
        // The icons do not pulse, so their colours must match exactly.
        EXPECT_EQ(trash->color, trashColour);
        EXPECT_EQ(hammer->color, hammerColour);
    }
}

}  // namespace
}  // namespace pipfold::test
