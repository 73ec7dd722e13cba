// Writing a screenshot and reading a downloaded picture: a full 1080 × 1920
// screen of flat panels, gradients and a few noisy dice, like the game's own.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/PngDecoder.h"
#include "base/engine/ui/PngEncoder.h"

namespace {

const engine::Pixmap& Screen() {
    // Built once, on the first call, and shared by both benchmarks.
    static const engine::Pixmap screen = [] {
        engine::Pixmap p(1080, 1920);
        // The fixed seed gives the same picture on every run, which keeps file sizes comparable.
        std::uint32_t noise = 12345;
        for (int y = 0; y < p.height(); ++y) {
            for (int x = 0; x < p.width(); ++x) {
                std::uint8_t* q = p.data() + (static_cast<std::size_t>(y) * p.width() + x) * 4;
                // Cells of 180 × 240 form diagonal bands: x = 200, y = 500 gives 1 + 2 = 3, a
                // panel.
                const bool panel = (x / 180 + y / 240) % 3 == 0;
                // Squares of 120 pixels repeat every 216 across and 384 down, five by five on this
                // screen.
                const bool die = (x % 216 < 120) && (y % 384 < 120);
                // Unsigned arithmetic wraps modulo 2^32; the top byte is used below because the
                // low bits of such a generator repeat quickly.
                noise = noise * 1103515245u + 12345u;
                // Both gradients fit a byte: 1919 / 8 = 239 and 1079 / 5 = 215.
                q[0] = panel ? 40 : static_cast<std::uint8_t>(y / 8);
                q[1] = panel ? 90 : static_cast<std::uint8_t>(x / 5);
                q[2] = die ? static_cast<std::uint8_t>(noise >> 24) : 200;
                q[3] = 255;
            }
        }
        return p;
    }();
    return screen;
}

void EncodeScreen(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto png = engine::PngEncoder::Encode(Screen());
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["file_KiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(EncodeScreen)->Unit(benchmark::kMillisecond);

void DecodeScreen(benchmark::State& state) {
    const std::vector<std::uint8_t> png = engine::PngEncoder::Encode(Screen());
    // Only a view, so png must outlive it.
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    for (auto _ : state) {
        auto picture = engine::PngDecoder::Decode(bytes);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(DecodeScreen)->Unit(benchmark::kMillisecond);

}  // namespace
