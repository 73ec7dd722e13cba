// Pictures downloaded for the game, read through libpng. A picture is refused or
// read into a bounded pixmap that the encoder writes and the decoder reads back
// pixel for pixel.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/engine/ui/PngDecoder.h"
#include "base/engine/ui/PngEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture =
        engine::PngDecoder::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!picture) return 0;
    const int w = picture->width();
    const int h = picture->height();
    if (w <= 0 || h <= 0 || std::uint64_t(w) * std::uint64_t(h) > 4096ull * 4096ull) std::abort();
    const std::vector<std::uint8_t> again = engine::PngEncoder::Encode(*picture);
    const auto back = engine::PngDecoder::Decode(
        std::string_view(reinterpret_cast<const char*>(again.data()), again.size()));
    if (!back || back->width() != w || back->height() != h) std::abort();
    if (std::memcmp(back->data(), picture->data(), std::size_t(w) * std::size_t(h) * 4) != 0)
        std::abort();
    return 0;
}
