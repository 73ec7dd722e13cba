#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/SceneManager.h"
#include "base/engine/anim/Animation.h"
#include "base/engine/audio/AudioListener.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Rect.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/ScrollRect.h"
#include "base/engine/ui/Text.h"
#include "base/platform/UrlOpener.h"
#include "board/progress/BestGames.h"
#include "board/progress/ScoreHandler.h"
#include "core/text/LanguageHelper.h"
#include "play/GameManager.h"
#include "scenes/GameScene.h"
#include "scenes/StartUpScenes.h"
#include "support/Harness.h"
#include "support/RecordingUrlOpener.h"
#include "support/SceneReach.h"
#include "ui/screens/AccountGameOver.h"
#include "ui/screens/GameOverGUI.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/LookSettingsGUI.h"
#include "ui/screens/MainMenuGUI.h"
#include "ui/screens/RankingGUI.h"
#include "ui/screens/ShareGUI.h"
#include "ui/screens/SliderController.h"
#include "ui/screens/TutorialGUI.h"
#include "ui/screens/UIEvent.h"

namespace pipfold::test {
namespace {

using engine::PlayerPrefs;

// The game scene on the headless backend, at its main menu.
class ScreensFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A new recorder for each test, so the list of opened addresses starts empty. The fixture
        // keeps a share of it to read that list later.
        opener_ = std::make_shared<platform::RecordingUrlOpener>();
        platform::UrlOpener::Set(opener_);
    }
    // The scene is torn down while the recorder is still installed. The volume is global and
    // outlives the harness, so a test that muted the sound must not leave the next one silent.
    void TearDown() override {
        h_.reset();
        platform::UrlOpener::Set(nullptr);
        engine::AudioListener::SetVolume(1);
    }
    // Any earlier harness is destroyed before the new one is made, so a test may call this again
    // in a loop. With no folder given, each call is a first launch: no stored gift, tutorial flag
    // or sound state.
    void Open(const std::string& dataDir = {}) {
        h_.reset();
        Harness::Options o;
        o.dataDir = dataDir;
        h_ = std::make_unique<Harness>(o);
        GameScene::Register();
        h_->engine().LoadSceneNow(GameScene::kName);
        // Gives the loaded scene two frames to come up before anything is tapped or read.
        h_->Step(2);
    }
    Harness& h() { return *h_; }
    // "A/B/C": the first object named A anywhere, then children by name.
    engine::GameObject* Get(const std::string& path) {
        size_t slash = path.find('/');
        engine::GameObject* go = h().Find(path.substr(0, slash));
        while (go && slash != std::string::npos) {
            size_t next = path.find('/', slash + 1);
            // For "HUD/TrashButton/TrashPrice" slash is 3 and next is 15, so the part is the 11
            // characters from 4, "TrashButton". On the last part next is npos; the length is then
            // huge and substr stops at the end of the string.
            std::string part = path.substr(slash + 1, next - slash - 1);
            engine::GameObject* found = nullptr;
            for (engine::Transform* c : go->transform()->children()) {
                // The loop does not stop at a match, so among children with the same name the last
                // one is taken. With no match found stays null, which ends the walk and makes Get
                // return null.
                if (c->gameObject()->name() == part) found = c->gameObject();
            }
            go = found;
            slash = next;
        }
        return go;
    }
    template <class T>
    T* Component(const std::string& path) {
        // A wrong path is recorded as a failure here and null is returned, so callers that
        // dereference the result directly rely on the path being right.
        engine::GameObject* go = Get(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Asks for activity in the hierarchy: an object that is itself active counts as hidden when a
    // parent is off. A missing object fails the test rather than passing as hidden.
    bool Visible(const char* name) {
        engine::GameObject* go = Get(name);
        EXPECT_NE(go, nullptr) << name;
        return go && go->activeInHierarchy();
    }
    void Tap(const char* path) {
        engine::GameObject* go = Get(path);
        // ASSERT leaves only this helper. The calling test goes on, with the failure recorded.
        ASSERT_NE(go, nullptr) << path;
        // The centre in canvas units is used directly as the screen point, so the tap goes through
        // normal hit testing and a button covered by something else would not react.
        engine::Vector2 c = go->GetComponent<engine::RectTransform>()->CanvasRect().center();
        h().TapScreen(c.x, c.y);
        h().Step();
    }
    // A tap well away from any button (it closes the tutorial).
    void TapEmpty() { h().TapScreen(540, 1700); }
    // Needs a running game with the HUD up and the tutorial closed. The 0.4 seconds let the panel
    // finish opening, so that its buttons can be tapped next.
    void Pause() {
        Tap("HUD/PauseButton");
        h().StepSeconds(0.4);
        ASSERT_TRUE(Visible("PausePanel"));
    }
    std::string Text(const char* path) {
        auto* t = Component<engine::Text>(path);
        // A missing component gives a text that no screen shows, so a comparison fails with a
        // readable message instead of crashing.
        return t ? t->text : "<missing>";
    }
    void RestartFromPause() {
        Pause();
        Tap("PausePanel/Restart");
        h().StepSeconds(0.4);
    }
    void HomeThenPlay() {
        Pause();
        Tap("PausePanel/Home");
        h().StepSeconds(0.4);
        Tap("PlayButton");
    }
    // Opens the results directly rather than playing until the board is full.
    void RestartFromResults() {
        Component<GameOverGUI>("GameOverGUI")->Activate();
        h().Step(2);
        Tap("GameOverGUI/Restart");
        h().Step(2);
    }

    std::shared_ptr<platform::RecordingUrlOpener> opener_;
    std::unique_ptr<Harness> h_;
};

TEST_F(ScreensFlowTest, FirstLaunchGetsTheTutorialAndTheGiftOnceThenPlaysStraightAway) {
    Open();
    EXPECT_TRUE(Visible("MainMenu"));
    EXPECT_FALSE(Visible("HUD"));
    ScoreHandler* sh = SceneScore();
    EXPECT_EQ(sh->specialPoints, 0);

    Tap("PlayButton");
    EXPECT_FALSE(Visible("MainMenu"));
    EXPECT_TRUE(Visible("HUD"));
    EXPECT_TRUE(Visible("Tutorial"));
    EXPECT_TRUE(Visible("Pager1"));
    EXPECT_TRUE(Visible("Mask"));
    EXPECT_EQ(sh->specialPoints, 20);
    EXPECT_EQ(PlayerPrefs::GetInt("SPECIALPOINTS"), 20);
    EXPECT_EQ(PlayerPrefs::GetInt("TUTORIALSHOWN"), 1);
    // Page 1 holds the localized pairs, one line each.
    EXPECT_EQ(Text("Pager1/Text1"), "Drag a piece\nonto the board");

    TapEmpty();
    h().Step();
    EXPECT_FALSE(Visible("Tutorial"));
    EXPECT_FALSE(Visible("Mask"));

    // Home and play again: no second tutorial, no second gift.
    Pause();
    Tap("PausePanel/Home");
    EXPECT_TRUE(Visible("MainMenu"));
    Tap("PlayButton");
    EXPECT_FALSE(Visible("Tutorial"));
    EXPECT_EQ(sh->specialPoints, 20);

    // Nor after a new launch on the same store.
    const std::string dir = h().dataDir();
    auto keep = std::move(h_);  // the old harness owns the folder
    keep->engine().LoadSceneNow(GameScene::kName);
    h_ = std::make_unique<Harness>(Harness::Options{1.0 / 60, 3, dir});
    GameScene::Register();
    h_->engine().LoadSceneNow(GameScene::kName);
    h_->Step(2);
    Tap("PlayButton");
    EXPECT_FALSE(Visible("Tutorial"));
    EXPECT_EQ(SceneScore()->specialPoints, 20);
    h_.reset();
    keep.reset();
}

TEST_F(ScreensFlowTest, PauseWritesTheBestScoreOnlyAboveTheOldOneAndEachWayOutUnpauses) {
    Open();
    Tap("PlayButton");
    TapEmpty();
    h().Step();
    ScoreHandler* sh = SceneScore();
    GameManager* gm = SceneGame();

    // At or below the best score when the HUD came up: nothing written.
    PlayerPrefs::SetInt("HIGHSCORE", 50);
    InGameGUI::instance->lastHighScore = 50;
    sh->score = 50;
    sh->highScore = 50;
    PlayerPrefs::SetInt("HIGHSCORE", 7);  // a write would show as 50
    Pause();
    EXPECT_TRUE(gm->gamePaused);
    EXPECT_TRUE(Visible("Mask"));
    EXPECT_EQ(PlayerPrefs::GetInt("HIGHSCORE"), 7);
    EXPECT_EQ(Text("PausePanel/Title"), "Paused");

    // Resume.
    Tap("PausePanel/Resume");
    h().StepSeconds(0.4);
    EXPECT_FALSE(gm->gamePaused);
    EXPECT_FALSE(Visible("PausePanel"));
    EXPECT_FALSE(Visible("Mask"));

    // Above it: pausing stores it.
    sh->score = 80;
    sh->highScore = 80;
    Pause();
    EXPECT_EQ(PlayerPrefs::GetInt("HIGHSCORE"), 80);

    // Restart: a fresh game, unpaused.
    Tap("PausePanel/Restart");
    h().StepSeconds(0.4);
    EXPECT_EQ(sh->score, 0);
    EXPECT_FALSE(gm->gamePaused);
    EXPECT_FALSE(Visible("PausePanel"));
    EXPECT_TRUE(Visible("HUD"));

    // Home: menu up, HUD down, no pause and no dimming left behind.
    Pause();
    Tap("PausePanel/Home");
    h().StepSeconds(0.4);
    EXPECT_FALSE(gm->gamePaused);
    EXPECT_FALSE(Visible("Mask"));
    EXPECT_FALSE(Visible("PausePanel"));
    EXPECT_TRUE(Visible("MainMenu"));
    EXPECT_FALSE(Visible("HUD"));
}

TEST_F(ScreensFlowTest, EscapeOpensAndClosesThePauseOnlyDuringAGame) {
    Open();
    h().PressKey(engine::KeyCode::Escape);
    h().StepSeconds(0.4);
    EXPECT_FALSE(Visible("PausePanel")) << "no pause from the menu";
    Tap("PlayButton");
    // The key that closes the tutorial does not pause as well.
    h().PressKey(engine::KeyCode::Escape);
    h().StepSeconds(0.4);
    EXPECT_FALSE(Visible("Tutorial"));
    EXPECT_FALSE(Visible("PausePanel"));
    h().PressKey(engine::KeyCode::Escape);
    h().StepSeconds(0.4);
    EXPECT_TRUE(Visible("PausePanel"));
    EXPECT_TRUE(SceneGame()->gamePaused);
    h().PressKey(engine::KeyCode::Escape);
    h().StepSeconds(0.4);
    EXPECT_FALSE(Visible("PausePanel"));
    EXPECT_FALSE(SceneGame()->gamePaused);
}

TEST_F(ScreensFlowTest, SoundButtonsSwitchVolumeAndStoredStateWhichTheNextLaunchApplies) {
    Open();
    Tap("PlayButton");
    TapEmpty();
    h().Step();
    ScoreHandler* sh = SceneScore();
    auto icon = [&] { return Component<engine::Image>("PausePanel/SoundButton/Icon"); };

    // Never set counts as on: the pause button turns it off.
    Pause();
    EXPECT_EQ(icon()->sprite.name, "sound");
    Tap("PausePanel/SoundButton");
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("voiceState"), "off");
    EXPECT_EQ(icon()->sprite.name, "soundOff");
    Tap("PausePanel/SoundButton");
    EXPECT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_EQ(PlayerPrefs::GetString("voiceState"), "on");
    EXPECT_EQ(icon()->sprite.name, "sound");

    // The two panels decide differently: volume 0 with a stored "on" …
    engine::AudioListener::SetVolume(0);
    Tap("PausePanel/SoundButton");  // … pause goes by the stored state: off
    EXPECT_EQ(sh->voiceState, "off");
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    PlayerPrefs::SetString("voiceState", "on");
    Tap("PausePanel/Home");
    h().StepSeconds(0.4);
    Tap("SettingsButton");
    h().StepSeconds(0.4);
    ASSERT_TRUE(Visible("SettingsPanel"));
    Tap("SettingsPanel/SoundButton");  // … settings by the volume: on
    EXPECT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_EQ(PlayerPrefs::GetString("voiceState"), "on");
    Tap("SettingsPanel/SoundButton");
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("voiceState"), "off");

