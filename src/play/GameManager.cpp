#include "play/GameManager.h"

#include <cmath>
#include <optional>

#include "base/engine/Camera.h"
#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/PrefsStore.h"
#include "base/engine/Time.h"
#include "base/engine/anim/SkeletonAnimation.h"
#include "base/platform/Services.h"
#include "board/DicePointHandler.h"
#include "board/GridMap.h"
#include "board/GridRowsContainer.h"
#include "board/GridTile.h"
#include "board/progress/SavedGame.h"
#include "board/progress/ScoreHandler.h"
#include "core/BoardEvents.h"
#include "core/FlowEvents.h"
#include "core/GameState.h"
#include "core/NoticeEvents.h"
#include "core/ProgressEvents.h"
#include "core/SoundEvents.h"
#include "core/text/LanguageHelper.h"
#include "play/CameraManager.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/DiceCompoundSpawner.h"
#include "play/GridSpawner.h"
#include "rules/Guards.h"
#include "rules/Scoring.h"

namespace pipfold {

void GameManager::Awake() {
    engine::Time::SetTargetFrameRate(60);
    if (!platform::Services::Network().NetworkReachable()) {
        trashPriceAdd = rules::Prices::RiseFor(false);
        spiderProbability = 80;
        spawnerCompoundPercentage = 67;
    }
    InitMultiLanguage();
    // A new board drops the saved game until its first move settles.
    Subscription restarted = FlowEvents::GameRestarted.Subscribe([this](bool) {
        // A continued game deals its board anew first; the saved one must
        // stay in the store until it is back on the board.
        if (!restoring_) SavedGame::Clear();
        saving_ = true;
        lastSaved_.reset();
        // The piece's values are drawn on its first frame; until then the
        // snapshot fails and the first one taken becomes the baseline.
    });
    Subscription account = FlowEvents::AccountRequested.Subscribe([this] {
        saving_ = false;
        SavedGame::Clear();
    });
    Subscription over = BoardEvents::GameOver.Subscribe([this](int, int) {
        saving_ = false;
        SavedGame::Clear();
    });
    events_ = Subscription::Of(std::move(restarted), std::move(account), std::move(over));
}

void GameManager::OnDestroy() {
    events_.Close();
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
    FlowEvents::GameReady();
}

void GameManager::Update() {
    SaveWhenSettled();
    if (skill) {
        bool want = skillCount > 0;
        if (skill->activeSelf() != want) skill->SetActive(want);
    }
}

bool GameManager::Paused() const {
    return gamePaused || GameState::shared().InputHeld();
}

void GameManager::SpawnGrid() {
    if (gridSpawner) gridSpawner->SpawnGridByDuplicatingFirstTile(firstGridTile.get());
}

void GameManager::InitLeaderBoard() {
    // The answer may come after the scene is gone.
    engine::Ref<GameManager> self(this);
    platform::Services::Social().AuthenticateLocalUser([self](bool success) {
        if (self) self->ProcessAuthentication(success);
    });
}

void GameManager::ProcessAuthentication(bool success) {
    engine::Log::Info(success ? "Authenticated, checking achievements" : "Failed to authenticate");
}

void GameManager::InitMultiLanguage() {
    // The player's choice, else the system's language on a first start.
    LanguageHelper::SetLanguage(LanguageHelper::Preferred(platform::Services::Device().locale));
}

void GameManager::StartGame() {
    RestartGame(false);
    // The menu goes, then a first game shows the tutorial with a gift of coins.
    FlowEvents::GameStarted();
    FlowEvents::TutorialOffered();
    ScoreHandler* score = scene_.score();
    if (score) {
        score->LoadFirstUseDustbin();
        if (score->fristUseDustbin != "true" && tip) tip->SetActive(true);
    }
}

void GameManager::RestartGame(bool flag) {
    SoundEvents::Play(GameSound::gamestart);
    skillCount = 0;
    rules::Prices prices = ToolPrices();
    prices.Reset();
    SetToolPrices(prices);
    GameState::shared().hasWatchingAds = false;
    if (engine::Camera* cam = engine::Camera::main(); cam && CameraManager::instance) {
        cam->transform()->SetPosition(CameraManager::instance->originalPosition);
    }
    if (ScoreHandler* sh = scene_.score()) sh->reset();
    // A drop still merging would go on writing into the cleared board and
    // deal a second piece when it ends.
    if (DiceCompound* piece = scene_.piece()) piece->CancelDrop();
    GridSpawner::ClearGrid();
    if (DiceCompound* piece = scene_.piece()) piece->RespawnDiceCompound(RANDOM_DICE_TYPE);
    FlowEvents::GameRestarted(flag);
}

bool GameManager::TakeSnapshot(SavedGame& out) const {
    DiceCompound* piece = scene_.piece();
    DicePointHandler* draw = DicePointHandler::instance;
    ScoreHandler* sh = scene_.score();
    if (!piece || !draw || !sh || !gridRowsContainer) return false;
    // Mid-move: a drop merging, the hammer armed, a piece not yet drawn. A
    // pause panel or a store over the board is no reason: a move that settles
    // behind one is a move like any other.
    rules::Moment now = piece->Now();
    now.hammerArmed = GameState::shared().useHammer;
    if (rules::Guards::Save(now) != rules::Refusal::none) return false;
    out.piece.clear();
    for (const auto& d : piece->dices) {
        if (!d) continue;
        if (d->diceValue <= 0) return false;
        out.piece.push_back(d->diceValue);
    }
    if (out.piece.empty() || out.piece.size() > 2) return false;
    out.tiles.clear();
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            GridTile* t = gridRowsContainer->TileAt(r, c);
            if (!t) return false;
            out.tiles.push_back(t->tileValue);
        }
    }
    out.turn = static_cast<int>(std::lround(piece->targetRotation.z / 90.f)) & 3;
    out.score = sh->score;
    out.merges = sh->secondaryScore;
    out.bombs = skillCount;
    out.hammerPrice = HammerPrice;
    out.trashPrice = trashPrice;
    out.drawTop = draw->DiceScore;
    out.maximumValue = draw->MaximumDiceScore;
    out.lastDrawn = draw->tempLastDiceScore;
    out.watchedAd = GameState::shared().hasWatchingAds;
    out.deal = DicePointHandler::Deal().state();
    return true;
}

