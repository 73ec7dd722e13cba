// The bomb button shows the bomb whenever one is held, however it came, with
// its count beside the picture and its hint for a player who never used one.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../game/GameFixture.h"
#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/ui/SpriteLibrary.h"
#include "base/engine/ui/Text.h"
#include "board/progress/ScoreHandler.h"
#include "play/GameManager.h"
#include "support/SceneReach.h"
#include "support/TempDir.h"

namespace pipfold::test {
namespace {

class HeldBombTest : public GameFixture {
  public:
    // Bomb pictures shown in the bomb's button.
    [[nodiscard]] int BombsShown() {
        engine::GameObject* skill = h().Find("Skill");
        if (!skill || !skill->activeInHierarchy()) return 0;
        int n = 0;
        for (auto* sr : skill->GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (sr->sprite.name == "bomb" && sr->gameObject()->activeInHierarchy()) ++n;
        }
        return n;
    }
    // Pixels of the shown bomb's picture, not see-through, under the count.
    [[nodiscard]] int BombPixelsUnderTheCount() {
        engine::GameObject* count = h().Find("SkillCount");
        engine::GameObject* skill = h().Find("Skill");
        if (!count || !skill) return -1;
        const engine::Rect label = count->GetComponent<engine::Text>()->CanvasRect();
        int covered = 0;
        for (auto* sr : skill->GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (sr->sprite.name != "bomb" || !sr->gameObject()->activeInHierarchy()) continue;
            const engine::Pixmap& picture = engine::SpriteLibrary::Instance().Get("bomb")->pixmap;
            const engine::Vector3 at = sr->transform()->position();
            const engine::Vector3 scale = sr->transform()->lossyScale();
            const float w = sr->sprite.size.x * scale.x;
            const float hgt = sr->sprite.size.y * scale.y;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (picture.At(x, y).a < 0.1f) continue;
                    // Rows run down the picture.
                    engine::Vector3 world{
                        at.x + ((static_cast<float>(x) + 0.5f) / picture.width() - 0.5f) * w,
                        at.y + (0.5f - (static_cast<float>(y) + 0.5f) / picture.height()) * hgt,
                        at.z};
                    engine::Vector3 screen = h().WorldToScreen(world);
                    covered += label.Contains({screen.x, screen.y});
                }
            }
        }
        return covered;
    }
    [[nodiscard]] bool HintShown() {
        engine::GameObject* tip = h().Find("SkillTip");
        return tip && tip->activeInHierarchy();
    }
    void CloseTutorial() { h().PressKey(engine::KeyCode::Space); }
    // Three 7s on the bottom row: one more charge, the real way.
    void EarnBomb() {
        SetBoard({"0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0", "0 0 0 7 7"});
        SetPiece({7});
        DragPieceToTile(4, 2);
        ASSERT_TRUE(Settle());
        h().StepSeconds(1.6);
    }
    // A game left with a bomb in hand, then continued on the next start.
    void ContinueWithABomb(const std::string& folder) {
        Open(true, folder);
        CloseTutorial();
        SetBoard({"3 0 0 0 0"});
        SetPiece({1});
        DragPieceToTile(2, 2);
        ASSERT_TRUE(Settle());
        SceneGame()->skillCount = 1;
        SetPiece({2});
        h().Step(2);
        harness_.reset();
        Open(false, folder);
        TapUi("ContinueButton");
        h().Step(2);
        ASSERT_EQ(SceneGame()->skillCount, 1);
    }
};

TEST_F(HeldBombTest, TheButtonShowsOneBombWhileOneIsHeld) {
    struct Case {
        const char* how;
        std::function<void(HeldBombTest&, const std::string&)> get;
        int held;
        bool hint;  // a player who never dragged a bomb is told to
    };
    // The bomb's first drag shows its tutorial page, which stores this.
    auto draggedBefore = [] { SceneScore()->SaveFristExplodeSkillState(); };
    const std::vector<Case> cases{
        {"earned",
         [](HeldBombTest& t, const std::string& folder) {
             t.Open(true, folder);
             t.CloseTutorial();
             t.EarnBomb();
         },
         1, true},
        {"kept in a game continued on the next start",
         [](HeldBombTest& t, const std::string& folder) { t.ContinueWithABomb(folder); }, 1, true},
        {"kept, then a second one earned",
         [](HeldBombTest& t, const std::string& folder) {
             t.ContinueWithABomb(folder);
             t.EarnBomb();
         },
         2, true},
        {"earned by a player who dragged one before",
         [draggedBefore](HeldBombTest& t, const std::string& folder) {
             t.Open(true, folder);
             t.CloseTutorial();
             draggedBefore();
             t.EarnBomb();
         },
         1, false},
        {"kept by a player who dragged one before",
         [draggedBefore](HeldBombTest& t, const std::string& folder) {
             t.Open(true, folder);
             draggedBefore();
             t.harness_.reset();
             t.ContinueWithABomb(folder);
         },
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TempDir folder;
        c.get(*this, folder.path());
        h().Step(5);
        EXPECT_EQ(SceneGame()->skillCount, c.held);
        EXPECT_EQ(BombsShown(), 1);
        EXPECT_EQ(BombPixelsUnderTheCount(), 0);
        EXPECT_EQ(HintShown(), c.hint);
        harness_.reset();
    }
}

// A new game takes the kept bomb away, and its hint with the button.
TEST_F(HeldBombTest, TheHintGoesWithTheButton) {
    TempDir folder;
    ContinueWithABomb(folder.path());
    h().Step(5);
    ASSERT_TRUE(HintShown());
    SceneGame()->RestartGame(false);
    h().Step(5);
    EXPECT_EQ(BombsShown(), 0);
    EXPECT_FALSE(HintShown());
}

}  // namespace
}  // namespace pipfold::test