    // A new launch starts muted, with the muted icon in the settings.
    engine::AudioListener::SetVolume(1);
    const std::string dir = h().dataDir();
    auto keep = std::move(h_);
    keep->engine().LoadSceneNow(GameScene::kName);
    h_ = std::make_unique<Harness>(Harness::Options{1.0 / 60, 3, dir});
    GameScene::Register();
    h_->engine().LoadSceneNow(GameScene::kName);
    h_->Step(2);
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    Tap("SettingsButton");
    EXPECT_EQ(Component<engine::Image>("SettingsPanel/SoundButton/Icon")->sprite.name, "soundOff");
    h_.reset();
    keep.reset();
}

// The recorder keeps addresses in tap order, so each button is checked by its position in the
// list. None of the three taps closes the panel, which is why they can follow one another.
TEST_F(ScreensFlowTest, SettingsOpenTheConfiguredAddressesAndCloseBackToTheMenu) {
    Open();
    Tap("SettingsButton");
    h().StepSeconds(0.4);
    EXPECT_TRUE(Visible("Mask"));
    EXPECT_EQ(Text("SettingsPanel/Title"), "Settings");
    Tap("SettingsPanel/ContactButton");
    Tap("SettingsPanel/RateButton");
    Tap("SettingsPanel/FacebookButton");
    ASSERT_EQ(opener_->opened.size(), 3u);
    EXPECT_EQ(opener_->opened[0], "mailto:support@pipfold.example");
    EXPECT_EQ(opener_->opened[1],
              "https://play.google.com/store/apps/details?id=com.brightloam.pipfold");
    EXPECT_EQ(opener_->opened[2], "https://www.facebook.com/pipfold");
    Tap("SettingsPanel/CloseButton");
    h().StepSeconds(0.4);
    EXPECT_FALSE(Visible("Settings"));
    EXPECT_FALSE(Visible("Mask"));
    EXPECT_TRUE(Visible("MainMenu"));
}