void GameManager::SaveWhenSettled() {
    if (!saving_) return;
    SavedGame now;
    if (!TakeSnapshot(now)) return;
    if (lastSaved_ == now) return;
    // The first settled look at a fresh board is what was dealt, not a move.
    const bool baseline = !lastSaved_;
    lastSaved_ = now;
    if (baseline) return;
    // Committed by the store's writer, off this frame: a game killed before
    // that keeps the move before, which is as settled as this one.
    engine::PrefsStore::Batch offTheFrame(engine::PlayerPrefs::Store());
    now.Store();
}

bool GameManager::ContinueGame() {
    std::optional<SavedGame> saved = SavedGame::Load();
    DiceCompound* piece = scene_.piece();
    DicePointHandler* draw = DicePointHandler::instance;
    if (!saved || !piece || !draw || !gridRowsContainer || !DiceCompoundSpawner::instance)
        return false;
    restoring_ = true;
    RestartGame(false);
    restoring_ = false;
    FlowEvents::GameStarted();
    // Restart dealt a fresh piece; the saved one replaces it.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            GridTile* tile = gridRowsContainer->TileAt(r, c);
            const int v = saved->tiles[static_cast<size_t>(r * 5 + c)];
            if (!tile || v == 0) continue;
            engine::GameObject* go = engine::Object::Instantiate("Dice");
            if (!go) continue;
            auto* die = go->GetComponent<Dice>();
            die->presetValue = v;
            die->diceValue = v;
            engine::Vector3 at = tile->transform()->position();
            go->transform()->SetPosition({at.x, at.y, piece->dropZoffset});
            go->SetTag("Dice");
            tile->placedDice = die;
            tile->tileValue = v;
        }
    }
    DiceCompoundSpawner::instance->SpawnDicesWithValues(saved->piece);
    for (const auto& d : piece->dices) {
        if (d) d->diceValue = d->presetValue;
    }
    if (saved->piece.size() > 1) {
        const float z = 90.f * static_cast<float>(saved->turn);
        piece->targetRotation = {0, 0, z};
        piece->rotationVector = piece->targetRotation;
        piece->targetRotationGraphic = {0, 0, -z};
        piece->rotationVectorGraphic = piece->targetRotationGraphic;
        piece->transform()->SetEulerAngles(piece->rotationVector);
        for (const auto& d : piece->dices) {
            if (d) d->transform()->SetLocalEulerAngles(piece->rotationVectorGraphic);
        }
    }
    if (ScoreHandler* sh = scene_.score()) {
        sh->score = saved->score;
        sh->secondaryScore = saved->merges;
    }
    skillCount = saved->bombs;
    // Saved only between moves: no bomb award is still playing.
    canDragSkill = true;
    HammerPrice = saved->hammerPrice;
    trashPrice = saved->trashPrice;
    draw->DiceScore = saved->drawTop;
    draw->MaximumDiceScore = saved->maximumValue;
    draw->tempLastDiceScore = saved->lastDrawn;
    // Dealing on from where the saved game stood, as if it had never stopped;
    // a game saved before the deal was kept deals on from where it stands now.
    if (saved->deal) (void)DicePointHandler::Deal().SetState(*saved->deal);
    GameState::shared().hasWatchingAds = saved->watchedAd;
    lastSaved_ = *saved;
    ProgressEvents::ScoreChanged();
    ProgressEvents::SkillCountChanged();
    ProgressEvents::CoinsChanged();
    return true;
}

