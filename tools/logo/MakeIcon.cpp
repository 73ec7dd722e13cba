// pipfold-make-icon FILE.png SIZE | FILE.svg: the desktop icon, the game's own
// four-pip die, as a SIZE-pixel picture or as a drawing that scales. The build
// runs it for every icon size of the package.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/engine/ui/BuiltinSprites.h"
#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/PngEncoder.h"
#include "base/engine/ui/SpriteLibrary.h"
#include "core/GameSprites.h"

namespace {

// Picks both the sprite "dice4" and the SVG body colour. The SVG pips are laid out separately as
// four corners, so another value would also need a new layout in Svg.
constexpr int kValue = 4;

// The die sampled down (or up) to size: a grid of bilinear samples per pixel,
// averaged with their alpha, so edges stay smooth at 48 pixels and at 256.
engine::Pixmap Scale(const engine::Pixmap& die, int size) {
    engine::Pixmap icon(size, size);
    // Source pixels per icon pixel, taken from the width and used for both axes, so the die is
    // expected to be square. From 192 pixels down to 48 it is 4.
    const float step = static_cast<float>(die.width()) / static_cast<float>(size);
    // Samples per pixel side, at least two and no more than half a source pixel apart: a step of 4
    // gives 8, so 64 samples per pixel, and a step of 0.75 gives 2.
    const int grid = std::max(2, static_cast<int>(std::ceil(step)) * 2);
    // Repeats the border pixel for neighbours outside the picture. They do occur: with a step of 4
    // the first sample lies at -0.25, whose left neighbour is column -1.
    auto at = [&](int x, int y) {
        return die.At(std::clamp(x, 0, die.width() - 1), std::clamp(y, 0, die.height() - 1));
    };
    std::uint8_t* out = icon.data();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < grid; ++j) {
                for (int i = 0; i < grid; ++i) {
                    // Pixel centres lie at half coordinates, so the final 0.5 is taken off to make
                    // whole numbers of sx and sy fall on source pixels. Without it the icon would
                    // shift by half a source pixel.
                    const float sx = (static_cast<float>(x) + (i + 0.5f) / grid) * step - 0.5f;
                    const float sy = (static_cast<float>(y) + (j + 0.5f) / grid) * step - 0.5f;
                    const int x0 = static_cast<int>(std::floor(sx));
                    const int y0 = static_cast<int>(std::floor(sy));
                    const float fx = sx - static_cast<float>(x0);
                    const float fy = sy - static_cast<float>(y0);
                    const engine::Color c[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1),
                                                at(x0 + 1, y0 + 1)};
                    // Weights of the four neighbours, which sum to 1: fx = 0.75 and fy = 0 give
                    // 0.25, 0.75, 0 and 0.
                    const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                    for (int k = 0; k < 4; ++k) {
                        // Colour counts in proportion to alpha, so transparent neighbours add none
                        // of theirs and the outline gets no fringe.
                        const float wa = w[k] * c[k].a;
                        r += c[k].r * wa, g += c[k].g * wa, b += c[k].b * wa, a += wa;
                    }
                }
            }
            const float n = static_cast<float>(grid * grid);
            std::uint8_t* p = out + (static_cast<size_t>(y) * size + x) * 4;
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
            };
            // Dividing by the summed alpha undoes the weighting, while alpha itself is averaged
            // over all samples. If 32 of 64 samples are opaque red and the rest clear, red stays
            // 255 and alpha becomes 128. A pixel with no alpha has nothing to divide by and is
            // written as 0.
            p[0] = byte(a > 0 ? r / a : 0);
            p[1] = byte(a > 0 ? g / a : 0);
            p[2] = byte(a > 0 ? b / a : 0);
            p[3] = byte(a / n);
        }
    }
    return icon;
}

