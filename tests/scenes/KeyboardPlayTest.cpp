// The board played by keys alone: the piece, the hammer and the bomb go where
// the arrows put them, through the same rules as the pointer.
#include <gtest/gtest.h>

#include <string>

#include "../game/GameFixture.h"
#include "base/engine/GameObject.h"
#include "base/engine/GamePad.h"
#include "base/engine/KeyCode.h"
#include "base/engine/SpriteRenderer.h"
#include "board/progress/ScoreHandler.h"
#include "play/DiceCompound.h"
#include "play/ExplodeSkill.h"
#include "play/GameManager.h"
#include "scenes/BoardKeys.h"
#include "support/SceneReach.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/PauseGUI.h"
#include "ui/screens/SoundsManager.h"
#include "ui/screens/TutorialGUI.h"

namespace pipfold::test {
namespace {

using engine::KeyCode;

class KeyboardPlayTest : public GameFixture {
  protected:
    void SetUp() override {
        Open();
        h().PressKey(KeyCode::Space);  // the tutorial's first page
        ASSERT_FALSE(TutorialGUI::instance->gameObject()->activeSelf());
        SceneScore()->specialPoints = 0;
        SceneScore()->increaseSpecialPoints(200);
    }
    void Keys(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) h().PressKey(k);
    }
    // The marks shown, as "row,column:outline" joined by spaces.
    static std::string Marks() {
        std::string out;
        for (int i = 0; i < BoardKeys::kMarks; ++i) {
            engine::SpriteRenderer* m = BoardKeys::instance->mark(i);
            if (!m->gameObject()->activeSelf()) continue;
            const engine::Vector3 at = m->transform()->position();
            for (int r = 0; r < 5; ++r) {
                for (int c = 0; c < 5; ++c) {
                    const engine::Vector3 t = Tile(r, c)->transform()->position();
                    if (std::abs(t.x - at.x) > 1e-3f || std::abs(t.y - at.y) > 1e-3f) continue;
                    if (!out.empty()) out += ' ';
                    out += std::to_string(r) + "," + std::to_string(c) + ":" + m->sprite.name;
                }
            }
        }
        return out;
    }
    static int Wrong() { return SceneSounds()->wrongDrop->playCount(); }
    static bool PauseShown() { return PauseGUI::instance->gameObject()->activeSelf(); }
};

TEST_F(KeyboardPlayTest, ArrowsCarryThePieceAndTheOutlineSaysWhetherItLands) {
    SetBoard({"0 0 0 0 0", "0 6 0 0 0"});
    SetPiece({3});
    // The first arrow brings the piece to the middle; the next ones move it.
    Keys({KeyCode::UpArrow, KeyCode::UpArrow, KeyCode::LeftArrow});
    EXPECT_EQ(Marks(), "1,1:outline_refused");
    const int wrong = Wrong();
    h().PressKey(KeyCode::Return);
    h().Step(2);
    EXPECT_EQ(Wrong(), wrong + 1);
    EXPECT_EQ(Row(1), "0 6 0 0 0");
    // Off the board's edge the cursor stays on the last tile.
    Keys({KeyCode::UpArrow, KeyCode::UpArrow, KeyCode::UpArrow, KeyCode::LeftArrow,
          KeyCode::LeftArrow});
    EXPECT_EQ(Marks(), "0,0:outline");
    h().PressKey(KeyCode::Space);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(0), "3 0 0 0 0");
    EXPECT_TRUE(BoardConsistent());
}

TEST_F(KeyboardPlayTest, RTurnsAPairAndADropAskedDuringTheTurnWaitsForIt) {
    SetBoard({});
    SetPiece({1, 2});
    ASSERT_TRUE(h().Find("RotatingSwitch")->activeSelf());
    h().PressKey(KeyCode::DownArrow);  // onto the board at 2,2, then row 3
    // The turn hint circles home, which the piece has left.
    EXPECT_FALSE(h().Find("RotatingSwitch")->activeSelf());
    h().PressKey(KeyCode::DownArrow);
    EXPECT_EQ(Marks(), "3,2:outline 3,3:outline");
    // Pressed together: the drop goes once the quarter turn is over.
    h().PressKey(KeyCode::R);
    h().PressKey(KeyCode::Space);
    EXPECT_EQ(Row(3), "0 0 0 0 0");
    h().StepSeconds(0.5);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(3), "0 0 1 0 0");
    EXPECT_EQ(Row(2), "0 0 2 0 0");
    // A pair that does not fit is refused where it stands.
    SetBoard({"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 5"});
    SetPiece({1, 2});
    Keys({KeyCode::DownArrow, KeyCode::RightArrow});
    EXPECT_EQ(Marks(), "4,3:outline_refused 4,4:outline_refused");
    h().PressKey(KeyCode::Space);
    h().Step(3);
    EXPECT_EQ(Row(4), "0 0 0 0 5");
}

