/*
 * Keeps the HUD's figures in step with the game and carries out presses on the trash and hammer
 * buttons. Counter events rewrite single labels while the HUD is enabled, and enabling it rewrites
 * them all, which makes up for changes missed while hidden. Each tool press passes its guards
 * first, then a one-time explanation, and only then acts. The trash is paid for at once, whereas
 * the hammer is merely armed through state shared with the dice, and a later event puts the HUD
 * back.
 */
#include "ui/screens/InGameGUI.h"

#include <algorithm>
#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/anim/SkeletonAnimation.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/Text.h"
#include "board/progress/ScoreHandler.h"
#include "core/BoardEvents.h"
#include "core/FlowEvents.h"
#include "core/ProgressEvents.h"
#include "core/ToolEvents.h"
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
    // Both names refer to the shared GameState, which outlives this component, so a hammer left
    // armed by an earlier scene has to be cleared here.
    useHammer = false;
    allDice.clear();
    // Puts back what arming changed on the HUD. The tip returns only if arming hid it, so one that
    // was already hidden stays hidden. The pause and the dice layers are not handled here.
    Subscription disarmed = ToolEvents::HammerDisarmed.Subscribe([this] {
        if (UIMask) UIMask->SetActive(false);
        if (tipUnderMask_ && tip) tip->SetActive(true);
        tipUnderMask_ = false;
        GameManager* gm = scene_.game();
        if (gm && gm->skillCount <= 0 && skillCount) skillCount->gameObject()->SetActive(false);
    });
    Subscription swung =
        ToolEvents::HammerSwung.Subscribe([this] { StartCoroutine(Dice::playIdelAni()); });
    // A new game may be dealt while the HUD is hidden or already shown; its
    // prices and score start over either way.
    Subscription restarted = FlowEvents::GameRestarted.Subscribe([this](bool) { RefreshAll(); });
    // The comparison uses the best score from when the HUD was enabled, and it is strict: with 300
    // noted, a final 300 reports nothing, while 301 becomes the best score and is reported.
    Subscription finalScore = FlowEvents::FinalScore.Subscribe([this](int score) {
        ScoreHandler* sh = scene_.score();
        if (sh && score > lastHighScore) {
            sh->highScore = score;
            RankManager::Call(&RankManager::reportScore, sh->highScore);
        }
        Deactivate();
    });
    events_ = Subscription::Of(std::move(disarmed), std::move(swung), std::move(restarted),
                               std::move(finalScore));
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
    counters_ = Subscription::Of(
        ProgressEvents::ScoreChanged.Subscribe([this] { RefreshScore(); }),
        ProgressEvents::HighScoreChanged.Subscribe([this] { RefreshHighScore(); }),
        ProgressEvents::CoinsChanged.Subscribe([this] { RefreshCoins(); }),
        ProgressEvents::SkillCountChanged.Subscribe([this] { RefreshSkillCount(); }));
    RefreshAll();
    if (ScoreHandler* sh = scene_.score()) {
        sh->loadHighScoreFromPrefs();
        // Noted once each time the HUD is enabled and not moved as play goes on, so the end of the
        // game can still tell whether the earlier best was beaten. GUIManager compares with it
        // too.
        lastHighScore = sh->highScore;
        sh->LoadFirstUseDustbin();
    }
    Play(shovel, "idle", true);
    Play(dustbin, "idle", true);
}

void InGameGUI::Start() {
    ScoreHandler* sh = scene_.score();
    if (!sh) return;
    sh->LoadFristUseShovelState();
    // The flags are text, and anything but "true" counts as not yet used. OnEnable asks for the
    // dustbin's flag, so only the shovel's is loaded here.
    if (sh->fristUseShovel == "true" && shovelTip) shovelTip->SetActive(false);
    if (tip) tip->SetActive(sh->fristUseDustbin != "true");
}

void InGameGUI::Update() {
    // Figures already shown follow a language chosen mid-game.
    if (language_ != LanguageHelper::Revision()) RefreshAll();
    // None of the subscriptions of this class reports a new hammer price, so the label is written
    // again on every update.
    if (hammerText && scene_.game()) {
        hammerText->text = LanguageHelper::Number(scene_.game()->HammerPrice);
    }
}

void InGameGUI::RefreshAll() {
    language_ = LanguageHelper::Revision();
    RefreshCoins();
    RefreshHighScore();
    RefreshScore();
    RefreshTrashPrice();
    RefreshSkillCount();
    if (hammerText && scene_.game()) {
        hammerText->text = LanguageHelper::Number(scene_.game()->HammerPrice);
    }
}

void InGameGUI::RefreshScore() {
    if (scene_.score()) SetText(scoreText, scene_.score()->score);
}

void InGameGUI::RefreshHighScore() {
    if (scene_.score()) SetText(highScoreText, scene_.score()->highScore);
}

void InGameGUI::RefreshCoins() {
    if (scene_.score()) SetText(coinsText, scene_.score()->specialPoints);
}

void InGameGUI::RefreshTrashPrice() {
    if (scene_.game()) SetText(trashPrice, scene_.game()->trashPrice);
    // Paying for the trash changes the coins as well as the price, so both labels are written
    // together.
    RefreshCoins();
}

void InGameGUI::RefreshHanmmerPrice() {
    RefreshCoins();
}

