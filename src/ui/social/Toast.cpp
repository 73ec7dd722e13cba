/*
 * Keeps a notice up for kShowSeconds, fades it over kFadeSeconds and then destroys it, all in one
 * coroutine begun in Start. The fade counts unscaled time, so a changed time scale does not slow
 * it.
 */
#include "ui/social/Toast.h"

#include "base/engine/GameObject.h"
#include "base/engine/Task.h"
#include "base/engine/Time.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Text.h"

namespace pipfold {

void Toast::Start() {
    StartCoroutine(Run());
}

engine::Task Toast::Run() {
    co_await engine::RealSeconds{kShowSeconds};
    auto* image = GetComponent<engine::Image>();
    auto* text = gameObject()->GetComponentInChildren<engine::Text>();
    engine::Color imageColor = image ? image->color : engine::Color{};
    engine::Color textColor = text ? text->color : engine::Color{};
    for (float t = 0; t < kFadeSeconds; t += engine::Time::unscaledDeltaTime()) {
        float left = 1 - t / kFadeSeconds;
        // Scaled from the starting alpha, not the current one, so the fade is linear: 0.95 is down
        // to 0.475 after 0.15 seconds.
        if (image) image->color = imageColor.WithAlpha(imageColor.a * left);
        if (text) text->color = textColor.WithAlpha(textColor.a * left);
        co_await engine::NextFrame{};
    }
    // The root goes, not just this object, so the canvas above the panel goes too.
    engine::Object::Destroy(transform()->root()->gameObject());
}

}  // namespace pipfold
