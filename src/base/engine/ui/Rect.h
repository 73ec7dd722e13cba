/*
 * Only the lower-left corner and the size are stored; the far edges are computed from them, so
 * changing x or y moves the whole rectangle.
 */
#pragma once

#include <algorithm>

#include "base/engine/Vector2.h"

namespace engine {

// An axis-aligned rectangle in canvas pixels, origin bottom-left.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    [[nodiscard]] constexpr float xMin() const { return x; }
    [[nodiscard]] constexpr float yMin() const { return y; }
    [[nodiscard]] constexpr float xMax() const { return x + width; }
    [[nodiscard]] constexpr float yMax() const { return y + height; }
    [[nodiscard]] constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Points on any edge count as inside, so two rectangles sharing a border both contain its
    // points.
    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    [[nodiscard]] static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.xMin(), b.xMin());
        float y0 = std::max(a.yMin(), b.yMin());
        float x1 = std::min(a.xMax(), b.xMax());
        float y1 = std::min(a.yMax(), b.yMax());
        // Rectangles that do not meet give a zero size, not a negative one: spans 0..10 and 15..20
        // give x 15, width 0.
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
