#pragma once

#include <functional>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/ui/DragHandler.h"

namespace engine {
class ScrollRect;
}  // namespace engine

namespace pipfold {

// A horizontal scroll view that snaps to whole pages, with three page dots
// (the first three children of the object named "Point").
class SliderController : public engine::Component, public engine::DragHandler {
  public:
    engine::Ref<engine::ScrollRect> rect;
    // Normalized horizontal position of each page.
    std::vector<float> pages;
    std::vector<engine::Ref<engine::GameObject>> points;
    float smooting = 4;
    float targethorizontal = 0;
    bool isDrag = false;
    float preX = 0;
    float endX = 0;
    // The current page, shared by every slider.
    static int index;
    std::function<void(int, int)> OnPageChanged;
    float startime = 0;
    float delay = 0.1f;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void RebuildPages();
    void ColourPoints();
};

}  // namespace pipfold