void InGameGUI::RefreshSkillCount() {
    if (!skillCount || !scene_.game()) return;
    int count = scene_.game()->skillCount;
    // A count of zero hides the label instead of showing a 0, and its old text stays until the
    // next count that is not zero.
    skillCount->gameObject()->SetActive(count != 0);
    if (count != 0) skillCount->text = LanguageHelper::Number(count);
}

void InGameGUI::OnTrashButtonClick() {
    ScoreHandler* sh = scene_.score();
    GameManager* gm = scene_.game();
    DiceCompound* piece = scene_.piece();
    if (!sh || !gm || !piece) return;
    // The dropped dice are still listed as the piece until the next one is dealt.
    if (rules::Guards::Tool(piece->Now()) != rules::Refusal::none) {
        SoundsManager::Play(&SoundsManager::wrongDrop);
        return;
    }
    // The first press explains the dustbin and ends there: no coins are taken and the piece stays.
    // ShowRubbish has the score keeper save the flag that lets later presses through.
    sh->LoadFirstUseDustbin();
    if (sh->fristUseDustbin != "true") {
        if (tip) tip->SetActive(false);
        if (GUIManager* gui = scene_.gui()) {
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
    // Switched off before the charge, so that another press cannot pay again while this one is
    // being carried out.
    if (trashButton) trashButton->interactable = false;
    Play(dustbin, "product", false);
    // The charge must come before the raise, so the player pays the price that was on the button.
    // With 50 coins and a price of 10, 40 remain, and the raised price counts from the next press.
    sh->removeSpecialPoints(gm->trashPrice);
    rules::Prices prices = gm->ToolPrices();
    prices.RaiseTrash();
    gm->SetToolPrices(prices);
    SoundsManager::Play(&SoundsManager::delete_);
    RefreshTrashPrice();
    BoardEvents::Trash();
    piece->RespawnDice(GameManager::SINGLE_DICE_TYPE);
}

void InGameGUI::OnCilckHammer() {
    ScoreHandler* sh = scene_.score();
    GameManager* gm = scene_.game();
    if (!sh || !gm) return;
    // Unlike the trash, the hammer does not need a piece; without one the guard judges a default
    // Moment.
    const rules::Moment now = scene_.piece() ? scene_.piece()->Now() : rules::Moment{};
    if (rules::Guards::Tool(now) != rules::Refusal::none) {
        SoundsManager::Play(&SoundsManager::wrongDrop);
        return;
    }
    if (rules::Guards::Afford(sh->specialPoints, gm->HammerPrice) != rules::Refusal::none) {
        SoundsManager::Play(&SoundsManager::wrongDrop);
        OpenStore();
        return;
    }
    // The same list answers whether there is anything to hit and later fills allDice, so the dice
    // offered are the ones that were checked.
    std::vector<engine::GameObject*> found = engine::GameObject::FindGameObjectsWithTag("Dice");
    if (rules::Guards::HammerTarget(!found.empty()) != rules::Refusal::none) {
        SoundsManager::Play(&SoundsManager::wrongDrop);
        return;
    }
    // This comes after the price and target checks, so the explanation is spent only on a press
    // that could have armed the hammer. The flag is saved here, and the player has to press again
    // to arm it.
    sh->LoadFristUseShovelState();
    if (sh->fristUseShovel != "true") {
        TutorialGUI::Call(&TutorialGUI::ShowPager4);
        if (shovelTip) shovelTip->SetActive(false);
        if (GUIManager* gui = scene_.gui()) gui->OpenMask();
        sh->SaveFristUseShovel();
        return;
    }
    if (gm->skillCount > 0) {
        if (engine::GameObject* skill = engine::GameObject::Find("Skill")) {
            // Children are counted from 0, so GetChild(1) needs at least two: with one child
            // nothing is hidden, with two the second is.
            if (skill->transform()->childCount() > 1) {
                skill->transform()->GetChild(1)->gameObject()->SetActive(false);
            }
        }
    }
    SoundsManager::Play(&SoundsManager::delete_);
    ExplodeSkill::Call(&ExplodeSkill::hideAllUI, true);
    Play(shovel, "product1", false);
    // Arming takes no coins. From here the dice read this flag to know that a tap is meant for the
    // hammer.
    useHammer = true;
    if (UIMask) UIMask->SetActive(true);
    // The dimming layer lies in the world, under the HUD: a tip shown on the
    // HUD would stay bright above it.
    if (tip && tip->activeSelf()) {
        tip->SetActive(false);
        tipUnderMask_ = true;
    }
    gm->gamePaused = true;
    // Emptied first, so dice listed by an earlier arming do not remain among the targets.
    allDice.clear();
    for (engine::GameObject* die : found) {
        allDice.emplace_back(die);
        Dice::SetDiceLayer(die, 3, false);
    }
}

void InGameGUI::OnPauseButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = scene_.gui()) gui->ShowPauseGUI();
}

void InGameGUI::OpenStore() {
    if (openStore) {
        openStore();
    } else {
        engine::Log::Warning("store: there is no store panel in the scene");
    }
    // Done whether or not a store opened, so a press that ran out of coins does not leave the
    // trash button dead.
    if (trashButton) trashButton->interactable = true;
}

// Blocks the trash and pause buttons along with showing the layer. Arming the hammer shows the
// same layer but leaves both buttons as they are.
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
    // Disabling the object closes the counter subscriptions through OnDisable; those in events_
    // stay, so a restart still reaches a hidden HUD.
    gameObject()->SetActive(false);
}

}  // namespace pipfold
