/*
 * Plays a burst by growing hidden copies of a sprite one after another while a second object pops
 * up and shrinks away. Start builds the copies at zero scale and hands them to startEffect, which
 * runs enlarge alongside and starts one duplicate coroutine per copy. Update counts down
 * separately and destroys the object when time is up, so destructionTime must outlast the waves:
 * by default the last starts at 0.8 seconds and ends near 1.45.
 */
#include "play/ExplosionEffect.h"

#include <algorithm>

#include "base/engine/GameObject.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/Task.h"
#include "base/engine/Time.h"

namespace pipfold {

// Wraps around: three colours over five copies give 0, 1, 2, 0, 1. The empty case must leave
// early, as the modulo would divide by zero.
engine::Color ExplosionEffect::CycleThroughColorList() {
    if (WaveColorList.empty()) return engine::Color::white();
    engine::Color c = WaveColorList[static_cast<size_t>(colorIndex)];
    colorIndex = (colorIndex + 1) % static_cast<int>(WaveColorList.size());
    return c;
}

void ExplosionEffect::Start() {
    engine::SpriteRenderer* source = spriteToDuplicate.get();
    if (source) {
        alphaColor = source->color.WithAlpha(0.5f);
        targetscale = source->transform()->localScale();
        for (int i = 0; i < duplicateXTimes; ++i) {
            engine::GameObject* copy = engine::GameObject::Create("Wave");
            copy->transform()->SetPosition(source->transform()->position());
            copy->transform()->SetEulerAngles(source->transform()->eulerAngles());
            auto* sr = copy->AddComponent<engine::SpriteRenderer>();
            sr->sprite = source->sprite;
            sr->sortingOrder = source->sortingOrder;
            sr->color = CycleThroughColorList();
            spritesGenerated.emplace_back(sr);
            copy->transform()->SetParent(transform(), true);
            // Set after parenting, which keeps the world placement and may rewrite the local
            // scale.
            copy->transform()->SetLocalScale({0, 0, 0});
        }
        source->SetEnabled(false);
    }
    // Runs without a source sprite too, so the pop still plays.
    StartCoroutine(startEffect(spritesGenerated));
}

void ExplosionEffect::Update() {
    destructionTime -= engine::Time::deltaTime();
    if (destructionTime <= 0) engine::Object::Destroy(gameObject());
}

engine::Task ExplosionEffect::startEffect(
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites) {
    StartCoroutine(enlarge());
    for (const auto& s : sprites) {
        StartCoroutine(duplicate(s));
        co_await engine::Seconds{duplicateEachXSeconds};
    }
    co_await engine::NextFrame{};
}

engine::Task ExplosionEffect::enlarge() {
    engine::Ref<engine::GameObject> pop = tileToEnlarge;
    if (!pop) co_return;
    const engine::Vector3 target = pop->transform()->localScale();
    pop->transform()->SetLocalScale({0, 0, 0});
    // Half the time grows the object, half shrinks it: 0.25 seconds each by default.
    const float half = 0.5f * secondsToCompleteEnlarge;
    for (int phase = 0; phase < 2; ++phase) {
        float t = 0;
        while (t < 1) {
            t += engine::Time::deltaTime() / half;
            float c = std::clamp(t, 0.f, 1.f);
            // Checked again after each wait, since the object may be destroyed meanwhile.
            if (!pop) co_return;
            pop->transform()->SetLocalScale(phase == 0 ? target * c : target * (1 - c));
            co_await engine::EndOfFrame{};
        }
    }
    if (pop) engine::Object::Destroy(pop.get());
    co_await engine::NextFrame{};
}

engine::Task ExplosionEffect::duplicate(engine::Ref<engine::SpriteRenderer> sprite) {
    float t = 0;
    while (sprite && t <= 1) {
        t += engine::Time::deltaTime() / secondsToCompleteScale;
        float c = std::clamp(t, 0.f, 1.f);
        sprite->transform()->SetLocalScale(targetscale * c);
        // Blends from the current colour, not the first one, so the fade runs ahead of the growth:
        // steps of 0.25 and 0.5 leave 0.75 * 0.5 = 0.375 of the difference.
        sprite->color = engine::Color::Lerp(sprite->color, alphaColor, c);
        co_await engine::EndOfFrame{};
    }
    if (sprite) sprite->SetEnabled(false);
    co_await engine::NextFrame{};
}

// The original must be an ExplosionEffect, as the cast is unchecked. Settings are copied; object
// references and running state are not.
void ExplosionEffect::CopyFieldsFrom(const engine::Component& original) {
    const auto& o = static_cast<const ExplosionEffect&>(original);
    duplicateXTimes = o.duplicateXTimes;
    duplicateEachXSeconds = o.duplicateEachXSeconds;
    secondsToCompleteScale = o.secondsToCompleteScale;
    secondsToCompleteEnlarge = o.secondsToCompleteEnlarge;
    WaveColorList = o.WaveColorList;
}

}  // namespace pipfold
