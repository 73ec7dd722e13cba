#include "ui/screens/InGameGUI.h"

#include <algorithm>
#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/anim/SkeletonAnimation.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/Text.h"
#include "board/progress/ScoreHandler.h"
#include "core/GameEvents.h"
#include "core/text/LanguageHelper.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/ExplodeSkill.h"
#include "play/GameManager.h"
#include "rules/Guards.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/MaskLayerController.h"
#include "ui/screens/SoundsManager.h"
#include "ui/screens/TutorialGUI.h"
#include "ui/social/RankManager.h"

namespace pipfold {

std::function<void()> InGameGUI::openStore;

namespace {

void SetText(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->text = LanguageHelper::Number(value);
}

void Play(const engine::Ref<engine::SkeletonAnimation>& anim, const char* name, bool loop) {
    if (anim) anim->SetAnimation(0, name, loop);
}

}  // namespace

void InGameGUI::Awake() {
    SceneInstance::Awake();
    useHammer = false;
    allDice.clear();
    GameEvents::Listener l;
    l.onHammerDisarmed = [this] {
        if (UIMask) UIMask->SetActive(false);
        if (tipUnderMask_ && tip) tip->SetActive(true);
        tipUnderMask_ = false;
        GameManager* gm = GameManager::instance;
        if (gm && gm->skillCount <= 0 && skillCount) skillCount->gameObject()->SetActive(false);
    };
    l.onHammerSwung = [this] { StartCoroutine(Dice::playIdelAni()); };
    // A new game may be dealt while the HUD is hidden or already shown; its
    // prices and score start over either way.
    l.onGameRestarted = [this](bool) { RefreshAll(); };
    l.onFinalScore = [this](int score) {
        ScoreHandler* sh = ScoreHandler::instance;
        if (sh && score > lastHighScore) {
            sh->highScore = score;
            RankManager::Call(&RankManager::reportScore, sh->highScore);
        }
        Deactivate();
    };
    events_ = GameEvents::Subscribe(std::move(l));
}

void InGameGUI::OnDestroy() {
    events_.Close();
    counters_.Close();
    // The shared state is this one's to reset, not an older one's going.
    if (instance.get() != this) return;
    useHammer = false;
    allDice.clear();
}

void InGameGUI::OnEnable() {
    GameEvents::Listener l;
    l.onScoreChanged = [this] { RefreshScore(); };
    l.onHighScoreChanged = [this] { RefreshHighScore(); };
    l.onCoinsChanged = [this] { RefreshCoins(); };
    l.onSkillCountChanged = [this] { RefreshSkillCount(); };
    counters_ = GameEvents::Subscribe(std::move(l));
    RefreshAll();
    if (ScoreHandler* sh = ScoreHandler::instance) {
        sh->loadHighScoreFromPrefs();
        lastHighScore = sh->highScore;
        sh->LoadFirstUseDustbin();
    }
    Play(shovel, "idle", true);
    Play(dustbin, "idle", true);
}

void InGameGUI::Start() {
    ScoreHandler* sh = ScoreHandler::instance;
    if (!sh) return;
    sh->LoadFristUseShovelState();
    if (sh->fristUseShovel == "true" && shovelTip) shovelTip->SetActive(false);
    if (tip) tip->SetActive(sh->fristUseDustbin != "true");
}

void InGameGUI::Update() {
    // Figures already shown follow a language chosen mid-game.
    if (language_ != LanguageHelper::Revision()) RefreshAll();
    if (hammerText && GameManager::instance) {
        hammerText->text = LanguageHelper::Number(GameManager::instance->HammerPrice);
    }
}

void InGameGUI::RefreshAll() {
    language_ = LanguageHelper::Revision();
    RefreshCoins();
    RefreshHighScore();
    RefreshScore();
    RefreshTrashPrice();
    RefreshSkillCount();
    if (hammerText && GameManager::instance) {
        hammerText->text = LanguageHelper::Number(GameManager::instance->HammerPrice);
    }
}

void InGameGUI::RefreshScore() {
    if (ScoreHandler::instance) SetText(scoreText, ScoreHandler::instance->score);
}

void InGameGUI::RefreshHighScore() {
    if (ScoreHandler::instance) SetText(highScoreText, ScoreHandler::instance->highScore);
}

void InGameGUI::RefreshCoins() {
    if (ScoreHandler::instance) SetText(coinsText, ScoreHandler::instance->specialPoints);
}

void InGameGUI::RefreshTrashPrice() {
    if (GameManager::instance) SetText(trashPrice, GameManager::instance->trashPrice);
    RefreshCoins();
}

void InGameGUI::RefreshHanmmerPrice() {
    RefreshCoins();
}

void InGameGUI::RefreshSkillCount() {
    if (!skillCount || !GameManager::instance) return;
    int count = GameManager::instance->skillCount;
    skillCount->gameObject()->SetActive(count != 0);
    if (count != 0) skillCount->text = LanguageHelper::Number(count);
}

void InGameGUI::OnTrashButtonClick() {
    ScoreHandler* sh = ScoreHandler::instance;
    GameManager* gm = GameManager::instance;
    DiceCompound* piece = DiceCompound::instance;
    if (!sh || !gm || !piece) return;
    // The dropped dice are still listed as the piece until the next one is dealt.
    if (rules::Guards::Tool(piece->Now()) != rules::Refusal::none) {
        SoundsManager::Play(&SoundsManager::wrongDrop);
        return;
    }
    sh->LoadFirstUseDustbin();
    if (sh->fristUseDustbin != "true") {
        if (tip) tip->SetActive(false);
        if (GUIManager* gui = GUIManager::instance) {
            gui->OpenMask();
            gui->ShowRubbish();
        }
        return;
    }
    if (rules::Guards::Afford(sh->specialPoints, gm->trashPrice) != rules::Refusal::none) {
        OpenStore();
        SoundsManager::Play(&SoundsManager::wrongDrop);
        // Coins bought meanwhile do not complete this press.
        if (rules::Guards::Afford(sh->specialPoints, gm->trashPrice) != rules::Refusal::none)
            return;
    }
    if (trashButton) trashButton->interactable = false;
    Play(dustbin, "product", false);
    sh->removeSpecialPoints(gm->trashPrice);
    rules::Prices prices = gm->ToolPrices();
    prices.RaiseTrash();
    gm->SetToolPrices(prices);
    SoundsManager::Play(&SoundsManager::delete_);
    RefreshTrashPrice();
    GameEvents::Trash();
    piece->RespawnDice(GameManager::SINGLE_DICE_TYPE);
}

void InGameGUI::OnCilckHammer() {
    ScoreHandler* sh = ScoreHandler::instance;
    GameManager* gm = GameManager::instance;
    if (!sh || !gm) return;
    const rules::Moment now =
        DiceCompound::instance ? DiceCompound::instance->Now() : rules::Moment{};
    if (rules::Guards::Tool(now) != rules::Refusal::none) {
        SoundsManager::Play(&SoundsManager::wrongDrop);
        return;
    }
    if (rules::Guards::Afford(sh->specialPoints, gm->HammerPrice) != rules::Refusal::none) {
        SoundsManager::Play(&SoundsManager::wrongDrop);
        OpenStore();
        return;
    }
    std::vector<engine::GameObject*> found = engine::GameObject::FindGameObjectsWithTag("Dice");
    if (rules::Guards::HammerTarget(!found.empty()) != rules::Refusal::none) {
        SoundsManager::Play(&SoundsManager::wrongDrop);
        return;
    }
    sh->LoadFristUseShovelState();
    if (sh->fristUseShovel != "true") {
        TutorialGUI::Call(&TutorialGUI::ShowPager4);
        if (shovelTip) shovelTip->SetActive(false);
        if (GUIManager* gui = GUIManager::instance) gui->OpenMask();
        sh->SaveFristUseShovel();
        return;
    }
    if (gm->skillCount > 0) {
        if (engine::GameObject* skill = engine::GameObject::Find("Skill")) {
            if (skill->transform()->childCount() > 1) {
                skill->transform()->GetChild(1)->gameObject()->SetActive(false);
            }
        }
    }
    SoundsManager::Play(&SoundsManager::delete_);
    ExplodeSkill::Call(&ExplodeSkill::hideAllUI, true);
    Play(shovel, "product1", false);
    useHammer = true;
    if (UIMask) UIMask->SetActive(true);
    // The dimming layer lies in the world, under the HUD: a tip shown on the
    // HUD would stay bright above it.
    if (tip && tip->activeSelf()) {
        tip->SetActive(false);
        tipUnderMask_ = true;
    }
    gm->gamePaused = true;
    allDice.clear();
    for (engine::GameObject* die : found) {
        allDice.emplace_back(die);
        Dice::SetDiceLayer(die, 3, false);
    }
}

void InGameGUI::OnPauseButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    GUIManager::Call(&GUIManager::ShowPauseGUI);
}

void InGameGUI::OpenStore() {
    if (openStore) {
        openStore();
    } else {
        engine::Log::Warning("store: there is no store panel in the scene");
    }
    if (trashButton) trashButton->interactable = true;
}

void InGameGUI::OpenUIMask() {
    if (UIMask) UIMask->SetActive(true);
    if (trashButton) trashButton->interactable = false;
    if (pauseButton) pauseButton->interactable = false;
}

void InGameGUI::CloseUIMask() {
    if (UIMask) UIMask->SetActive(false);
    if (trashButton) trashButton->interactable = true;
    if (pauseButton) pauseButton->interactable = true;
}

void InGameGUI::Deactivate() {
    gameObject()->SetActive(false);
}

}  // namespace pipfold
