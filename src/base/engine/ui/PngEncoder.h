#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/engine/ui/Pixmap.h"

namespace engine {

// Writes pictures as PNG (8-bit RGBA) through libpng, without SDL, so
// game code and its tests can save pictures on the headless backend.
class PngEncoder {
  public:
    [[nodiscard]] static std::vector<std::uint8_t> Encode(const Pixmap& picture);
    // Rows asked for one at a time, top first, as w × 4 bytes of RGBA.
    using RowSource = std::function<void(int y, std::uint8_t* rgba)>;
    [[nodiscard]] static std::vector<std::uint8_t> Encode(int w, int h, const RowSource& rows);
    // False (and a log line) when the file cannot be written.
    static bool Write(const Pixmap& picture, const std::string& path);
};

}  // namespace engine
