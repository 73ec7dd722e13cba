// A panel in front of the board covers it for the pointer too: the bomb and
// the piece, which read the pointer themselves, hold still under it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../game/GameFixture.h"
#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "play/DiceCompound.h"
#include "play/ExplodeSkill.h"
#include "play/GameManager.h"
#include "support/SceneReach.h"

namespace pipfold::test {
namespace {

using engine::Vector3;

// Brings up three different panels over a running game and checks that dragging the bomb or the
// piece underneath changes nothing. Each case opens a game, lays out a board with one gap, follows
// its own route to a panel and notes the rows. Then it tries the bomb, then the piece, and
// compares the rows with those notes.
class CoveredGameTest : public GameFixture {
  public:
    // A path that finds no object counts as inactive. Public, because the case table's lambdas
    // call it through a CoveredGameTest reference from inside the derived test class, where
    // protected access would not compile.
    [[nodiscard]] bool Active(const char* path) {
        engine::GameObject* go = h().Find(path);
        return go && go->activeInHierarchy();
    }
    // A game under way with a bomb to use and one free tile, at (2, 2); the
    // waiting 1 fits nowhere else and merges with nothing.
    void BoardWithOneGapAndABomb() {
        h().PressKey(engine::KeyCode::Space);  // the first game's tutorial
        ASSERT_FALSE(Active("Tutorial"));
        SetBoard({"1 2 5 1 2", "2 6 3 2 1", "5 3 0 6 5", "6 7 2 5 3", "2 1 6 2 7"});
        SetPiece({1});
        SceneGame()->skillCount = 1;
        SceneGame()->canDragSkill = true;
        h().Step(2);
        ASSERT_TRUE(Active("Skill"));
    }
    void EndTheGame() {
        // Filling the only gap ends the game: the neighbours are 3, 3, 6 and 2, so the 1 stays and
        // frees no tile.
        DragPieceToTile(2, 2);
        ASSERT_TRUE(h().StepUntil([&] { return Active("AccountPanel"); }));
        ASSERT_TRUE(h().StepUntil([&] { return !Active("HUD"); }));
    }
};

TEST_F(CoveredGameTest, TheBombAndThePieceHoldStillUnderAPanel) {
    struct Case {
        const char* what;
        std::function<void(CoveredGameTest&)> reach;
        const char* inFront;
    };
    const std::vector<Case> cases{
        {"the settlement of a game that ended with a bomb held",
         [](CoveredGameTest& t) { t.EndTheGame(); }, "AccountPanel"},
        {"the results the settlement closes to",
         [](CoveredGameTest& t) {
             t.EndTheGame();
             t.TapUi("AccountPanel/Collect");
             ASSERT_TRUE(t.h().StepUntil([&] { return !t.Active("AccountPanel"); }));
         },
         "ShareGUI"},
        {"the menu left to from the pause",
         [](CoveredGameTest& t) {
             t.TapUi("HUD/PauseButton");
             t.h().StepSeconds(0.4);
             t.TapUi("PausePanel/Home");
             t.h().StepSeconds(0.4);
         },
         "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        BoardWithOneGapAndABomb();
        c.reach(*this);
        // A failed assertion in a helper or lambda leaves only that function, so this check stops
        // the test if the panel never came.
        ASSERT_TRUE(Active(c.inFront));
        std::vector<std::string> rows;
        for (int r = 0; r < 5; ++r) rows.push_back(Row(r));

        DragBombTo(Tile(1, 2)->transform()->position());
        h().Step(10);
        EXPECT_EQ(SceneGame()->skillCount, 1);
        EXPECT_FALSE(Active("Tutorial")) << "the bomb's page opened";
        for (int r = 0; r < 5; ++r) EXPECT_EQ(Row(r), rows[static_cast<size_t>(r)]) << "row " << r;

        // If the 1 still waits and the gap is open, a drop getting through would turn row 2 from 5
        // 3 0 6 5 into 5 3 1 6 5.
        if (!ScenePiece()->dices.empty()) {
            DragPieceToTile(2, 2);
            h().Step(30);
            EXPECT_EQ(Row(2), rows[2]) << "the piece was dropped";
        }
        EXPECT_TRUE(Active(c.inFront));
    }
}

}  // namespace
}  // namespace pipfold::test
