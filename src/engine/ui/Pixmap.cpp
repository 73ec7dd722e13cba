/*
 * Paints and resamples pictures in software. A shape is a function from a point to a signed
 * distance, and Fill and Erase sample it at pixel centres and turn the distance into coverage.
 * Combinators such as Intersect and Rotate wrap other shapes, so one sample of the outermost
 * function runs down the whole chain. Bytes hold straight colour, so averaging and blending weight
 * colour by alpha and divide it out again before rounding.
 */
#include "engine/ui/Pixmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

// The buffer is sized from the clamped members, not the parameters, so width_ and height_ must
// stay declared before pixels_. A negative size gives an empty picture, and zero bytes make each
// pixel start transparent.
Pixmap::Pixmap(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Color Pixmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // The cast comes before the multiplication so that large pictures do not overflow int. In a
    // picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

Pixmap Pixmap::Resized(int w, int h) const {
    Pixmap out(w, h);
    // An empty source has no texel to clamp to, and a zero target would divide by zero below. The
    // result is then blank at the requested size.
    if (width_ == 0 || height_ == 0 || w <= 0 || h <= 0) return out;
    float sx = static_cast<float>(width_) / static_cast<float>(w);
    float sy = static_cast<float>(height_) / static_cast<float>(h);
    // Several bilinear taps per pixel when shrinking a lot, so thin lines do not vanish.
    int nx = std::max(1, static_cast<int>(std::ceil(sx)));
    // Shrinking 100 rows to 30 gives sy = 3.33 and so 4 taps down each output pixel; enlarging
    // gives 1.
    int ny = std::max(1, static_cast<int>(std::ceil(sy)));
    auto texel = [&](int x, int y, int ch) {
        // Taps near the border reach one texel outside the picture, so the edge texel is repeated
        // there.
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
        const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
        float a = p[3] / 255.f;
        return ch == 3 ? a : p[ch] / 255.f * a;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < ny; ++j) {
                for (int i = 0; i < nx; ++i) {
                    // Taps are spread evenly over the output pixel, then mapped to the source. The
                    // final 0.5 is taken off because texel k has its centre at k + 0.5. Halving a
                    // width of 4 puts the taps of pixel 0 at 0 and 1, exactly on the first two
                    // texels.
                    float fx = (static_cast<float>(x) +
                                (static_cast<float>(i) + 0.5f) / static_cast<float>(nx)) *
                                   sx -
                               0.5f;
                    float fy = (static_cast<float>(y) +
                                (static_cast<float>(j) + 0.5f) / static_cast<float>(ny)) *
                                   sy -
                               0.5f;
                    // Floor rather than a plain cast, because fx can be negative: at -0.25 it
                    // gives x0 = -1 and tx = 0.75, where truncation would give a negative weight.
                    int x0 = static_cast<int>(std::floor(fx));
                    int y0 = static_cast<int>(std::floor(fy));
                    float tx = fx - static_cast<float>(x0);
                    float ty = fy - static_cast<float>(y0);
                    for (int ch = 0; ch < 4; ++ch) {
                        float top = texel(x0, y0, ch) * (1 - tx) + texel(x0 + 1, y0, ch) * tx;
                        float bottom =
                            texel(x0, y0 + 1, ch) * (1 - tx) + texel(x0 + 1, y0 + 1, ch) * tx;
                        acc[ch] += top * (1 - ty) + bottom * ty;
                    }
                }
            }
            float n = static_cast<float>(nx * ny);
            float a = acc[3] / n;
            std::uint8_t* q = &out.pixels_[(static_cast<size_t>(y) * w + x) * 4];
            for (int ch = 0; ch < 3; ++ch) {
                // Undoes the alpha weighting. Where all taps were transparent there is no colour
                // to recover, so black is stored instead of dividing by zero.
                float v = a > 0 ? acc[ch] / n / a : 0;
                q[ch] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
            }
            q[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255));
        }
    }
    return out;
}

void Pixmap::Fill(const Distance& shape, const Shader& shader) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float fx = static_cast<float>(x) + 0.5f;
            float fy = static_cast<float>(y) + 0.5f;
            // The edge is a ramp one pixel wide: distance -0.5 or less is full coverage, 0 is
            // half, and 0.5 or more is none.
            float coverage = std::clamp(0.5f - shape(fx, fy), 0.f, 1.f);
            // Pixels outside the shape keep their bytes exactly, and the shader is not called for
            // them.
            if (coverage <= 0) continue;
            Color c = shader(fx, fy);
            float sa = std::clamp(c.a, 0.f, 1.f) * coverage;
            std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
            float da = p[3] / 255.f;
            // Source-over blending. Opaque red at half coverage over opaque black has sa = 0.5 and
            // oa = 1, so red becomes 0.5 and is stored as 128.
            float oa = sa + da * (1 - sa);
            auto blend = [&](float s, std::uint8_t d) {
                float v = oa > 0 ? (s * sa + d / 255.f * da * (1 - sa)) / oa : 0;
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
            };
            p[0] = blend(c.r, p[0]);
            p[1] = blend(c.g, p[1]);
            p[2] = blend(c.b, p[2]);
            p[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
        }
    }
}