// One settlement: the count starts at a quarter of the score, climbs by one a frame for a third of
// the distance, rounded up, and then shows half. Divisions are whole, so a score of 3 starts at 0
// and ends at 1.
struct CountUpCase {
    int score;
    int targetFrame;           // frames after PlayAni until the doubled figure shows
    std::string beforeTarget;  // the last figure of the +1 steps
};

// The count-up ends on twice the quarter, the figure credited (not half the
// score, one more for some scores).
TEST_F(ScreensFlowTest, SettlementShowsAQuarterAndCountsUpAThirdOfTheWayThenJumpsToTheDouble) {
    const CountUpCase cases[] = {
        {5, 1, "2"},        // 1 → 2: a third of a step, so one +1, then the target 2
        {10, 1, "3"},       // 2 → 4: two thirds of a step, one +1
        {1003, 84, "334"},  // 250 → 500: 83.33 steps, 84 of them, then 500
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        Open();
        // Time for the ad networks' first loads: the offer shows only with an ad to watch.
        h().StepSeconds(2);
        Tap("PlayButton");
        TapEmpty();
        h().Step();
        AccountGameOver* account = AccountGameOver::instance;
        SceneScore()->score = c.score;
        account->EntryAccount();
        auto* coins = Component<engine::Text>("AccountPanel/Coins");
        EXPECT_EQ(coins->text, std::to_string(c.score / 4));
        EXPECT_TRUE(account->GetComponent<engine::Animation>()->IsPlaying("A10"));
        // The entry clip ends on the bookkeeping: HUD away, coins credited.
        h().StepSeconds(0.5);
        EXPECT_FALSE(Visible("HUD"));
        EXPECT_TRUE(Visible("AccountPanel/WatchAds"));
        EXPECT_EQ(SceneScore()->specialPoints, 20 + c.score / 4);

        account->PlayAni();
        std::vector<std::string> shown{coins->text};
        for (int i = 0; i < c.targetFrame + 5; ++i) {
            h().Step();
            shown.push_back(coins->text);
        }
        for (int i = 0; i < c.targetFrame; ++i) {
            EXPECT_EQ(shown[static_cast<size_t>(i)], std::to_string(c.score / 4 + 1 + i)) << i;
        }
        EXPECT_EQ(shown[static_cast<size_t>(c.targetFrame - 1)], c.beforeTarget);
        for (size_t i = static_cast<size_t>(c.targetFrame); i < shown.size(); ++i) {
            EXPECT_EQ(shown[i], std::to_string(c.score / 4 * 2)) << i;
        }
        // A second on the doubled figure, then the panel leaves for the results.
        EXPECT_TRUE(Visible("AccountPanel"));
        h().StepSeconds(1.5);
        EXPECT_TRUE(Visible("ShareGUI"));
        EXPECT_FALSE(Visible("AccountPanel"));
    }
}

