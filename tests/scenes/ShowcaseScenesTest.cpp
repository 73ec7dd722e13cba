#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Text.h"
#include "base/platform/Reachability.h"
#include "base/platform/Services.h"
#include "base/platform/SocialService.h"
#include "board/GridMap.h"
#include "board/GridTile.h"
#include "board/progress/LevelHandler.h"
#include "board/progress/ScoreHandler.h"
#include "core/text/LanguageHelper.h"
#include "scenes/GameScene.h"
#include "scenes/showcase/ShowcaseScenes.h"
#include "support/Harness.h"
#include "support/SceneReach.h"
#include "support/ScriptedSocialService.h"
#include "ui/screens/MainMenuGUI.h"

namespace pipfold::test {
namespace {

class ShowcaseScenesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Services::SetNetwork(std::make_shared<platform::FixedReachability>(true));
        platform::Services::SetSocial(std::make_shared<platform::ScriptedSocialService>(true));
        harness_ = std::make_unique<Harness>();
    }
    void TearDown() override {
        // The harness goes first, so the game is torn down while both services are still
        // installed.
        harness_.reset();
        platform::Services::SetNetwork(nullptr);
        platform::Services::SetSocial(nullptr);
    }
    // A path that finds nothing counts as not active, so expecting false holds both for a hidden
    // object and for an absent one.
    [[nodiscard]] bool Active(const char* path) const {
        engine::GameObject* go = harness_->Find(path);
        return go && go->activeInHierarchy();
    }
    std::unique_ptr<Harness> harness_;
};

std::vector<std::string> PictureScenes() {
    std::vector<std::string> names{ShowcaseScenes::kGame};
    for (const char* name : ShowcaseScenes::kScreens) names.emplace_back(name);
    return names;
}

TEST_F(ShowcaseScenesTest, TheShippedGameRegistersNoPictureScene) {
    // Both registrations act on one engine, so the order matters: the picture scenes have to be
    // looked for before the second call adds them.
    GameScene::Register();
    EXPECT_TRUE(harness_->engine().HasScene(GameScene::kName));
    for (const std::string& name : PictureScenes()) {
        EXPECT_FALSE(harness_->engine().HasScene(name)) << name;
    }
    ShowcaseScenes::Register();
    for (const std::string& name : PictureScenes()) {
        EXPECT_TRUE(harness_->engine().HasScene(name)) << name;
    }
}

// Each picture scene is the game scene with its own screen in front once it
// has settled, and the scenes of a game under way have the dice set out.
TEST_F(ShowcaseScenesTest, EachPictureSceneShowsItsScreen) {
    struct Case {
        const char* scene;
        const char* inFront;
        const char* hidden;
        bool boardSetOut;
    };
    const std::vector<Case> cases{
        {"GameShowcase", "HUD", "MainMenu", true},
        {"MenuShowcase", "MainMenu", "HUD", false},
        {"PauseShowcase", "PausePanel", "MainMenu", true},
        {"SettingsShowcase", "Settings", "Tutorial", false},
        {"TutorialShowcase", "Tutorial", "MainMenu", true},
        {"SettlementShowcase", "AccountPanel", "MainMenu", true},
        {"ResultsShowcase", "ShareGUI", "MainMenu", true},
    };
    // Seven rows match the game scene plus six screens; a seventh screen without a row stops the
    // test here. Only the counts are compared, not the names.
    ASSERT_EQ(cases.size(), PictureScenes().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // A fresh store each time: the first game's tutorial shows only once.
        harness_ = std::make_unique<Harness>();
        ShowcaseScenes::Register();
        harness_->engine().LoadSceneNow(c.scene);
        harness_->Step(60);
        EXPECT_TRUE(Active(c.inFront));
        EXPECT_FALSE(Active(c.hidden));
        int dice = 0;
        for (const auto& t : GridMap::instance->tiles) dice += t->tileValue != 0;
        // The showcase board holds fifteen dice; a fresh game none.
        EXPECT_EQ(dice, c.boardSetOut ? 15 : 0);
    }
}

// What a picture shows agrees with itself as the game would: the menu's badge
// is the one for the level it writes, and the HUD and results show the score
// and best the scene has.
TEST_F(ShowcaseScenesTest, EachPictureShowsFiguresThatAgree) {
    for (const std::string& scene : PictureScenes()) {
        SCOPED_TRACE(scene);
        harness_ = std::make_unique<Harness>();
        ShowcaseScenes::Register();
        harness_->engine().LoadSceneNow(scene);
        harness_->Step(60);
        ScoreHandler* sh = SceneScore();
        ASSERT_NE(sh, nullptr);
        if (MainMenuGUI* menu = MainMenuGUI::instance; menu && Active("MainMenu")) {
            // The level comes from the lifetime score, not from the score of the current game.
            const int level = LevelHandler::GetLevelByExp(sh->lifetimeScore);
            EXPECT_EQ(menu->levelText->text, std::to_string(level));
            const auto badge = MainMenuGUI::BadgeForLevel(level);
            // Ends the test before an index past the last sprite is used below.
            ASSERT_LT(badge.index, static_cast<int>(menu->levelSprite.size()));
            EXPECT_EQ(menu->levelLogo->sprite.name,
                      menu->levelSprite[static_cast<size_t>(badge.index)].name);
        }
        const struct {
            const char* path;
            int value;
        } figures[] = {{"HUD/Score", sh->score},
                       {"HUD/Best", sh->highScore},
                       {"ShareGUI/Best", sh->highScore}};
        for (const auto& f : figures) {
            // A scene is checked only on the figures it shows, so one with neither the HUD nor the
            // results in front passes this loop without a comparison.
            if (!Active(f.path)) continue;
            auto* text = harness_->Find(f.path)->GetComponent<engine::Text>();
            ASSERT_NE(text, nullptr) << f.path;
            EXPECT_EQ(text->text, LanguageHelper::Number(f.value)) << f.path;
        }
    }
}

}  // namespace
}  // namespace pipfold::test
