/*
 * Runs the course of a game: setting up the scene, starting and restarting, and paying out at the
 * end. It holds little board logic itself, and instead calls the spawner, piece and score objects
 * and announces each stage through GameEvents. Start lays the grid before asking for the first
 * piece. RestartGame is the common reset, used by StartGame and by a debug key.
 */
#include "flow/GameManager.h"

#include "board/GridSpawner.h"
#include "board/GridTile.h"
#include "core/GameEvents.h"
#include "core/GameState.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "flow/CameraManager.h"
#include "pieces/DiceCompound.h"
#include "pieces/DiceCompoundSpawner.h"
#include "platform/Services.h"
#include "progress/ScoreHandler.h"
#include "screens/LanguageHelper.h"

namespace pipfold {

void GameManager::Awake() {
    SceneInstance::Awake();
    engine::Time::SetTargetFrameRate(60);
    // Without a network these three tuning values replace the ones the object was set up with. The
    // check is made once, so a connection that comes later does not restore them.
    if (!platform::Services::Network().NetworkReachable()) {
        trashPriceAdd = 30;
        spiderProbability = 80;
        spawnerCompoundPercentage = 67;
    }
    InitMultiLanguage();
}

void GameManager::Start() {
    SpawnGrid();
    InitLeaderBoard();
    if (TopBackground) {
        if (auto* anim = TopBackground->GetComponent<engine::SkeletonAnimation>()) {
            anim->SetAnimation(0, "tip", true);
        }
    }
    DiceCompoundSpawner::Call(&DiceCompoundSpawner::SpawnDices, SINGLE_DICE_TYPE);
    engine::Time::SetTargetFrameRate(60);
    GameEvents::GameReady();
}

void GameManager::Update() {
    if (skill) {
        bool want = skillCount > 0;
        // SetActive is called only when the wanted state differs, not on each frame.
        if (skill->activeSelf() != want) skill->SetActive(want);
    }
}

void GameManager::SpawnGrid() {
    if (gridSpawner) gridSpawner->SpawnGridByDuplicatingFirstTile(firstGridTile.get());
}

void GameManager::InitLeaderBoard() {
    // The answer may come after the scene is gone.
    engine::Ref<GameManager> self(this);
    platform::Services::Social().AuthenticateLocalUser([self](bool success) {
        // The Ref is tested when the answer arrives, because a captured plain pointer could dangle
        // by then.
        if (self) self->ProcessAuthentication(success);
    });
}

void GameManager::ProcessAuthentication(bool success) {
    engine::Log::Info(success ? "Authenticated, checking achievements" : "Failed to authenticate");
}

void GameManager::InitMultiLanguage() {
    LanguageHelper::SetLanguage("English");
}

void GameManager::StartGame() {
    // The reset comes first, so listeners to the events below find a fresh board and score.
    RestartGame(false);
    // The menu goes, then a first game shows the tutorial with a gift of coins.
    GameEvents::GameStarted();
    GameEvents::TutorialOffered();
    ScoreHandler* score = ScoreHandler::instance;
    if (score) {
        // The stored flag must be loaded before it is compared. Any value other than "true" shows
        // the tip.
        score->LoadFirstUseDustbin();
        if (score->fristUseDustbin != "true" && tip) tip->SetActive(true);
    }
}

void GameManager::RestartGame(bool flag) {
    GameEvents::Play(GameSound::gamestart);
    skillCount = 0;
    trashPrice = 20;
    HammerPrice = 20;
    GameState::shared().hasWatchingAds = false;
    // The view moves back only when there is both a main camera and a remembered position;
    // otherwise it stays where it is.
    if (engine::Camera* cam = engine::Camera::main(); cam && CameraManager::instance) {
        cam->transform()->SetPosition(CameraManager::instance->originalPosition);
    }
    ScoreHandler::Call(&ScoreHandler::reset);
    // A drop still merging would go on writing into the cleared board and
    // deal a second piece when it ends.
    DiceCompound::Call(&DiceCompound::CancelDrop);
    GridSpawner::ClearGrid();
    // Dealt after the drop is cancelled and the grid cleared, so the new piece meets an empty
    // board. GameRestarted follows last, once the reset is complete.
    DiceCompound::Call(&DiceCompound::RespawnDiceCompound, RANDOM_DICE_TYPE);
    GameEvents::GameRestarted(flag);
}

int GameManager::CoinReward(int score, bool doubleCoins, bool watchedAd) {
    // Integer division drops the remainder. A score of 103 has base 25: one bonus pays 50, and
    // both together pay the full 103, not 100.
    const int base = score / 4;
    if (doubleCoins && watchedAd) return score;
    if (doubleCoins || watchedAd) return base * 2;
    return base;
}

// The order matters: the double-coins state is loaded before it is read, and the reward is
// credited before listeners hear of the result. Without a ScoreHandler the score and reward are 0
// and the events still go out.
engine::Task GameManager::GameOver() {
    ScoreHandler* sh = ScoreHandler::instance;
    if (sh) sh->LoadDoubleCoinsState();
    GameEvents::Play(GameSound::gameover);
    const int score = sh ? sh->score : 0;
    const bool doubleCoins = sh && sh->doublCoinsState == "true";
    // RestartGame clears this flag, so an ad counts only for the game it was watched in.
    const bool watched = GameState::shared().hasWatchingAds;
    const int reward = CoinReward(score, doubleCoins, watched);
    if (sh) sh->increaseSpecialPoints(reward);
    lastReward = reward;
    // The HUD keeps a new best score, reports it and closes.
    GameEvents::FinalScore(score);
    if (sh) sh->SaveNumberOfTime();
    GameEvents::GameOver(score, reward);
    // All the work is done before this wait; the coroutine then ends after one more frame.
    co_await engine::NextFrame{};
}

void GameManager::RespawnDices() {
    DiceCompound::Call(&DiceCompound::RespawnDiceCompound, RANDOM_DICE_TYPE);
}

void GameManager::ClearGrid() {
    GridSpawner::ClearGrid();
}

void GameManager::EntryAccountGUI() {
    GameEvents::AccountRequested();
}

std::string GameManager::GetString(const std::string& name, const std::string& defaultValue) const {
    auto it = dic.find(name);
    // A missing name gives the caller's default, while a name stored with an empty string gives
    // that empty string.
    return it == dic.end() ? defaultValue : it->second;
}

void GameManager::TestMode() {
    engine::Log::Error("");
    EntryAccountGUI();
}

void GameManager::DeleteData() {
    // Wipes all stored preferences, not just those this class uses.
    engine::PlayerPrefs::DeleteAll();
}

void GameManager::DebugCommands() {
    using engine::Input;
    using engine::KeyCode;
    // The checks are independent, so several keys pressed in the same frame all act, in this
    // order.
    if (Input::GetKeyDown(KeyCode::P)) RestartGame(false);
    if (Input::GetKeyDown(KeyCode::R)) RespawnDices();
    if (Input::GetKeyDown(KeyCode::C)) ClearGrid();
    if (Input::GetKeyDown(KeyCode::D)) engine::PlayerPrefs::DeleteAll();
    if (Input::GetKeyDown(KeyCode::O)) EntryAccountGUI();
}

}  // namespace pipfold