TEST_F(ScreensFlowTest, WithDoubleCoinsTheSettlementCountsUpByItselfAndCreditsTheDouble) {
    Open();
    PlayerPrefs::SetString("doubleCoinsState", "true");
    Tap("PlayButton");
    TapEmpty();
    h().Step();
    SceneScore()->score = 40;
    AccountGameOver::instance->EntryAccount();
    EXPECT_TRUE(AccountGameOver::instance->GetComponent<engine::Animation>()->IsPlaying("A1"));
    h().StepSeconds(0.2);
    EXPECT_TRUE(Visible("AccountPanel/DoubleSign"));
    EXPECT_TRUE(h().StepUntil([&] { return Text("AccountPanel/Coins") == "20"; }, 120));
    EXPECT_EQ(SceneScore()->specialPoints, 20 + 20);
    EXPECT_TRUE(h().StepUntil([&] { return Visible("ShareGUI"); }, 200));
}

TEST_F(ScreensFlowTest, WatchAdsWithoutTheAdsLayerClosesThePanelToTheResults) {
    Open();
    AccountGameOver::instance->playAds = nullptr;
    Tap("PlayButton");
    TapEmpty();
    h().Step();
    SceneScore()->score = 100;
    AccountGameOver::instance->EntryAccount();
    h().StepSeconds(0.5);
    Tap("AccountPanel/WatchAds/Sure");
    h().StepSeconds(0.4);
    EXPECT_TRUE(Visible("ShareGUI"));
    EXPECT_FALSE(Visible("MainMenu"));
    EXPECT_FALSE(Visible("AccountPanel"));
    EXPECT_FALSE(AccountGameOver::instance->hasWatchingAds);
    EXPECT_EQ(SceneScore()->specialPoints, 20 + 25) << "no ad, no doubling";
    EXPECT_EQ(Text("ShareGUI/Score"), "100");
    // The results take taps once the guard is down; AGAIN starts the next game.
    h().StepSeconds(ShareGUI::kTapGuardSeconds);
    Tap("ShareGUI/Restart");
    EXPECT_TRUE(Visible("HUD"));
    EXPECT_FALSE(Visible("ShareGUI"));
}

