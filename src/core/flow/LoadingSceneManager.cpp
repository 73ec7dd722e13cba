/*
 * A static call switches to the loading scene, whose Start runs a coroutine that loads
 * `_sceneToLoad` with activation held back. The coroutine only sets `_fillTarget`, and Update
 * moves the bar's fill toward that value each frame. The coroutine then watches the fill and
 * releases the new scene when the two are equal.
 */
#include "core/flow/LoadingSceneManager.h"

#include "base/engine/GameObject.h"
#include "base/engine/SceneManager.h"
#include "base/engine/Task.h"
#include "base/engine/Time.h"
#include "base/engine/ui/Image.h"

namespace pipfold {

std::string LoadingSceneManager::LoadingScreenSceneName = "LoadScene";
std::string LoadingSceneManager::_sceneToLoad = "Game";

void LoadingSceneManager::LoadScene(const std::string& /*sceneToLoad*/) {
    engine::SceneManager::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
    if (!LoadingScreenSceneName.empty()) engine::SceneManager::LoadScene(LoadingScreenSceneName);
}

void LoadingSceneManager::Start() {
    if (!_sceneToLoad.empty()) StartCoroutine(LoadAsynchronously());
}

void LoadingSceneManager::Update() {
    SetFill(Approach(fill(), _fillTarget, ProgressBarSpeed * engine::Time::deltaTime()));
}

void LoadingSceneManager::LoadingSetup() {
    SetFill(0);
}

// Stops exactly at `to` from either side, which the equality test in LoadAsynchronously needs:
// 0.95 toward 1 by 0.1 gives 1, not 1.05.
float LoadingSceneManager::Approach(float from, float to, float amount) {
    if (from < to) return from + amount > to ? to : from + amount;
    return from - amount < to ? to : from - amount;
}

float LoadingSceneManager::fill() const {
    auto* image = LoadingProgressBar ? LoadingProgressBar->GetComponent<engine::Image>() : nullptr;
    // A bar with no picture to fill counts as full, or the game would never come in.
    return image ? image->fillAmount() : 1;
}

void LoadingSceneManager::SetFill(float amount) {
    if (auto* image =
            LoadingProgressBar ? LoadingProgressBar->GetComponent<engine::Image>() : nullptr) {
        image->SetFillAmount(amount);
    }
}

engine::Task LoadingSceneManager::LoadAsynchronously() {
    LoadingSetup();
    _asyncOperation = engine::SceneManager::LoadSceneAsync(_sceneToLoad);
    _asyncOperation->SetAllowSceneActivation(false);
    // Progress of 0.9 already counts as loaded here, since activation is still held back.
    while (_asyncOperation->progress() < 0.9f && !_asyncOperation->isDone()) {
        _fillTarget = _asyncOperation->progress();
        co_await engine::NextFrame{};
    }
    // The last target set in the loop was below 0.9, so the bar needs this to run to its end.
    _fillTarget = 1;
    // Without a bar there is nothing to wait for.
    while (LoadingProgressBar && fill() != _fillTarget) co_await engine::NextFrame{};
    _asyncOperation->SetAllowSceneActivation(true);
}

}  // namespace pipfold
