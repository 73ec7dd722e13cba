#pragma once

#include <optional>
#include <string_view>

#include "engine/ui/Pixmap.h"

namespace engine {

// Reads PNG without SDL: 8-bit grey, grey-alpha, RGB and RGBA, not interlaced,
// which is what picture services send. Anything else, or a damaged file, is nullopt.
class PngDecoder {
  public:
    [[nodiscard]] static std::optional<Pixmap> Decode(std::string_view bytes);
};

}  // namespace engine