// A level with the badge number and the scale it must give.
struct BadgeCase {
    int level;
    int index;
    float scale;
};

TEST_F(ScreensFlowTest, TheLevelBadgeFollowsTheLevelTable) {
    const BadgeCase cases[] = {{1, 0, 0.5f},  {9, 0, 0.5f},  {10, 1, 0.6f},  {19, 1, 0.6f},
                               {20, 2, 0.7f}, {30, 3, 0.8f}, {40, 4, 0.85f}, {49, 4, 0.85f},
                               {50, 5, 0.9f}, {59, 5, 0.9f}, {60, 6, 1.0f},  {250, 6, 1.0f}};
    Open();
    MainMenuGUI* menu = MainMenuGUI::instance;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        MainMenuGUI::LevelBadge b = MainMenuGUI::BadgeForLevel(c.level);
        EXPECT_EQ(b.index, c.index);
        EXPECT_FLOAT_EQ(b.scale, c.scale);
        // Through the menu: the level comes back from its text.
        menu->levelText->text = std::to_string(c.level);
        menu->setLevelLogo();
        EXPECT_EQ(menu->levelLogo->sprite.name, "levelBadge" + std::to_string(c.index));
        EXPECT_FLOAT_EQ(menu->levelLogo->transform()->localScale().x, c.scale);
    }
    // A text that is not a number counts as the first level rather than failing.
    menu->levelText->text = "LEVEL";
    menu->setLevelLogo();
    EXPECT_EQ(menu->levelLogo->sprite.name, "levelBadge0");

    // The menu's own figures: 12650 points of experience are level 13, 65% through.
    SceneScore()->lifetimeScore = 12650;
    SceneScore()->highScore = 1280;
    h().Step();
    EXPECT_EQ(Text("MainMenu/Level"), "13");
    EXPECT_EQ(Text("MainMenu/Best"), "1,280");  // grouped as English writes it
    EXPECT_NEAR(Component<engine::Image>("LevelFill")->fillAmount(), 0.65f, 1e-4);
    // Shown again after a game, it picks the badge of the new level.
    menu->Deactivate();
    menu->Activate();
    EXPECT_EQ(menu->levelLogo->sprite.name, "levelBadge1");
}

