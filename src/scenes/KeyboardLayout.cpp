/*
 * Sets up one canvas that holds the keyboard focus component and, as its child, the gold ring
 * image the component is handed.
 */
#include "scenes/KeyboardLayout.h"

#include "base/engine/GameObject.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/KeyboardFocus.h"
#include "base/engine/ui/RectTransform.h"
#include "scenes/BoardKeys.h"
#include "scenes/UiKit.h"

namespace pipfold {

namespace {

// Above the payment page and the waiting indicator: the ring is never hidden.
constexpr int kSortingOrder = 90;

}  // namespace

void KeyboardLayout::Build() {
    engine::GameObject* canvas = engine::GameObject::Create("FocusCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* focus = canvas->AddComponent<engine::KeyboardFocus>();
    // Evaluated at each call, not at build time, as BoardKeys may not exist; without it the answer
    // is no.
    focus->standAside = [] { return BoardKeys::instance && BoardKeys::instance->HoldsKeys(); };
    engine::GameObject* ring = ui::Object("FocusRing", canvas->transform(), {0, 0}, {10, 10});
    engine::Image* image = ui::AddImage(ring, "focus_ring", ui::kGold);
    image->type = engine::Image::Type::Sliced;
    // The ring lies over the focused control and must not catch its taps.
    image->raycastTarget = false;
    focus->ring = ring->GetComponent<engine::RectTransform>();
    ring->SetActive(false);
}

}  // namespace pipfold