TEST_F(KeyboardPlayTest, HammerByKeysChargesLikeATapAndEscapePutsItAway) {
    SceneScore()->SaveFristUseShovel();
    SetBoard({"3 4 0 0 0"});
    h().PressKey(KeyCode::H);
    ASSERT_TRUE(InGameGUI::instance->useHammer);
    EXPECT_EQ(BoardKeys::instance->aim(), BoardKeys::Aim::Hammer);
    // Escape: nothing paid, no pause.
    h().PressKey(KeyCode::Escape);
    EXPECT_FALSE(InGameGUI::instance->useHammer);
    EXPECT_FALSE(SceneGame()->gamePaused);
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(SceneScore()->specialPoints, 200);

    h().PressKey(KeyCode::H);
    ASSERT_TRUE(InGameGUI::instance->useHammer);
    Keys({KeyCode::UpArrow, KeyCode::UpArrow, KeyCode::RightArrow});
    EXPECT_EQ(Marks(), "0,3:outline_refused");
    h().PressKey(KeyCode::Return);  // an empty tile: refused, still armed
    EXPECT_TRUE(InGameGUI::instance->useHammer);
    Keys({KeyCode::LeftArrow, KeyCode::LeftArrow});
    EXPECT_EQ(Marks(), "0,1:outline");
    h().PressKey(KeyCode::Return);
    h().Step();
    EXPECT_EQ(Row(0), "3 0 0 0 0");
    EXPECT_EQ(SceneScore()->specialPoints, 180);
    EXPECT_EQ(SceneGame()->HammerPrice, 45);
    EXPECT_FALSE(InGameGUI::instance->useHammer);
    EXPECT_FALSE(SceneGame()->gamePaused);
}

TEST_F(KeyboardPlayTest, TrashByItsKeyAndTheKeysShownOnTheButtons) {
    SceneScore()->SaveUseDustbinState();
    SetPiece({1, 2});
    EXPECT_FALSE(h().Find("KeyHint_T"));
    h().PressKey(KeyCode::T);
    h().Step(2);
    EXPECT_EQ(ScenePiece()->dices.size(), 1u);
    EXPECT_EQ(SceneScore()->specialPoints, 180);
    EXPECT_TRUE(h().Find("TrashButton/KeyHint_T"));
    EXPECT_TRUE(h().Find("HammerButton/KeyHint_H"));
}

TEST_F(KeyboardPlayTest, BombAimedByRowsClearsTheRowAndEscapeKeepsTheCharge) {
    SceneScore()->SaveFristExplodeSkillState();
    SetBoard({"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 7 7"});
    SetPiece({7});
    Keys({KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow});
    h().PressKey(KeyCode::Space);
    ASSERT_TRUE(Settle());
    h().StepSeconds(1.6);
    ASSERT_EQ(SceneGame()->skillCount, 1);

    h().Step();
    EXPECT_TRUE(h().Find("KeyHint_B")->activeSelf());
    SetBoard({"0 0 0 0 0", "2 0 5 7 1", "0 0 0 0 0", "1 1 0 0 0"});
    h().PressKey(KeyCode::B);
    EXPECT_EQ(BoardKeys::instance->aim(), BoardKeys::Aim::Bomb);
    h().PressKey(KeyCode::Escape);
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(SceneGame()->skillCount, 1);
    EXPECT_EQ(Row(3), "1 1 0 0 0");

    const int before = SceneScore()->score;
    h().PressKey(KeyCode::B);
    Keys({KeyCode::UpArrow, KeyCode::UpArrow, KeyCode::UpArrow});  // from row 4 to row 1
    EXPECT_EQ(Marks(), "1,0:outline 1,1:outline 1,2:outline 1,3:outline 1,4:outline");
    h().PressKey(KeyCode::Return);
    h().Step(2);
    EXPECT_EQ(Row(1), "0 0 0 0 0");
    EXPECT_EQ(Row(3), "1 1 0 0 0");
    EXPECT_EQ(SceneScore()->score - before, 15);
    EXPECT_EQ(SceneGame()->skillCount, 0);
    EXPECT_FALSE(h().Find("KeyHint_B")->activeSelf());
}

