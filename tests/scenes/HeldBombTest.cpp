// The bomb button shows the bomb whenever one is held, however it came.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../game/GameFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "flow/GameManager.h"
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
        GameManager::instance->skillCount = 1;
        SetPiece({2});
        h().Step(2);
        harness_.reset();
        Open(false, folder);
        TapUi("ContinueButton");
        h().Step(2);
        ASSERT_EQ(GameManager::instance->skillCount, 1);
    }
};

TEST_F(HeldBombTest, TheButtonShowsOneBombWhileOneIsHeld) {
    struct Case {
        const char* how;
        std::function<void(HeldBombTest&, const std::string&)> get;
        int held;
    };
    const std::vector<Case> cases{
        {"earned",
         [](HeldBombTest& t, const std::string& folder) {
             t.Open(true, folder);
             t.CloseTutorial();
             t.EarnBomb();
         },
         1},
        {"kept in a game continued on the next start",
         [](HeldBombTest& t, const std::string& folder) { t.ContinueWithABomb(folder); }, 1},
        {"kept, then a second one earned",
         [](HeldBombTest& t, const std::string& folder) {
             t.ContinueWithABomb(folder);
             t.EarnBomb();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TempDir folder;
        c.get(*this, folder.path());
        h().Step(5);
        EXPECT_EQ(GameManager::instance->skillCount, c.held);
        EXPECT_EQ(BombsShown(), 1);
        harness_.reset();
    }
}

}  // namespace
}  // namespace pipfold::test
