/*
 * Loads the game scene on a harness with scripted services and gives tests their taps and lookups.
 * The doubles go in before the scene loads, so its objects meet them from the start, and the
 * destructor takes them out again. Tap, Visible and Text look objects up by path, while StoreOpen
 * and Coins read the state of the store and the score keeper.
 */
#include "StoreScene.h"

#include "base/engine/PlayerPrefs.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Text.h"
#include "base/platform/Services.h"
#include "base/platform/UrlOpener.h"
#include "board/progress/ScoreHandler.h"
#include "scenes/GameScene.h"
#include "support/EventTaps.h"
#include "support/SceneReach.h"
#include "ui/store/Store.h"

namespace pipfold::test {

StoreScene::StoreScene(Harness& harness) : h(harness) {
    platform::Services::SetNetwork(network);
    platform::Services::SetSocial(social);
    platform::UrlOpener::Set(opener);
    GameScene::Register();
    h.engine().LoadSceneNow(GameScene::kName);
    h.Step(2);
}

StoreScene::~StoreScene() {
    ClearEventTaps();
    platform::UrlOpener::Set(nullptr);
    platform::Services::SetNetwork(nullptr);
    platform::Services::SetSocial(nullptr);
}

bool StoreScene::Tap(std::string_view path) {
    engine::GameObject* go = h.Find(path);
    // False means no tap was sent; true does not say that a button took it.
    if (!go || !go->activeInHierarchy()) return false;
    // The canvas centre is used as screen pixels, so the two must coincide.
    engine::Vector2 c = go->GetComponent<engine::RectTransform>()->CanvasRect().center();
    h.TapScreen(c.x, c.y);
    h.Step();
    return true;
}

bool StoreScene::Visible(std::string_view path) const {
    engine::GameObject* go = h.Find(path);
    return go && go->activeInHierarchy();
}

std::string StoreScene::Text(std::string_view path) const {
    auto* t = h.FindComponent<engine::Text>(path);
    return t ? t->text : "<none>";
}

void StoreScene::Play() {
    Tap("PlayButton");
    h.StepSeconds(0.5);
    h.TapScreen(540, 1700);  // away from every button: closes the tutorial page
    h.StepSeconds(0.5);
}

bool StoreScene::StoreOpen() {
    return Store::instance && Store::instance->IsOpen() && Store::instance->panel &&
           Store::instance->panel->gameObject()->activeInHierarchy();
}

int StoreScene::Coins() {
    // Without a score keeper the answer is -1, distinct from an empty balance.
    return SceneScore() ? SceneScore()->specialPoints : -1;
}

}  // namespace pipfold::test
