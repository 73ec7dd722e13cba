/*
 * Plays the start-up logo as a timed run of frames and then loads the next scene. Start builds a
 * white full-screen canvas with a fixed set of dice images, and Update turns elapsed time into a
 * frame number. Show then places the dice for that frame from the stamps LogoAnimation gives.
 */
#include "core/flow/DrawnLogo.h"

#include <algorithm>

#include "base/engine/GameObject.h"
#include "base/engine/SceneManager.h"
#include "base/engine/Time.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/RectTransform.h"
#include "core/flow/LogoAnimation.h"

namespace pipfold {

namespace {

// The movie's pixels to the screen's design pixels (1080 × 1920, y up).
constexpr float kScale = 1080.f / LogoAnimation::kWidth;
// The most dice a frame of the logo shows.
constexpr int kMostDice = 3;

}  // namespace

void DrawnLogo::Start() {
    // Over whatever the scene shows beneath, as the full-screen movie is.
    engine::GameObject* canvas = engine::GameObject::Create("DrawnLogo");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    engine::GameObject* white = engine::GameObject::Create("White", canvas->transform());
    white->AddComponent<engine::RectTransform>()->Stretch();
    auto* backdrop = white->AddComponent<engine::Image>();
    backdrop->sprite = {"white", {1, 1}};
    backdrop->raycastTarget = false;
    // Made once and reused by every frame; Show hides those a frame does not need.
    for (int i = 0; i < kMostDice; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Die", canvas->transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        auto* image = go->AddComponent<engine::Image>();
        image->raycastTarget = false;
        dice_.push_back({image, rect});
    }
    Show(0);
}

void DrawnLogo::Update() {
    // Keeps the scene from being requested again if updates go on after the load call.
    if (left_) return;
    // Unscaled, so a changed time scale does not slow or freeze the logo.
    seconds_ += engine::Time::unscaledDeltaTime();
    const int frame = static_cast<int>(seconds_ * LogoAnimation::kFps);
    if (frame >= LogoAnimation::kFrames) {
        left_ = true;
        engine::SceneManager::LoadScene("Loading");
        return;
    }
    Show(frame);
}

void DrawnLogo::Show(int frame) {
    const std::vector<LogoAnimation::Stamp> stamps = LogoAnimation::Frame(frame);
    // Stamps beyond the dice made in Start are not drawn, so kMostDice must cover the fullest
    // frame.
    for (size_t i = 0; i < dice_.size(); ++i) {
        const bool shown = i < stamps.size();
        dice_[i].image->gameObject()->SetActive(shown);
        if (!shown) continue;
        const LogoAnimation::Stamp& s = stamps[i];
        const float size = s.size * kScale;
        dice_[i].image->sprite = {s.sprite, {1, 1}};
        dice_[i].image->color.a = std::clamp(s.alpha, 0.f, 1.f);
        // Flips y: a stamp at the movie's top, y 0, lands at 1920.
        dice_[i].rect->SetCentered({0, 0}, {s.x * kScale, 1920 - s.y * kScale}, {size, size});
    }
}

}  // namespace pipfold
