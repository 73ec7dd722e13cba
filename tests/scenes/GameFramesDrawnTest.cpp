#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/sdl/SoftwareFrame.h"
#include "board/DistancedTile.h"
#include "board/GridRowsContainer.h"
#include "board/GridTile.h"
#include "play/Dice.h"
#include "play/GameManager.h"
#include "play/Merger.h"
#include "scenes/GameScene.h"
#include "scenes/SceneClips.h"
#include "support/Harness.h"
#include "support/SceneReach.h"
#include "ui/screens/MainMenuGUI.h"

namespace pipfold::test {
namespace {

// The real game drawn two ways every frame, redrawing only what changed and
// redrawing everything; the pictures must not differ in a single pixel.
class GameFramesDrawn : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        changed_ = engine::SoftwareFrame::Create(error);
        whole_ = engine::SoftwareFrame::Create(error);
        ASSERT_TRUE(changed_ && whole_) << error;
        // Only the reference has tracking switched off; the other frame keeps the setting it was
        // created with.
        whole_->drawer().SetDamageTracking(false);
        GameScene::Register();
        h_.engine().LoadSceneNow(GameScene::kName);
    }

    // Draws the frame both ways; false (with the first row that differs) when they differ.
    ::testing::AssertionResult Same() {
        changed_->Draw(h_.engine());
        whole_->Draw(h_.engine());
        ++frames_;
        long area = 0;
        for (const SDL_Rect& r : changed_->drawer().damage()) area += long{r.w} * r.h;
        if (area < 1080L * 1920) ++partial_;
        if (area > 0) ++redrawn_;
        SDL_Surface* a = changed_->surface();
        SDL_Surface* b = whole_->surface();
        for (int y = 0; y < a->h; ++y) {
            if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                            static_cast<const char*>(b->pixels) + y * b->pitch,
                            static_cast<size_t>(a->w) * 4) != 0) {
                return ::testing::AssertionFailure()
                       << "frame " << frames_ << " differs in row " << y;
            }
        }
        return ::testing::AssertionSuccess();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            h_.Step();
            ASSERT_TRUE(Same());
        }
    }
    static void Place(int r, int c, int v) {
        GridTile* t = SceneGame()->gridRowsContainer->TileAt(r, c);
        engine::GameObject* go = engine::Object::Instantiate("Dice");
        auto* d = go->GetComponent<Dice>();
        d->presetValue = v;
        d->diceValue = v;
        engine::Vector3 at = t->transform()->position();
        go->transform()->SetPosition({at.x, at.y, -0.01f});
        go->SetTag("Dice");
        t->placedDice = d;
        t->tileValue = v;
    }

    Harness h_;
    std::unique_ptr<engine::SoftwareFrame> changed_;
    std::unique_ptr<engine::SoftwareFrame> whole_;
    int frames_ = 0;
    int partial_ = 0;
    int redrawn_ = 0;
};

TEST_F(GameFramesDrawn, AMergeChainAndThePausePanelLookTheSameRedrawnWhereTheyChanged) {
    Frames(20);  // the main menu
    engine::PlayerPrefs::SetInt("TUTORIALSHOWN", 1);
    MainMenuGUI::instance->OnPlayButtonClick();
    Frames(40);
    // Three 2s at the corner chain into 3s, then 4s; dice vanish, the score counts up.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (r + c > 3) continue;
            int v = (r * 2 + c) % 5 + 1;
            if (r == 0 && (c == 1 || c == 2)) v = 2;
            if (c == 0 && (r == 1 || r == 2)) v = 3;
            if (r == 1 && c == 1) v = 6;
            if (r == 0 && c == 0) v = 2;
            Place(r, c, v);
        }
    }
    Frames(30);
    std::vector<DistancedTile> drop{
        DistancedTile::Create(SceneGame()->gridRowsContainer->TileAt(0, 0), 0)};
    Merger::instance->StartCoroutine(Merger::instance->CheckIfMergeable(drop));
    Frames(150);
    EXPECT_EQ(SceneGame()->gridRowsContainer->TileAt(0, 1)->tileValue, 0)
        << "the chain did not run";
    // The pause panel pops in over the board.
    h_.TapScreen(1000, 1840);
    ASSERT_TRUE(Same());
    Frames(60);
    EXPECT_TRUE(h_.Find("PausePanel")->activeInHierarchy());
    EXPECT_GT(partial_, frames_ / 2) << "most frames should not be redrawn whole";
}

// A game left alone, on the board and paused, redraws only for the banner's
// few shades a lap of its pulse (2.4 s): not a shade a frame.
TEST_F(GameFramesDrawn, AGameAtRestRedrawsOnlyWhenItsBannerChangesShade) {
    Frames(20);
    engine::PlayerPrefs::SetInt("TUTORIALSHOWN", 1);
    MainMenuGUI::instance->OnPlayButtonClick();
    Frames(180);  // the camera comes down, the first piece is dealt
    const int lap = 144;
    const int mostPerLap = 2 * SceneClips::kTipShades + 1;
    redrawn_ = 0;
    Frames(lap);
    EXPECT_LE(redrawn_, mostPerLap) << "frames redrawn on the board at rest in one lap";
    EXPECT_GT(redrawn_, 0) << "the banner still pulses";
    h_.TapScreen(1000, 1840);
    Frames(60);  // the pause panel pops in and stands
    ASSERT_TRUE(h_.Find("PausePanel")->activeInHierarchy());
    redrawn_ = 0;
    Frames(lap);
    EXPECT_LE(redrawn_, mostPerLap) << "frames redrawn on the pause panel at rest in one lap";
}

}  // namespace
}  // namespace pipfold::test