TEST_F(ScreensFlowTest, TheTipsSliderSnapsPageByPageAndMovesItsDots) {
    Open();
    auto* slider = Component<SliderController>("Tips");
    auto* scroll = Component<engine::ScrollRect>("Tips");
    ASSERT_NE(slider, nullptr);
    // The page number is static and outlives the scene, so a value from an earlier test has to be
    // cleared.
    SliderController::index = 0;
    h().Step();
    // Page i of n rests at i / (n - 1) of the scroll range: three pages give 0, 0.5 and 1.
    ASSERT_EQ(slider->pages, (std::vector<float>{0, 0.5f, 1}));
    auto dot = [&](int i) {
        // Red alone tells the dots apart: 1 for the current page, 0.5 for the others.
        return Component<engine::Image>("Point/Dot" + std::to_string(i))->color.r;
    };
    EXPECT_EQ(dot(0), 1);
    EXPECT_EQ(dot(1), 0.5f);

    engine::Vector2 c =
        h().Find("Tips")->GetComponent<engine::RectTransform>()->CanvasRect().center();
    // A drag in six equal moves, about 33 units each for 200, so that the scroll view sees
    // movement and not one jump. The two seconds afterwards let the page settle before its
    // position is read.
    auto drag = [&](float dx) {
        h().PressScreen(c.x, c.y);
        for (int i = 1; i <= 6; ++i) h().MoveScreen(c.x + dx * static_cast<float>(i) / 6, c.y);
        h().ReleaseScreen(c.x + dx, c.y);
        h().StepSeconds(2);
    };
    drag(-200);  // to the left: the next page
    EXPECT_EQ(SliderController::index, 1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 0.01f);
    EXPECT_EQ(dot(1), 1);
    EXPECT_EQ(dot(0), 0.5f);
    drag(-200);
    drag(-200);  // past the last page: stays there
    EXPECT_EQ(SliderController::index, 2);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 0.01f);
    drag(2000);  // pinned at the left end when let go: no page turns
    EXPECT_EQ(SliderController::index, 2);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 0.01f);
    drag(200);  // back a page
    EXPECT_EQ(SliderController::index, 1);
    drag(200);
    EXPECT_EQ(SliderController::index, 0);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 0.01f);

    // A fourth page: the list is rebuilt as 0, 1/3, 2/3, 1.
    engine::GameObject* extra = engine::GameObject::Create("Page4", scroll->content->transform());
    extra->AddComponent<engine::RectTransform>();
    // The slider notices the new child on its next frame, so the page list is stale until this
    // step.
    h().Step();
    ASSERT_EQ(slider->pages.size(), 4u);
    EXPECT_FLOAT_EQ(slider->pages[1], 1.0f / 3);
    EXPECT_FLOAT_EQ(slider->pages[2], 2.0f / 3);
    // A page number left over from a longer slider never reads past the list.
    SliderController::index = 9;
    // Index 9 is brought back to the last page, 3, and a drag to the next page from there stays on
    // it.
    drag(-200);
    EXPECT_EQ(SliderController::index, 3);
}

// Begins at the first start-up scene instead of the game scene, so it builds its harness itself
// and registers both sets of scenes: the last load needs the game scene by name.
TEST_F(ScreensFlowTest, StartUpGoesFromTheLogoThroughTheFillingBarToTheMenu) {
    h_ = std::make_unique<Harness>();
    GameScene::Register();
    StartUpScenes::Register();
    h().engine().LoadSceneNow(StartUpScenes::kFirst);
    h().Step();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Loading");
    h().Step();
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "LoadScene");
    auto* bar = Component<engine::Image>("ProgressBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->type, engine::Image::Type::Filled);
    // Below any possible fill, so the first comparison holds. After that the bar may stand still
    // but not go back.
    float last = -1;
    int frames = 0;
    ASSERT_TRUE(h().StepUntil(
        [&] {
            // Checked before the bar is looked up, because in the game scene there is no bar to
            // find and Component would record a failure.
            if (engine::SceneManager::activeSceneName() == "Game") return true;
            float f = Component<engine::Image>("ProgressBar")->fillAmount();
            EXPECT_GE(f, last);
            last = f;
            ++frames;
            return false;
        },
        200));
    EXPECT_GE(frames, 30) << "2 a second: at least half a second of bar";
    h().Step(2);
    EXPECT_TRUE(Visible("MainMenu"));
}

