/*
 * Snaps a horizontal scroll view to whole pages. Update recounts the pages and, unless a drag is
 * under way, eases the view towards targethorizontal. Ending a drag picks the page from the drag's
 * direction, sets that target and recolours the dots.
 */
#include "ui/screens/SliderController.h"

#include <algorithm>

#include "base/engine/GameObject.h"
#include "base/engine/Time.h"
#include "base/engine/ui/Graphic.h"
#include "base/engine/ui/ScrollRect.h"

namespace pipfold {

int SliderController::index = 0;

namespace {

const engine::Color kCurrent{1, 1, 1, 1};
const engine::Color kOther{0.5f, 0.5f, 0.5f, 1};

void Colour(const engine::Ref<engine::GameObject>& point, engine::Color c) {
    if (!point) return;
    if (auto* g = point->GetComponent<engine::Graphic>()) g->color = c;
}

}  // namespace

void SliderController::Start() {
    rect = GetComponent<engine::ScrollRect>();
    points.clear();
    if (engine::GameObject* dots = engine::GameObject::Find("Point")) {
        engine::Transform* t = dots->transform();
        for (int i = 0; i < std::min(3, t->childCount()); ++i) {
            points.emplace_back(t->GetChild(i)->gameObject());
        }
    }
    for (size_t i = 0; i < points.size(); ++i) Colour(points[i], i == 0 ? kCurrent : kOther);
}

void SliderController::RebuildPages() {
    if (!rect || !rect->content) return;
    engine::Transform* content = rect->content->transform();
    int n = 0;
    for (int i = 0; i < content->childCount(); ++i) {
        // Only active children count as pages, so hiding one changes the spacing.
        if (content->GetChild(i)->gameObject()->activeSelf()) ++n;
    }
    if (n == 0 || n == static_cast<int>(pages.size())) return;
    pages.clear();
    // Pages are spread evenly over 0 to 1: three give 0, 0.5 and 1. A single page is handled
    // apart, as n - 1 would be a zero divisor.
    for (int i = 0; i < n; ++i) pages.push_back(n == 1 ? 0.0f : static_cast<float>(i) / (n - 1));
}

void SliderController::Update() {
    RebuildPages();
    if (isDrag || pages.empty() || !rect) return;
    // The share of the remaining distance covered this frame: 0.025 s at speed 4 gives a tenth.
    // The upper limit of 1 keeps a long frame from overshooting the page.
    float t = std::clamp(engine::Time::deltaTime() * smooting, 0.0f, 1.0f);
    float pos = rect->horizontalNormalizedPosition();
    rect->SetHorizontalNormalizedPosition(pos + (targethorizontal - pos) * t);
}

void SliderController::OnBeginDrag(engine::PointerEventData& eventData) {
    isDrag = true;
    preX = eventData.position.x;
}

void SliderController::OnEndDrag(engine::PointerEventData& eventData) {
    isDrag = false;
    endX = eventData.position.x;
    if (!rect || pages.empty()) return;
    const int last = static_cast<int>(pages.size()) - 1;
    // The page number is shared with other sliders, which may have more pages.
    index = std::clamp(index, 0, last);
    // A view dragged to (or past) its left end turns no page either way.
    if (rect->horizontalNormalizedPosition() > 0) {
        // A drag to the left, say from 300 to 120, goes to the next page; equal positions keep the
        // page.
        if (preX > endX) index = std::min(index + 1, last);
        if (preX < endX) index = std::max(index - 1, 0);
    }
    // Only the target is set; Update moves the view, also back when the page has not changed.
    targethorizontal = pages[static_cast<size_t>(index)];
    ColourPoints();
}

void SliderController::ColourPoints() {
    for (size_t i = 0; i < points.size(); ++i) {
        // A page beyond the last dot leaves all dots grey.
        Colour(points[i], static_cast<int>(i) == index ? kCurrent : kOther);
    }
}

}  // namespace pipfold
