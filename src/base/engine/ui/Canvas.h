#pragma once

#include <functional>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/ui/Rect.h"

namespace engine {

class GameObject;

// The root of a screen-space UI tree, drawn over the world at the design
// resolution (1080 × 1920). Canvases draw in rising sorting order; inside a
// canvas parents draw before their children and siblings in order, so the
// last drawn is the topmost, which is also the one the pointer hits.
class Canvas : public Component {
  public:
    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;

    int sortingOrder = 0;

    [[nodiscard]] static Rect DesignRect() { return {0, 0, kDesignWidth, kDesignHeight}; }

    // Active canvases of the current engine, bottom first.
    [[nodiscard]] static std::vector<Canvas*> SortedCanvases();
    // Every active object of this canvas in draw order, with the clip
    // rectangle of the RectMasks above it (null: no clip).
    void Visit(const std::function<void(GameObject&, const Rect* clip)>& fn) const;
    // Visit over every canvas, bottom first.
    static void VisitAll(const std::function<void(GameObject&, const Rect* clip)>& fn);

    void CopyFieldsFrom(const Component& original) override;

  protected:
    void Awake() override;
};

}  // namespace engine
