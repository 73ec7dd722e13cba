#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Pixmap.h"

namespace engine {

// Writes pictures as PNG (8-bit RGBA, zlib-compressed rows) without SDL, so
// game code and its tests can save pictures on the headless backend.
class PngEncoder {
  public:
    [[nodiscard]] static std::vector<std::uint8_t> Encode(const Pixmap& picture);
    // False (and a log line) when the file cannot be written.
    static bool Write(const Pixmap& picture, const std::string& path);
};

}  // namespace engine