void Pixmap::Fill(const Distance& shape, Color color) {
    Fill(shape, [color](float, float) { return color; });
}

void Pixmap::Erase(const Distance& shape) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float coverage = std::clamp(
                0.5f - shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.f, 1.f);
            std::uint8_t& a = pixels_[(static_cast<size_t>(y) * width_ + x) * 4 + 3];
            // Only alpha shrinks and the colour bytes stay. Half coverage takes 255 to 128, and
            // erasing the same edge again cuts it further.
            a = static_cast<std::uint8_t>(std::lround(a * (1 - coverage)));
        }
    }
}

Pixmap::Distance Pixmap::Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Pixmap::Distance Pixmap::RoundedRect(float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) / 2;
    float cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2;
    float hy = (y1 - y0) / 2;
    // Corners cannot be rounder than half the shorter side; a larger radius would make the corner
    // arcs overlap.
    radius = std::min({radius, hx, hy});
    return [=](float x, float y) {
        // Measures from an inner box shrunk by the radius. The hypot part rounds the corners and
        // the min part gives depth inside. At the centre of a 20 by 10 box with radius 2, qx = -8
        // and qy = -3, so the result is -3 - 2 = -5, the distance to the nearest side.
        float qx = std::fabs(x - cx) - hx + radius;
        float qy = std::fabs(y - cy) - hy + radius;
        float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
        return outside + std::min(std::max(qx, qy), 0.f) - radius;
    };
}

Pixmap::Distance Pixmap::Capsule(float ax, float ay, float bx, float by, float r) {
    return [=](float x, float y) {
        float px = x - ax;
        float py = y - ay;
        float dx = bx - ax;
        float dy = by - ay;
        float len2 = dx * dx + dy * dy;
        // Finds the nearest point of the segment as a fraction of its length, held to the two
        // ends. When both ends coincide it stays 0 and the shape is a circle.
        float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.f, 1.f) : 0;
        return std::hypot(px - dx * t, py - dy * t) - r;
    };
}

Pixmap::Distance Pixmap::Polygon(std::vector<float> xy) {
    // Orient counter-clockwise in picture coordinates so "inside" is one side.
    float area = 0;
    size_t n = xy.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        area += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
    }
    // Reversing the order of whole points flips the winding; without it each normal would point
    // inward and the shape would be inside out.
    if (area < 0) {
        for (size_t i = 0; i < n / 2; ++i) {
            std::swap(xy[2 * i], xy[2 * (n - 1 - i)]);
            std::swap(xy[2 * i + 1], xy[2 * (n - 1 - i) + 1]);
        }
    }
    return [xy, n](float x, float y) {
        // The largest distance to an edge line wins, since a point is inside a convex shape only
        // when it lies behind each line.
        float d = -1e9f;
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            float ex = xy[2 * j] - xy[2 * i];
            float ey = xy[2 * j + 1] - xy[2 * i + 1];
            float len = std::hypot(ex, ey);
            // A repeated point makes an edge with no direction, and dividing by its length would
            // produce NaN.
            if (len == 0) continue;
            // Outward normal of a counter-clockwise edge.
            float nx = ey / len;
            float ny = -ex / len;
            d = std::max(d, (x - xy[2 * i]) * nx + (y - xy[2 * i + 1]) * ny);
        }
        return d;
    };
}

// The band is centred on r: radius 10 with thickness 4 covers distances 8 to 12.
Pixmap::Distance Pixmap::Ring(float cx, float cy, float r, float thickness) {
    return
        [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - thickness / 2; };
}

Pixmap::Distance Pixmap::Intersect(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) {
        return std::max(a(x, y), b(x, y));
    };
}

Pixmap::Distance Pixmap::Subtract(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) {
        // Negating b swaps its inside and outside, so what remains is inside a and outside b.
        return std::max(a(x, y), -b(x, y));
    };
}

Pixmap::Distance Pixmap::Rotate(Distance shape, float cx, float cy, float degrees) {
    float rad = degrees * std::numbers::pi_v<float> / 180;
    float c = std::cos(rad);
    float s = std::sin(rad);
    return [shape = std::move(shape), cx, cy, c, s](float x, float y) {
        float dx = x - cx;
        float dy = y - cy;
        // Turns the sample point backwards instead of the shape forwards. At 90 degrees a point
        // below the centre reads the shape to the right of it.
        return shape(cx + dx * c + dy * s, cy - dx * s + dy * c);
    };
}

Pixmap::Shader Pixmap::VerticalGradient(Color top, Color bottom, float y0, float y1) {
    return [=](float, float y) {
        // With y1 not below y0 there is no span to divide by, and the top colour is used
        // throughout.
        float t = y1 > y0 ? std::clamp((y - y0) / (y1 - y0), 0.f, 1.f) : 0;
        return Color::Lerp(top, bottom, t);
    };
}

}  // namespace engine
