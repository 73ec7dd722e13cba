#pragma once

#include <optional>
#include <string_view>

#include "base/engine/ui/Pixmap.h"

namespace engine {

// Reads PNG through libpng into 8-bit RGBA, without SDL: every colour type, bit
// depth and interlacing. A damaged file, or one larger than 4096 × 4096, is nullopt.
class PngDecoder {
  public:
    [[nodiscard]] static std::optional<Pixmap> Decode(std::string_view bytes);
};

}  // namespace engine
