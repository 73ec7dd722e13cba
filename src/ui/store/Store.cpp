#include "ui/store/Store.h"

#include "base/engine/Task.h"
#include "base/util/DebugLog.h"
#include "board/progress/ScoreHandler.h"
#include "core/text/LanguageHelper.h"
#include "play/GameManager.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/MainMenuGUI.h"
#include "ui/screens/SoundsManager.h"

namespace pipfold {

namespace {

engine::Task PurchaseCompleteAfterASecond(engine::Ref<GUIManager> gui) {
    co_await engine::Seconds{1};
    if (gui) gui->PurchseComplete();
}

}  // namespace

void Store::Awake() {
    StorePanel::Awake();
    instance = this;
    // The screens sit below the store and reach it through this hook.
    InGameGUI::openStore = [] {
        if (Store* store = instance.get()) store->OpenStore();
    };
}

void Store::Start() {
    if (storeText) storeText->text = LanguageHelper::GetString("store", "");
    if (doubleCoinsText) doubleCoinsText->text = LanguageHelper::GetString("double_Coins", "");
}

void Store::OnDestroy() {
    StorePanel::OnDestroy();
    if (instance.get() == this) {
        instance = nullptr;
        InGameGUI::openStore = nullptr;
    }
}

void Store::OpenStore() {
    if (ScoreHandler* score = scene_.score()) {
        score->LoadDoubleCoinsState();
        if (score->doublCoinsState == "true" && doubleCoins) {
            if (auto* image = doubleCoins->gameObject()->GetComponent<engine::Image>()) {
                image->sprite = areadlyPauchaseSprite;
                image->color = engine::Color::white();  // the picture in its own colours
                image->type = engine::Image::Type::Simple;
            }
            doubleCoins->interactable = false;
            // The price no longer applies: the picture says it is bought.
            engine::Transform* t = doubleCoins->transform();
            for (int i = 0; i < t->childCount(); ++i)
                t->GetChild(i)->gameObject()->SetActive(false);
        }
    }
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GameManager* gm = scene_.game()) gm->gamePaused = true;
    if (MainMenuGUI::instance && MainMenuGUI::instance->RankIsOpen) {
        state = true;
        DebugLog::Log("store: opened over the open ranking");
        if (invite) invite->SetActive(false);
        if (coinsImage) coinsImage->gameObject()->SetActive(false);
    } else {
        state = false;
        if (loginOrInvite)
            loginOrInvite->text = LanguageHelper::GetString("login with Facebook", "");
    }
    open_ = true;
    if (panel) {
        panel->gameObject()->SetActive(true);
        panel->Play();
    }
    if (GUIManager* gui = scene_.gui()) gui->OpenMask();
}

void Store::CloseStore() {
    // A credit closes the store; one that lands while it is closed (a pending
    // order settled on return to the game) must not unpause or undim another screen.
    if (!open_) return;
    if (GameManager* gm = scene_.game()) gm->gamePaused = false;
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = scene_.gui()) gui->CloseMask();
    open_ = false;
    if (panel && !panel->Play("O2")) HidePanel();
}

void Store::HidePanel() {
    // A store opened again while the clip closed it stays open.
    if (panel && !open_) panel->gameObject()->SetActive(false);
}

void Store::Test() {
    StartCoroutine(PurchaseCompleteAfterASecond(scene_.gui()));
}

void Store::DebugTheButton() {
    DebugLog::Log("store: the debug button works");
}

}  // namespace pipfold