// Left and Right carry the bomb along its row as they carry the piece; the
// row it clears is still the one it is over.
TEST_F(KeyboardPlayTest, TheBombFollowsLeftAndRightAlongItsRow) {
    SceneScore()->SaveFristExplodeSkillState();
    SceneGame()->skillCount = 1;
    SceneGame()->canDragSkill = true;
    SetBoard({"0 0 0 0 0", "0 0 0 0 0", "3 1 2 0 4"});
    h().Step(2);
    h().PressKey(KeyCode::B);
    ASSERT_EQ(BoardKeys::instance->aim(), BoardKeys::Aim::Bomb);
    auto bombAt = [] { return ExplodeSkill::instance->transform()->position(); };
    struct Step {
        KeyCode key;
        int column;
    };
    // From the middle: left to the edge and past it, then right again.
    for (const Step& s : {Step{KeyCode::LeftArrow, 1}, Step{KeyCode::LeftArrow, 0},
                          Step{KeyCode::LeftArrow, 0}, Step{KeyCode::RightArrow, 1}}) {
        h().PressKey(s.key);
        SCOPED_TRACE(s.column);
        EXPECT_NEAR(bombAt().x, Tile(2, s.column)->transform()->position().x, 1e-3);
        EXPECT_NEAR(bombAt().y, Tile(2, s.column)->transform()->position().y, 1e-3);
        EXPECT_EQ(Marks(), "2,0:outline 2,1:outline 2,2:outline 2,3:outline 2,4:outline");
    }
    h().PressKey(KeyCode::Space);
    h().Step(2);
    EXPECT_EQ(Row(2), "0 0 0 0 0");
    EXPECT_EQ(SceneGame()->skillCount, 0);
}

TEST_F(KeyboardPlayTest, EscapeOverAHeldPiecePausesAndThePieceWaitsWhereItWas) {
    SetPiece({2});
    Keys({KeyCode::UpArrow, KeyCode::UpArrow});
    ASSERT_EQ(Marks(), "1,2:outline");
    h().PressKey(KeyCode::Escape);
    ASSERT_TRUE(PauseShown());
    // Keys under the pause panel leave the board alone.
    Keys({KeyCode::LeftArrow, KeyCode::Space});
    EXPECT_EQ(Row(1), "0 0 0 0 0");
    h().PressKey(KeyCode::Escape);
    h().Step(30);
    ASSERT_FALSE(PauseShown());
    EXPECT_EQ(Marks(), "1,2:outline");
    h().PressKey(KeyCode::Space);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(1), "0 0 2 0 0");
}

TEST_F(KeyboardPlayTest, ARestartDealsTheNewPieceAtHome) {
    SetPiece({2});
    Keys({KeyCode::UpArrow, KeyCode::UpArrow});
    ASSERT_EQ(BoardKeys::instance->aim(), BoardKeys::Aim::Piece);
    SceneGame()->RestartGame(false);
    h().StepSeconds(0.5);
    EXPECT_EQ(BoardKeys::instance->aim(), BoardKeys::Aim::None);
    EXPECT_EQ(Marks(), "");
    EXPECT_FALSE(ScenePiece()->AwayFromHome());
}

// The controller's events, as the backend hands them over, play the same way.
TEST_F(KeyboardPlayTest, AControllerPlaysThroughTheSameKeys) {
    engine::GamePad pad;
    auto send = [this](const std::vector<engine::InputEvent>& events) {
        for (const engine::InputEvent& e : events) h().driver().Queue(e);
        h().Step();
    };
    auto button = [&send](engine::GamePad::Button b) {
        send(engine::GamePad::Press(b, true));
        send(engine::GamePad::Press(b, false));
    };
    SetBoard({});
    SetPiece({4});
    // The stick leans left twice (back to the middle between), the pad goes down once.
    for (int i = 0; i < 2; ++i) {
        send(pad.Stick(-0.9f, 0));
        send(pad.Stick(0, 0));
    }
    button(engine::GamePad::Button::DpadDown);
    EXPECT_EQ(Marks(), "3,1:outline");
    button(engine::GamePad::Button::A);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(3), "0 4 0 0 0");
    // Start pauses, B closes the panel as its close button would.
    h().StepSeconds(0.5);
    button(engine::GamePad::Button::Start);
    ASSERT_TRUE(PauseShown());
    button(engine::GamePad::Button::B);
    h().Step(30);
    EXPECT_FALSE(PauseShown());
}

}  // namespace
}  // namespace pipfold::test
