#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "GameFixture.h"
#include "base/engine/GameObject.h"
#include "base/engine/Time.h"
#include "base/engine/audio/AudioSource.h"
#include "board/progress/ScoreHandler.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/ExplodeSkill.h"
#include "play/GameManager.h"
#include "support/SceneReach.h"
#include "ui/screens/GameOverGUI.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/ShareGUI.h"
#include "ui/screens/SoundsManager.h"

namespace pipfold::test {
namespace {

using engine::Vector3;

class RaceTest : public GameFixture {
  public:
    void SetUp() override {
        Open();
        InGameGUI::openStore = [] {};
        ScoreHandler* sh = SceneScore();
        sh->increaseSpecialPoints(1000);
        sh->SaveFristUseShovel();
        sh->SaveUseDustbinState();
        sh->SaveFristExplodeSkillState();
        h().PressKey(engine::KeyCode::Space);  // closes the first-game tutorial
    }
    void TearDown() override {
        InGameGUI::openStore = nullptr;
        GameFixture::TearDown();
    }

    // A 1 dropped in the middle chains four merges there (1 to 5), each
    // pulling two dice along a line: well over a second of sliding.
    void DropIntoChain() {
        SetBoard({"0 0 2 0 0", "0 0 2 0 0", "1 1 0 4 4", "0 0 3 0 0", "0 0 3 0 0"});
        SetPiece({1});
        DragPieceToTile(2, 2);
    }
    void TapWorld(Vector3 at) {
        Vector3 s = h().WorldToScreen(at);
        h().TapScreen(s.x, s.y);
    }
    // Where a die of the merging group is: one in flight if there is one.
    static Vector3 SlidingDie() {
        GridTile* waiting = nullptr;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                GridTile* t = Tile(r, c);
                if (!t->tileToFollow || !t->placedDice) continue;
                Vector3 die = t->placedDice->transform()->position();
                if (die.xy() != t->transform()->position().xy()) return die;
                if (!waiting) waiting = t;
            }
        }
        return (waiting ? waiting : Tile(2, 2))->transform()->position();
    }
    // Steps until a new piece waits, checking the board on every frame.
    void SettleChecked() {
        for (int f = 0; f < 900; ++f) {
            ASSERT_TRUE(BoardConsistent()) << "frame " << f << " of settling";
            if (Settle(1)) break;
        }
        ASSERT_TRUE(BoardConsistent());
        ASSERT_TRUE(PieceFresh());
    }
};

struct Race {
    const char* name;
    std::function<void(RaceTest&)> prepare;  // before the drop
    std::function<void(RaceTest&)> act;      // while the merges run
    bool restarts;
};

const Race kRaces[] = {
    {"HammerOnTheRootDie", nullptr,
     [](RaceTest& t) {
         t.TapUi("HammerButton");
         t.TapWorld(GameFixture::Tile(2, 2)->transform()->position());
     },
     false},
    {"HammerOnASlidingDie", nullptr,
     [](RaceTest& t) {
         t.TapUi("HammerButton");
         t.TapWorld(RaceTest::SlidingDie());
     },
     false},
    {"BombOverTheMergingRow",
     [](RaceTest& t) {
         SceneGame()->skillCount = 1;
         SceneGame()->canDragSkill = true;
         t.h().Step(2);
     },
     [](RaceTest& t) { t.DragBombTo(GameFixture::Tile(2, 2)->transform()->position()); }, false},
    {"Trash", nullptr, [](RaceTest& t) { t.TapUi("TrashButton"); }, false},
    {"RestartFromPause", nullptr,
     [](RaceTest& t) {
         t.TapUi("PauseButton");
         t.h().StepSeconds(0.4);  // the panel pops in
         t.TapUi("ScreensCanvas/Pause/PausePanel/Restart");
     },
     true},
    {"RestartFromTheResultsPanel", nullptr,
     [](RaceTest& t) {
         t.h().FindComponent<ShareGUI>("ShareGUI")->Activete();
         t.h().Step();
         t.TapUi("ScreensCanvas/ShareGUI/Restart");
     },
     true},
    {"RestartFromTheScreenshotResultsPanel", nullptr,
     [](RaceTest& t) {
         t.h().FindComponent<GameOverGUI>("GameOverGUI")->Activate();
         t.h().Step();
         t.TapUi("ScreensCanvas/GameOverGUI/Restart");
     },
     true},
};

// Frames stepped between the release of the piece and the race. The last
// one puts the race's last frame on the frame the drop's merges end, the
// one frame before the next piece is dealt.
constexpr int kAsTheMergesEnd = -1;
const int kOffsets[] = {0, 1, 2, 5, 10, 20, 40, kAsTheMergesEnd};