// Formats the colour as #rrggbb and drops its alpha.
std::string Hex(engine::Color c) {
    // Room for the hash, six digits and the terminator. The clamp below keeps each channel to two
    // digits, even for a shade brightened past 1.
    char s[8];
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    std::snprintf(s, sizeof s, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return s;
}

// The same die as the game paints it (the shapes of its 192-pixel sprite), as SVG.
std::string Svg() {
    using engine::BuiltinSprites;
    const engine::Color body = pipfold::GameSprites::DiceColor(kValue);
    const engine::Color pip = engine::Color::white();
    const float s = 192;
    // The centre of the face, not of the whole die: the face spans y 4 to 170, so cy is 87. With d
    // = 47 the pips land at x 49 and 143, y 40 and 134.
    const float cx = s / 2, cy = (4 + s - 22) / 2, d = 47, r = 16;
    // SVG paints in document order, so the layers go from back to front: shadow, darker body,
    // face, highlight. The face is 14 units shorter than the body, which leaves the darker lower
    // edge visible.
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"192\" height=\"192\" "
        "viewBox=\"0 0 192 192\">\n"
        "  <defs>\n"
        "    <linearGradient id=\"face\" x1=\"0\" y1=\"4\" x2=\"0\" y2=\"170\" "
        "gradientUnits=\"userSpaceOnUse\">\n"
        "      <stop offset=\"0\" stop-color=\"" +
        Hex(BuiltinSprites::Shade(body, 1.22f)) +
        "\"/>\n"
        "      <stop offset=\"1\" stop-color=\"" +
        Hex(body) +
        "\"/>\n"
        "    </linearGradient>\n"
        "  </defs>\n"
        "  <rect x=\"4.5\" y=\"7.5\" width=\"183\" height=\"183\" rx=\"39.5\" "
        "fill-opacity=\"0.28\"/>\n"
        "  <rect x=\"6\" y=\"4\" width=\"180\" height=\"180\" rx=\"38\" fill=\"" +
        Hex(BuiltinSprites::Shade(body, 0.72f)) +
        "\"/>\n"
        "  <rect x=\"6\" y=\"4\" width=\"180\" height=\"166\" rx=\"38\" fill=\"url(#face)\"/>\n"
        "  <rect x=\"24\" y=\"12\" width=\"144\" height=\"22\" rx=\"11\" fill=\"#ffffff\" "
        "fill-opacity=\"0.22\"/>\n";
    // Each pip is two circles, with the faint one 3 units lower drawn first so that the pip covers
    // most of it.
    for (float dy : {-1.f, 1.f}) {
        for (float dx : {-1.f, 1.f}) {
            const float x = cx + dx * d, y = cy + dy * d;
            char line[256];
            std::snprintf(line, sizeof line,
                          "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill-opacity=\"0.22\"/>\n"
                          "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n",
                          x, y + 3, r, x, y, r, Hex(pip).c_str());
            svg += line;
        }
    }
    return svg + "</svg>\n";
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string file = argc >= 2 ? argv[1] : "";
    // The number of arguments and the extension together choose the mode: one name ending in .svg,
    // or a .png name with a size.
    if (argc == 2 && EndsWith(file, ".svg")) {
        std::ofstream out(file, std::ios::binary);
        out << Svg();
        // Flushing before the test brings out errors of text that was still buffered.
        if (!out.flush()) {
            std::fprintf(stderr, "pipfold-make-icon: cannot write %s\n", file.c_str());
            return 1;
        }
        return 0;
    }
    // atoi gives 0 for text that is not a number, so a missing size and an unreadable one both end
    // in the usage message. Exit code 2 means wrong arguments, 1 a failed write.
    const int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (size <= 0 || !EndsWith(file, ".png")) {
        std::fprintf(stderr, "usage: pipfold-make-icon FILE.png SIZE | FILE.svg\n");
        return 2;
    }
    // The sprites have to be registered before the library is asked for one by name.
    pipfold::GameSprites::Register();
    const engine::Pixmap& die =
        engine::SpriteLibrary::Instance().Get("dice" + std::to_string(kValue))->pixmap;
    if (!engine::PngEncoder::Write(Scale(die, size), file)) {
        std::fprintf(stderr, "pipfold-make-icon: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}
