#pragma once

#include "base/engine/Color.h"
#include "base/engine/ui/Pixmap.h"

namespace engine {

class SpriteLibrary;

// Plain pictures every library starts with: "white", "tile", "panel" and
// "button" (sliced), "circle", "ring", "star", "particle"; and painting helpers
// for the game's own pictures.
class BuiltinSprites {
  public:
    static void RegisterAll(SpriteLibrary& library);

    // Lighter above 1, darker below.
    [[nodiscard]] static Color Shade(Color c, float k);
    // A five-pointed star around (cx, cy).
    [[nodiscard]] static Pixmap::Distance Star(float cx, float cy, float outer, float inner);
    // Soft drop shadow under a shape: the shape offset down, faint.
    static void Shadow(Pixmap& p, const Pixmap::Distance& shape, float dy, float alpha);
};

}  // namespace engine