std::string OffsetName(int offset) {
    return offset == kAsTheMergesEnd ? "AsTheMergesEnd"
                                     : "After" + std::to_string(offset) + "Frames";
}

class RaceDuringMerge : public RaceTest,
                        public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(RaceDuringMerge, LeavesNoGhostTileAndAFreshPiece) {
    const Race& race = kRaces[std::get<0>(GetParam())];
    int offset = kOffsets[std::get<1>(GetParam())];
    if (offset == kAsTheMergesEnd) {
        // A dry run on a scene of its own measures the merges and the race.
        if (race.prepare) race.prepare(*this);
        DropIntoChain();
        int merging = 0;
        for (; ScenePiece()->isDropping && merging < 900; ++merging) h().Step();
        ASSERT_TRUE(Settle());
        const int start = engine::Time::frameCount();
        race.act(*this);
        offset = merging - (engine::Time::frameCount() - start);
        ASSERT_GE(offset, 0);
        RaceTest::SetUp();
    }
    if (race.prepare) race.prepare(*this);
    DropIntoChain();
    ASSERT_TRUE(ScenePiece()->isDropping);
    for (int f = 0; f < offset; ++f) {
        h().Step();
        ASSERT_TRUE(BoardConsistent());
    }
    race.act(*this);
    ASSERT_TRUE(BoardConsistent()) << "right after the race";
    ASSERT_NO_FATAL_FAILURE(SettleChecked());
    if (race.restarts) {
        EXPECT_EQ(SceneScore()->score, 0);
        for (int r = 0; r < 5; ++r) EXPECT_EQ(Row(r), "0 0 0 0 0") << "row " << r;
    }
    // Play on: nothing left over from the interrupted drop touches the next
    // one. After a restart it lands where the merges ran; otherwise on a
    // corner no race ever fills.
    const int at = race.restarts ? 2 : 0;
    SetPiece({6});
    DragPieceToTile(at, at);
    ASSERT_NO_FATAL_FAILURE(SettleChecked());
    EXPECT_EQ(Tile(at, at)->tileValue, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Races, RaceDuringMerge,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kRaces))),
                       ::testing::Range(0, static_cast<int>(std::size(kOffsets)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& param) {
        return std::string(kRaces[std::get<0>(param.param)].name) + "_" +
               OffsetName(kOffsets[std::get<1>(param.param)]);
    });

// What the player sees: a tool pressed while the merges run is refused with
// the wrong-move sound and costs nothing; once the board settles it works.
TEST_F(RaceTest, HammerAndTrashPressedWhileTheMergesRunAreRefused) {
    struct Case {
        const char* button;
        std::function<bool()> used;
    };
    const Case cases[] = {
        {"HammerButton", [] { return InGameGUI::instance->useHammer; }},
        {"TrashButton", [] { return SceneGame()->trashPrice > 20; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        RaceTest::SetUp();
        const int coins = SceneScore()->specialPoints;
        DropIntoChain();
        engine::Ref<Dice> dropped = ScenePiece()->dices.front();
        h().Step(10);
        const int wrong = SceneSounds()->wrongDrop->playCount();
        TapUi(c.button);
        EXPECT_EQ(SceneSounds()->wrongDrop->playCount() - wrong, 1);
        EXPECT_FALSE(c.used());
        EXPECT_FALSE(SceneGame()->gamePaused);
        EXPECT_EQ(SceneScore()->specialPoints, coins);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Row(2), "0 0 5 0 0");
        EXPECT_EQ(Tile(2, 2)->placedDice.get(), dropped.get());
        TapUi(c.button);
        EXPECT_TRUE(c.used());
    }
}

TEST_F(RaceTest, TheBombCannotBePickedUpWhileTheMergesRun) {
    GameManager* gm = SceneGame();
    gm->skillCount = 1;
    gm->canDragSkill = true;
    h().Step(2);
    ExplodeSkill* bomb = ExplodeSkill::instance;
    const Vector3 home = bomb->transform()->position();
    DropIntoChain();
    h().Step(5);
    Vector3 grab = h().WorldToScreen(home);
    h().PressScreen(grab.x, grab.y);
    for (int i = 1; i <= 10; ++i) h().MoveScreen(grab.x, grab.y + 40.f * static_cast<float>(i));
    EXPECT_EQ(bomb->transform()->position(), home);
    EXPECT_FALSE(bomb->maskLayer->activeSelf());
    h().ReleaseScreen(grab.x, grab.y + 400);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gm->skillCount, 1);
    EXPECT_EQ(Row(2), "0 0 5 0 0");
    // Settled, the same bomb clears the row.
    DragBombTo(Tile(2, 2)->transform()->position());
    EXPECT_EQ(Row(2), "0 0 0 0 0");
    EXPECT_EQ(gm->skillCount, 0);
}

}  // namespace
}  // namespace pipfold::test