int GameManager::CoinReward(int score, bool doubleCoins, bool watchedAd) {
    return rules::Scoring::CoinReward(score, doubleCoins, watchedAd);
}

rules::Prices GameManager::ToolPrices() const {
    rules::Prices p;
    p.hammer = HammerPrice;
    p.trash = trashPrice;
    p.rise = trashPriceAdd;
    return p;
}

void GameManager::SetToolPrices(const rules::Prices& prices) {
    HammerPrice = prices.hammer;
    trashPrice = prices.trash;
    trashPriceAdd = prices.rise;
}

engine::Task GameManager::GameOver() {
    ScoreHandler* sh = scene_.score();
    if (sh) sh->LoadDoubleCoinsState();
    SoundEvents::Play(GameSound::gameover);
    const int score = sh ? sh->score : 0;
    const bool doubleCoins = sh && sh->doublCoinsState == "true";
    const bool watched = GameState::shared().hasWatchingAds;
    const int reward = CoinReward(score, doubleCoins, watched);
    if (sh) sh->increaseSpecialPoints(reward);
    lastReward = reward;
    // The HUD keeps a new best score, reports it and closes.
    FlowEvents::FinalScore(score);
    if (sh) sh->SaveNumberOfTime();
    BoardEvents::GameOver(score, reward);
    co_await engine::NextFrame{};
}

void GameManager::RespawnDices() {
    if (DiceCompound* piece = scene_.piece()) piece->RespawnDiceCompound(RANDOM_DICE_TYPE);
}

void GameManager::ClearGrid() {
    GridSpawner::ClearGrid();
}

void GameManager::EntryAccountGUI() {
    FlowEvents::AccountRequested();
}

std::string GameManager::GetString(const std::string& name, const std::string& defaultValue) const {
    auto it = dic.find(name);
    return it == dic.end() ? defaultValue : it->second;
}

void GameManager::TestMode() {
    engine::Log::Error("");
    EntryAccountGUI();
}

void GameManager::TestDiffculty() {
    NoticeEvents::Notice(platform::Services::Device().systemLanguage);
}

void GameManager::DeleteData() {
    engine::PlayerPrefs::DeleteAll();
}

void GameManager::DebugCommands() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::P)) RestartGame(false);
    if (Input::GetKeyDown(KeyCode::R)) RespawnDices();
    if (Input::GetKeyDown(KeyCode::C)) ClearGrid();
    if (Input::GetKeyDown(KeyCode::D)) engine::PlayerPrefs::DeleteAll();
    if (Input::GetKeyDown(KeyCode::O)) EntryAccountGUI();
}

}  // namespace pipfold
