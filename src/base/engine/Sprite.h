#pragma once

#include <string>

#include "base/engine/Vector2.h"

namespace engine {

// A picture by name as the renderer knows it ("tile", "dice3", "bomb", …) and
// its size in world units at scale 1, centred on its object.
struct Sprite {
    std::string name;
    Vector2 size{1, 1};

    [[nodiscard]] bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