// Calls the relay's methods directly, without a tap, and expects the same panel and dimming as
// from the menu's button.
TEST_F(ScreensFlowTest, TheButtonRelayOpensAndClosesSettings) {
    Open();
    ASSERT_NE(UIEvent::instance, nullptr);
    UIEvent::instance->OpenSetting();
    h().StepSeconds(0.4);
    EXPECT_TRUE(Visible("Settings"));
    EXPECT_TRUE(Visible("Mask"));
    UIEvent::instance->CloseSetting();
    h().StepSeconds(0.4);
    EXPECT_FALSE(Visible("Settings"));
    EXPECT_FALSE(Visible("Mask"));
}

TEST_F(ScreensFlowTest, TheResultsPanelShowsTheGameAndLeadsToARestartOrHome) {
    Open();
    auto* results = Component<GameOverGUI>("GameOverGUI");
    ASSERT_NE(results, nullptr);
    SceneScore()->score = 321;
    SceneScore()->secondaryScore = 17;
    engine::LogCapture capture;
    results->Activate();
    h().Step(2);
    EXPECT_TRUE(capture.Contains("game over: no screenshot of the board to share"))
        << "no screenshot was taken: said so";
    EXPECT_EQ(Text("GameOverGUI/Score"), "321");
    EXPECT_EQ(Text("GameOverGUI/Merged"), "17");
    EXPECT_EQ(Text("GameOverGUI/Coins"), std::to_string(SceneScore()->specialPoints));

    Tap("GameOverGUI/Restart");
    h().Step(2);
    EXPECT_FALSE(Visible("GameOverGUI"));
    EXPECT_EQ(SceneScore()->score, 0) << "a new game began";
    EXPECT_TRUE(Visible("HUD"));

    results->Activate();
    h().Step();
    Tap("GameOverGUI/Home");
    h().StepSeconds(0.4);
    EXPECT_FALSE(Visible("GameOverGUI"));
    EXPECT_TRUE(Visible("MainMenu"));
}

// Each way into a new game shows its prices and score from the start, not
// the last game's until something changes them.
TEST_F(ScreensFlowTest, ANewGameShowsItsOwnPricesAndScoreAtOnce) {
    Open();
    Tap("PlayButton");
    TapEmpty();
    h().Step();
    struct Route {
        const char* name;
        std::function<void()> go;
    };
    const Route routes[] = {
        {"pause, restart", [this] { RestartFromPause(); }},
        {"home, play", [this] { HomeThenPlay(); }},
        {"results, restart", [this] { RestartFromResults(); }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        // What a last game leaves on the HUD.
        SceneGame()->trashPrice = 45;
        SceneGame()->HammerPrice = 45;
        SceneScore()->score = 99;
        InGameGUI::instance->RefreshTrashPrice();
        InGameGUI::instance->RefreshScore();
        h().Step();
        ASSERT_EQ(Text("HUD/TrashButton/TrashPrice"), "45");
        ASSERT_EQ(Text("HUD/Score"), "99");
        r.go();
        ASSERT_TRUE(Visible("HUD"));
        EXPECT_EQ(Text("HUD/TrashButton/TrashPrice"), "20");
        EXPECT_EQ(Text("HUD/HammerButton/HammerPrice"), "20");
        EXPECT_EQ(Text("HUD/Score"), "0");
    }
}

// The hammer's page says one sentence in two keys: it reads as two lines of
// one text (one size, one colour, a line apart), not as two texts far apart.
TEST_F(ScreensFlowTest, TheHammersPageReadsAsOneTextOnTwoLines) {
    Open();
    Tap("PlayButton");
    TapEmpty();
    h().Step();
    TutorialGUI::instance->ShowPager4();
    h().Step();
    auto* first = TutorialGUI::instance->shovelTutoriaText1.get();
    auto* second = TutorialGUI::instance->shovelTutoriaText2.get();
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->text.empty());
    EXPECT_FALSE(second->text.empty());
    EXPECT_EQ(first->fontSize, second->fontSize);
    EXPECT_EQ(first->color, second->color);
    const float a = first->GetComponent<engine::RectTransform>()->CanvasRect().center().y;
    const float b = second->GetComponent<engine::RectTransform>()->CanvasRect().center().y;
    EXPECT_GT(a, b) << "the first key's line above";
    EXPECT_LE(a - b, 1.5f * static_cast<float>(first->fontSize)) << "a line apart, not a gap";
}

// Texts on the screens keep clear of what they would run under: the close
// hint stays on the tutorial's card, off the board, and the panel titles
// stop short of the buttons beside them.
TEST_F(ScreensFlowTest, ScreenTextsStayClearOfTheBoardAndTheButtons) {
    Open();
    auto rect = [&](const std::string& path) {
        auto* r = Component<engine::RectTransform>(path);
        // A wrong path is already recorded as a failure by Component; the empty rectangle just
        // lets the test go on.
        return r ? r->CanvasRect() : engine::Rect{};
    };
    // Shared edges count as inside.
    auto inside = [](engine::Rect in, engine::Rect out) {
        return in.xMin() >= out.xMin() && in.xMax() <= out.xMax() && in.yMin() >= out.yMin() &&
               in.yMax() <= out.yMax();
    };
    // Rectangles that only touch count as apart, since their overlap has a width or height of 0.
    auto apart = [](engine::Rect a, engine::Rect b) {
        engine::Rect i = engine::Rect::Intersect(a, b);
        return i.width <= 0 || i.height <= 0;
    };

    Tap("PlayButton");
    // The card must be showing, as its rectangle is the limit for the hint.
    ASSERT_TRUE(Visible("Pager1"));
    EXPECT_TRUE(inside(rect("Tutorial/TapToClose"), rect("Pager1")));
    TapEmpty();
    h().Step();

    Pause();
    EXPECT_TRUE(apart(rect("PausePanel/Title"), rect("PausePanel/SoundButton")));
    Tap("PausePanel/Home");
    h().StepSeconds(0.4);

    Tap("SettingsButton");
    h().StepSeconds(0.4);
    ASSERT_TRUE(Visible("SettingsPanel"));
    EXPECT_TRUE(apart(rect("SettingsPanel/Title"), rect("SettingsPanel/CloseButton")));

    // The results' level ring has its caption, clear of the figures and buttons.
    Component<GameOverGUI>("GameOverGUI")->Activate();
    h().Step();
    EXPECT_EQ(Text("GameOverGUI/LevelCaption"), "Level");
    // The ring's fill, the merged figure and the Home button are the caption's neighbours, each
    // checked under its own trace so that a failure names the one it hits.
    for (const char* other : {"GameOverGUI/LevelFill", "GameOverGUI/Merged", "GameOverGUI/Home"}) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(apart(rect("GameOverGUI/LevelCaption"), rect(other)));
    }
}

}  // namespace
}  // namespace pipfold::test

namespace pipfold::test {
namespace {

// A language chosen mid-game reaches what is already on screen at once (the
// tutorial's page, the HUD's figures); figures, dates and percentages are
// written the way the language writes them.
TEST_F(ScreensFlowTest, WhatIsOnScreenFollowsALanguageChosenMidGame) {
    Open();
    Tap("PlayButton");
    ASSERT_TRUE(Visible("Pager1"));
    SceneScore()->score = 12345;
    InGameGUI::instance->RefreshScore();
    BestGames::Record(1234567, "2027-01-03");
    ASSERT_NE(RankingGUI::instance, nullptr);
    struct Case {
        const char* language;
        const char* score;
        const char* row;
        const char* date;
        const char* percent;
    };
    const Case cases[] = {
        {"German", "12.345", "1.  1.234.567", "3. Jan. 2027", "100\u00a0%"},
        {"French", "12\u202f345", "1er  1\u202f234\u202f567", "3 janv. 2027", "100\u202f%"},
        {"Japanese", "12,345", "1位  1,234,567", "2027年1月3日", "100%"},
        {"English", "12,345", "1st  1,234,567", "3 Jan 2027", "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageHelper::SetLanguage(c.language);
        h().Step();
        const std::string page =
            LanguageHelper::GetString("tl1_1", "") + "\n" + LanguageHelper::GetString("tl1_2", "");
        EXPECT_EQ(TutorialGUI::instance->img1Text1->text, page);
        EXPECT_EQ(Text("HUD/Score"), c.score);
        // The ranking is opened from the menu, never under the settings.
        RankingGUI::instance->Show();
        ASSERT_FALSE(RankingGUI::instance->scoreTexts.empty());
        EXPECT_EQ(RankingGUI::instance->scoreTexts[0]->text, c.row);
        EXPECT_EQ(RankingGUI::instance->dateTexts[0]->text, c.date);
        ASSERT_NE(LookSettingsGUI::instance, nullptr);
        LookSettingsGUI::instance->RefreshLabels();
        const std::string size = LookSettingsGUI::instance->textSizeText->text;
        EXPECT_TRUE(size.ends_with(LanguageHelper::GetString("value_separator", "") + c.percent))
            << size;
    }
}

}  // namespace
}  // namespace pipfold::test
