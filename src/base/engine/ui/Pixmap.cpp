/*
 * Stores a picture as rows of RGBA bytes and paints, cuts and resamples it. A shape is a pair of
 * functions: one gives signed distances for a batch of points, the other a box around the points
 * nearer than a given distance. Fill and Erase ask for that box at half a pixel, walk the pixels
 * in it through ForEachRun and turn each distance into coverage. The combining functions wrap
 * copies of the shapes they are given, so a composite is a chain of calls evaluated anew at each
 * painting. Any scratch such a wrapper needs is a stack array of kRun entries, and so it hands its
 * points on through InRuns.
 */
#include "base/engine/ui/Pixmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

// Points are handled in runs this long, so composite shapes keep their scratch on the stack.
constexpr int kRun = 256;

// Adding a half before the cast rounds to the nearest step, so 0.5 becomes 127.5 + 0.5 = 128. The
// clamp comes first because converting an out-of-range float to a byte is undefined.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f);
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

Pixmap::Bounds Grown(Pixmap::Bounds b, float by) {
    return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}

// Calls `body(offset, count)` over [0, n) in runs of at most kRun.
template <class Body>
void InRuns(int n, Body&& body) {
    // For n = 600 the body gets (0, 256), (256, 256) and (512, 88); for n = 0 it is not called.
    for (int i = 0; i < n; i += kRun) body(i, std::min(kRun, n - i));
}

// Whole pixels whose centres may lie inside `b`.
struct PixelRange {
    // The ends x1 and y1 are exclusive, as the loops in ForEachRun expect.
    int x0, y0, x1, y1;
};
// Pixel i has its centre at i + 0.5, hence the shift by a half. A box from 2.5 to 5.2 gives lo = 2
// and hi = ceil(4.7) + 1 = 6, so pixels 2 to 5; the last may lie just outside, which costs one
// test but cuts nothing off. Clamping happens while the value is still a float, so a box reaching
// to kFar shrinks to the picture before the conversion to int.
PixelRange Pixels(const Pixmap::Bounds& b, int w, int h) {
    auto lo = [](float v, int limit) {
        return static_cast<int>(std::clamp(std::floor(v - 0.5f), 0.f, static_cast<float>(limit)));
    };
    auto hi = [](float v, int limit) {
        return static_cast<int>(
            std::clamp(std::ceil(v - 0.5f) + 1, 0.f, static_cast<float>(limit)));
    };
    return {lo(b.x0, w), lo(b.y0, h), hi(b.x1, w), hi(b.y1, h)};
}

// Distances of the pixel centres x0 + 0.5 … of row y, n of them.
template <class Each>
void ForEachRun(const Pixmap::Distance& shape, const PixelRange& r, Each&& each) {
    std::array<float, kRun> xs{};
    std::array<float, kRun> ys{};
    std::array<float, kRun> d{};
    for (int y = r.y0; y < r.y1; ++y) {
        // A run never crosses into the next row, so the callback can take a single y for all its
        // points. Entries of the scratch arrays past n are left over from earlier runs and must
        // not be read.
        for (int x = r.x0; x < r.x1; x += kRun) {
            int n = std::min(kRun, r.x1 - x);
            for (int i = 0; i < n; ++i) {
                xs[static_cast<size_t>(i)] = static_cast<float>(x + i) + 0.5f;
                ys[static_cast<size_t>(i)] = static_cast<float>(y) + 0.5f;
            }
            shape(xs.data(), ys.data(), n, d.data());
            each(x, y, n, xs.data(), ys.data(), d.data());
        }
    }
}

}  // namespace

// The pixel count uses the clamped members, which works because width_ and height_ are declared
// before pixels_ and so are initialised first. A negative size gives an empty picture. The product
// is formed in size_t so that it does not overflow an int, and the zero bytes mean transparent
// black.
Pixmap::Pixmap(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

// Coordinates outside the picture read as transparent instead of failing.
Color Pixmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

Pixmap Pixmap::Resized(int w, int h) const {
    Pixmap out(w, h);
    // An empty target would make the scale below divide by zero, and an empty source has no texel
    // to clamp to. An empty source with a valid target size yields a transparent picture of that
    // size.
    if (width_ == 0 || height_ == 0 || w <= 0 || h <= 0) return out;
    // Several bilinear taps per pixel when shrinking a lot, so thin lines do not vanish.
    // The taps form a grid, so the filter splits into a pass along rows and one along
    // columns: each output pixel is a weighted sum of source texels.
    struct Tap {
        // One source row or column and its share in an output pixel. The shares of one output
        // pixel add up to 1, apart from rounding.
        int at;
        float weight;
    };
    auto taps = [](int from, int to) {
        float scale = static_cast<float>(from) / static_cast<float>(to);
        // Shrinking 100 to 30 has a scale of 3.33 and takes 4 taps per output pixel, so
        // neighbouring taps are at most one texel apart. Enlarging takes one tap, which is plain
        // bilinear filtering.
        int n = std::max(1, static_cast<int>(std::ceil(scale)));
        std::vector<std::vector<Tap>> all(static_cast<size_t>(to));
        for (int o = 0; o < to; ++o) {
            auto& list = all[static_cast<size_t>(o)];
            auto add = [&](int at, float weight) {
                // Taps beyond the border fall on the edge texel, and repeated texels are merged
                // into one entry. Enlarging 2 to 4, output 0 samples at -0.25: texel -1 with
                // weight 0.25 becomes texel 0 and joins its own 0.75, making 1.
                at = std::clamp(at, 0, from - 1);
                for (Tap& t : list) {
                    if (t.at == at) {
                        t.weight += weight;
                        return;
                    }
                }
                list.push_back({at, weight});
            };
            // Taps sit at the middles of n equal parts of the output pixel, and the final half
            // converts from a position to a texel index. Shrinking 4 to 2, output 0 samples at 0
            // and 1, so texels 0 and 1 count half each. The index needs floor, since a cast would
            // round the negative positions at the border up to 0.
            for (int i = 0; i < n; ++i) {
                float f = (static_cast<float>(o) +
                           (static_cast<float>(i) + 0.5f) / static_cast<float>(n)) *
                              scale -
                          0.5f;
                int f0 = static_cast<int>(std::floor(f));
                float t = f - static_cast<float>(f0);
                add(f0, (1 - t) / static_cast<float>(n));
                add(f0 + 1, t / static_cast<float>(n));
            }
        }
        return all;
    };
    const auto across = taps(width_, w);
    const auto down = taps(height_, h);

    // Rows of premultiplied colour, resampled across; only source rows some output uses.
    std::vector<char> used(static_cast<size_t>(height_), 0);
    for (const auto& list : down) {
        for (const Tap& t : list) used[static_cast<size_t>(t.at)] = 1;
    }
    const auto rowLength = static_cast<size_t>(w) * 4;
    std::vector<float> rows(static_cast<size_t>(height_) * rowLength, 0.f);
    for (int y = 0; y < height_; ++y) {
        if (!used[static_cast<size_t>(y)]) continue;
        const std::uint8_t* src = &pixels_[static_cast<size_t>(y) * width_ * 4];
        float* dst = &rows[static_cast<size_t>(y) * rowLength];
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : across[static_cast<size_t>(x)]) {
                const std::uint8_t* p = src + static_cast<size_t>(t.at) * 4;
                float a = p[3] / 255.f;
                // Weighting colour by alpha keeps the hidden colour of transparent texels out of
                // the sum. Half opaque red and half transparent green gives (0.5, 0, 0, 0.5),
                // which the division in the second pass turns back into pure red at half alpha.
                float wa = t.weight * a;
                acc[0] += wa * (p[0] / 255.f);
                acc[1] += wa * (p[1] / 255.f);
                acc[2] += wa * (p[2] / 255.f);
                acc[3] += wa;
            }
            std::copy(acc, acc + 4, dst + static_cast<size_t>(x) * 4);
        }
    }
    std::vector<float> acc(rowLength);
    for (int y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), 0.f);
        // The second pass adds up whole resampled rows. It reads only rows named in `down`, which
        // are the ones marked as used, so the skipped rows left at zero never enter a result.
        for (const Tap& t : down[static_cast<size_t>(y)]) {
            const float* src = &rows[static_cast<size_t>(t.at) * rowLength];
            for (size_t i = 0; i < rowLength; ++i) acc[i] += t.weight * src[i];
        }
        std::uint8_t* q = &out.pixels_[static_cast<size_t>(y) * rowLength];
        for (size_t i = 0; i < rowLength; i += 4) {
            float a = acc[i + 3];
            // Back to straight alpha. Where nothing visible was gathered there is no colour to
            // recover, and the test avoids dividing by zero.
            for (size_t ch = 0; ch < 3; ++ch) q[i + ch] = Byte(a > 0 ? acc[i + ch] / a : 0);
            q[i + 3] = Byte(a);
        }
    }
    return out;
}

// Coverage is 0.5 minus the distance, clamped: 1 from half a pixel inside, 0.5 on the edge, 0 from
// half a pixel outside. That is why the box is asked for at 0.5; a smaller value would clip the
// soft edge.
void Pixmap::Fill(const Distance& shape, const Shader& shader) {
    std::array<float, kRun> cx{};
    std::array<float, kRun> cy{};
    std::array<float, kRun> coverage{};
    // The picture column of each kept point, needed because packing the covered points together
    // loses their place in the row.
    std::array<int, kRun> at{};
    std::array<Color, kRun> colors{};
    ForEachRun(
        shape, Pixels(shape.Within(0.5f), width_, height_),
        [&](int x0, int y, int n, const float* xs, const float* ys, const float* d) {
            // Shade only the pixels the shape covers.
            int m = 0;
            for (int i = 0; i < n; ++i) {
                float c = std::clamp(0.5f - d[i], 0.f, 1.f);
                if (c <= 0) continue;
                auto k = static_cast<size_t>(m++);
                cx[k] = xs[i];
                cy[k] = ys[i];
                coverage[k] = c;
                at[k] = x0 + i;
            }
            // From here on only the first m entries are valid, and the shader is never called with
            // an empty batch.
            if (m == 0) return;
            shader(cx.data(), cy.data(), m, colors.data());
            for (size_t k = 0; k < static_cast<size_t>(m); ++k) {
                const Color& c = colors[k];
                float sa = std::clamp(c.a, 0.f, 1.f) * coverage[k];
                std::uint8_t* p =
                    &pixels_[(static_cast<size_t>(y) * width_ + static_cast<size_t>(at[k])) * 4];
                float da = p[3] / 255.f;
                // Source-over blending for straight alpha, where coverage scales the source's
                // alpha. Opaque white at half coverage over opaque black gives oa = 1 and grey
                // 128; over a transparent pixel it gives oa = 0.5 and colour 255, so the edge
                // stays white instead of darkening.
                float oa = sa + da * (1 - sa);
                auto blend = [&](float s, std::uint8_t v) {
                    return Byte(oa > 0 ? (s * sa + v / 255.f * da * (1 - sa)) / oa : 0);
                };
                p[0] = blend(c.r, p[0]);
                p[1] = blend(c.g, p[1]);
                p[2] = blend(c.b, p[2]);
                p[3] = Byte(oa);
            }
        });
}

void Pixmap::Fill(const Distance& shape, Color color) {
    // The lambda takes a whole batch, so it must be wrapped in Shader by name: the constructor
    // from a Batch is explicit.
    Fill(shape, Shader([color](const float*, const float*, int n, Color* out) {
             std::fill(out, out + n, color);
         }));
}

// Only alpha is scaled, and the colour bytes stay behind. Fill weights the old colour by its
// alpha, so the colour of a fully erased pixel does not show through later paint. Pixels with no
// coverage need no test, as their alpha rounds back to itself.
void Pixmap::Erase(const Distance& shape) {
    ForEachRun(
        shape, Pixels(shape.Within(0.5f), width_, height_),
        [&](int x0, int y, int n, const float*, const float*, const float* d) {
            for (int i = 0; i < n; ++i) {
                float coverage = std::clamp(0.5f - d[i], 0.f, 1.f);
                std::uint8_t& a =
                    pixels_[(static_cast<size_t>(y) * width_ + static_cast<size_t>(x0 + i)) * 4 +
                            3];
                a = static_cast<std::uint8_t>(a * (1 - coverage) + 0.5f);
            }
        });
}

Pixmap::Distance Pixmap::Circle(float cx, float cy, float r) {
    return {[=](const float* x, const float* y, int n, float* out) {
                for (int i = 0; i < n; ++i) out[i] = Length(x[i] - cx, y[i] - cy) - r;
            },
            [=](float d) {
                return Bounds{cx - r - d, cy - r - d, cx + r + d, cy + r + d};
            }};
}

Pixmap::Distance Pixmap::RoundedRect(float x0, float y0, float x1, float y1, float radius) {
    float cx = (x0 + x1) / 2;
    float cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2;
    float hy = (y1 - y0) / 2;
    // The radius is held to half the shorter side: a 10 by 4 box asked for radius 5 gets 2.
    // Corners given in reverse order make a half side, and so the radius, negative; the reach then
    // answers with the unlimited default box.
    radius = std::min({radius, hx, hy});
    bool sound = radius >= 0;
    return {
        [=](const float* x, const float* y, int n, float* out) {
            for (int i = 0; i < n; ++i) {
                // Distance to the box shrunk by the radius, less the radius. For the box (0, 0) to
                // (10, 4) with radius 2, the point (13, 2) has qx = 5 and qy = 0, so 5 - 2 = 3. At
                // the middle qx = -3 and qy = 0, so the `min` term adds 0 and the result is -2.
                float qx = std::fabs(x[i] - cx) - hx + radius;
                float qy = std::fabs(y[i] - cy) - hy + radius;
                float outside = Length(std::max(qx, 0.f), std::max(qy, 0.f));
                out[i] = outside + std::min(std::max(qx, qy), 0.f) - radius;
            }
        },
        [=](float d) {
            return sound ? Bounds{cx - hx - d, cy - hy - d, cx + hx + d, cy + hy + d} : Bounds{};
        }};
}

Pixmap::Distance Pixmap::Capsule(float ax, float ay, float bx, float by, float r) {
    return {[=](const float* x, const float* y, int n, float* out) {
                float dx = bx - ax;
                float dy = by - ay;
                float len2 = dx * dx + dy * dy;
                for (int i = 0; i < n; ++i) {
                    float px = x[i] - ax;
                    float py = y[i] - ay;
                    // The nearest point of the segment, as a fraction of its length; clamping is
                    // what makes the ends round. From (0, 0) to (10, 0) with r = 2, the point (13,
                    // 0) has t = 1.3, held to 1, and distance 3 - 2 = 1. Equal end points give a
                    // circle instead of a division by zero.
                    float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.f, 1.f) : 0;
                    out[i] = Length(px - dx * t, py - dy * t) - r;
                }
            },
            [=](float d) {
                float k = r + d;
                return Bounds{std::min(ax, bx) - k, std::min(ay, by) - k, std::max(ax, bx) + k,
                              std::max(ay, by) + k};
            }};
}

// The sum below is twice the signed area, and its sign tells the winding. Reversing the points
// when it is negative makes the normals computed later point outward for either order. An odd last
// value in `xy` is ignored.
Pixmap::Distance Pixmap::Polygon(std::vector<float> xy) {
    // Orient counter-clockwise in picture coordinates so "inside" is one side.
    float area = 0;
    size_t n = xy.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        area += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
    }
    if (area < 0) {
        for (size_t i = 0; i < n / 2; ++i) {
            std::swap(xy[2 * i], xy[2 * (n - 1 - i)]);
            std::swap(xy[2 * i + 1], xy[2 * (n - 1 - i) + 1]);
        }
    }
    // One half-plane per edge: outward normal and offset (distance = nx·x + ny·y - c).
    struct Edge {
        float nx, ny, c;
    };
    std::vector<Edge> edges;
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        float ex = xy[2 * j] - xy[2 * i];
        float ey = xy[2 * j + 1] - xy[2 * i + 1];
        float len = std::hypot(ex, ey);
        // A repeated point makes an edge without direction, which would divide by zero.
        if (len == 0) continue;
        // Outward normal of a counter-clockwise edge.
        float nx = ey / len;
        float ny = -ex / len;
        edges.push_back({nx, ny, xy[2 * i] * nx + xy[2 * i + 1] * ny});
    }
    // The largest edge distance wins, so a point is inside only when it is behind every edge.
    // Beyond a corner this is less than the true distance: for the unit square, (4, 5) gives 4 and
    // not 5. Growing a polygon therefore keeps its corners sharp.
    auto batch = [edges](const float* x, const float* y, int count, float* out) {
        for (int i = 0; i < count; ++i) {
            float d = -1e9f;
            for (const Edge& e : edges) d = std::max(d, x[i] * e.nx + y[i] * e.ny - e.c);
            out[i] = d;
        }
    };
    // The points nearer than d: a far box clipped by every edge moved out by d
    // (this keeps the mitred reach of sharp corners).
    auto reach = [edges](float d) {
        if (edges.empty()) return Bounds{};
        // In doubles: the far corners would swamp a float's precision.
        using Point = std::pair<double, double>;
        const double far = kFar;
        std::vector<Point> poly = {{-far, -far}, {far, -far}, {far, far}, {-far, far}};
        for (const Edge& e : edges) {
            std::vector<Point> kept;
            auto side = [&](Point p) {
                return p.first * e.nx + p.second * e.ny - static_cast<double>(e.c) - d;
            };
            for (size_t i = 0; i < poly.size(); ++i) {
                Point a = poly[i];
                Point b = poly[(i + 1) % poly.size()];
                double sa = side(a);
                double sb = side(b);
                if (sa <= 0) kept.push_back(a);
                // The side changes sign between a and b, so their crossing becomes a corner of the
                // clipped shape. With sa = -3 and sb = 1 it lies at t = -3 / -4 = 0.75 of the way.
                // A corner exactly on the line may be added twice, which does not matter to the
                // minimum and maximum taken later.
                if ((sa < 0) != (sb < 0) && sa != sb) {
                    double t = sa / (sa - sb);
                    kept.emplace_back(a.first + (b.first - a.first) * t,
                                      a.second + (b.second - a.second) * t);
                }
            }
            poly = std::move(kept);
            // No point is that near, as when d is negative and larger than the polygon allows. The
            // zeros are written out because a plain `Bounds{}` means the whole plane.
            if (poly.empty()) return Bounds{0, 0, 0, 0};
        }
        double x0 = far, y0 = far, x1 = -far, y1 = -far;
        for (auto [px, py] : poly) {
            x0 = std::min(x0, px);
            y0 = std::min(y0, py);
            x1 = std::max(x1, px);
            y1 = std::max(y1, py);
        }
        // Rounding must not cut a pixel off.
        return Grown(Bounds{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                            static_cast<float>(y1)},
                     0.01f);
    };
    return {batch, reach};
}

// The thickness is centred on r: with r = 10 and thickness 4 the ring covers radii 8 to 12.
Pixmap::Distance Pixmap::Ring(float cx, float cy, float r, float thickness) {
    return {[=](const float* x, const float* y, int n, float* out) {
                for (int i = 0; i < n; ++i) {
                    out[i] = std::fabs(Length(x[i] - cx, y[i] - cy) - r) - thickness / 2;
                }
            },
            [=](float d) {
                float k = r + thickness / 2 + d;
                return Bounds{cx - k, cy - k, cx + k, cy + k};
            }};
}

// Both shapes' distances over a run of points, merged point by point with `op`.
template <class Op>
static Pixmap::Distance::Batch CombineRuns(const Pixmap::Distance& a, const Pixmap::Distance& b,
                                           Op op) {
    // The shapes are captured by copy, so the result outlives the arguments. The first shape
    // writes straight into `out` and the second into scratch, so `out` must not overlap x or y,
    // which the second shape still has to read.
    return [a, b, op](const float* x, const float* y, int n, float* out) {
        std::array<float, kRun> other{};
        InRuns(n, [&](int at, int count) {
            a(x + at, y + at, count, out + at);
            b(x + at, y + at, count, other.data());
            for (int i = 0; i < count; ++i) {
                out[at + i] = op(out[at + i], other[static_cast<size_t>(i)]);
            }
        });
    };
}

Pixmap::Distance Pixmap::Intersect(Distance a, Distance b) {
    return {CombineRuns(a, b, [](float d1, float d2) { return std::max(d1, d2); }),
            [a, b](float d) {
                // The larger distance is below d only when both are, so the overlap of the two
                // boxes is enough. Shapes far apart give an inverted box with x0 above x1 or y0
                // above y1, over which the painting loops do not run.
                Bounds p = a.Within(d);
                Bounds q = b.Within(d);
                return Bounds{std::max(p.x0, q.x0), std::max(p.y0, q.y0), std::min(p.x1, q.x1),
                              std::min(p.y1, q.y1)};
            }};
}

Pixmap::Distance Pixmap::Subtract(Distance a, Distance b) {
    // Negating b's distance swaps its inside and outside. The result is never less than a's own
    // distance, so a's box is sufficient.
    return {CombineRuns(a, b, [](float d1, float d2) { return std::max(d1, -d2); }),
            [a](float d) { return a.Within(d); }};
}

Pixmap::Distance Pixmap::Union(Distance a, Distance b) {
    return {CombineRuns(a, b, [](float d1, float d2) { return std::min(d1, d2); }),
            [a, b](float d) {
                Bounds p = a.Within(d);
                Bounds q = b.Within(d);
                return Bounds{std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1),
                              std::max(p.y1, q.y1)};
            }};
}

Pixmap::Distance Pixmap::Rotate(Distance shape, float cx, float cy, float degrees) {
    float rad = degrees * std::numbers::pi_v<float> / 180;
    float c = std::cos(rad);
    float s = std::sin(rad);
    // The points are turned the opposite way and looked up in the unturned shape. At 90 degrees
    // about the origin, (0, 1) asks the shape at (1, 0), so what lay to the right appears below,
    // since y runs downwards.
    auto batch = [shape, cx, cy, c, s](const float* x, const float* y, int n, float* out) {
        std::array<float, kRun> rx{};
        std::array<float, kRun> ry{};
        InRuns(n, [&](int at, int count) {
            for (int i = 0; i < count; ++i) {
                float dx = x[at + i] - cx;
                float dy = y[at + i] - cy;
                rx[static_cast<size_t>(i)] = cx + dx * c + dy * s;
                ry[static_cast<size_t>(i)] = cy - dx * s + dy * c;
            }
            shape(rx.data(), ry.data(), count, out + at);
        });
    };
    // The shape's box turned back: a point p is drawn from the shape at R(p).
    auto reach = [shape, cx, cy, c, s](float d) {
        Bounds b = shape.Within(d);
        // A side at kFar stands for no limit, not for a coordinate that can be turned, so the
        // answer widens to the whole plane.
        if (b.x0 <= -kFar || b.y0 <= -kFar || b.x1 >= kFar || b.y1 >= kFar) return Bounds{};
        // Starts inverted so that the first corner sets all four sides. The result is the upright
        // box around the turned one, which may be larger than the shape needs.
        Bounds out{kFar, kFar, -kFar, -kFar};
        for (auto [qx, qy] : {std::pair{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}}) {
            float dx = qx - cx;
            float dy = qy - cy;
            float px = cx + dx * c - dy * s;
            float py = cy + dx * s + dy * c;
            out = {std::min(out.x0, px), std::min(out.y0, py), std::max(out.x1, px),
                   std::max(out.y1, py)};
        }
        return Grown(out, 0.01f);
    };
    return {batch, reach};
}

// The points move back while the box moves forward: with dx = 5, the pixel at x = 7 asks the shape
// at x = 2.
Pixmap::Distance Pixmap::Translate(Distance shape, float dx, float dy) {
    return {[shape, dx, dy](const float* x, const float* y, int n, float* out) {
                std::array<float, kRun> mx{};
                std::array<float, kRun> my{};
                InRuns(n, [&](int at, int count) {
                    for (int i = 0; i < count; ++i) {
                        mx[static_cast<size_t>(i)] = x[at + i] - dx;
                        my[static_cast<size_t>(i)] = y[at + i] - dy;
                    }
                    shape(mx.data(), my.data(), count, out + at);
                });
            },
            [shape, dx, dy](float d) {
                Bounds b = shape.Within(d);
                return Bounds{b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy};
            }};
}

Pixmap::Distance Pixmap::Grow(Distance shape, float by) {
    return {[shape, by](const float* x, const float* y, int n, float* out) {
                shape(x, y, n, out);
                for (int i = 0; i < n; ++i) out[i] -= by;
            },
            [shape, by](float d) { return shape.Within(d + by); }};
}

Pixmap::Shader Pixmap::VerticalGradient(Color top, Color bottom, float y0, float y1) {
    return Shader([=](const float*, const float* y, int n, Color* out) {
        for (int i = 0; i < n; ++i) {
            // Rows above y0 stay at `top` and rows below y1 at `bottom`; from 10 to 20, y = 15.5
            // gives 0.55. When y1 is not below y0 in the picture, t is 0 throughout and no
            // division takes place.
            float t = y1 > y0 ? std::clamp((y[i] - y0) / (y1 - y0), 0.f, 1.f) : 0;
            out[i] = Color::Lerp(top, bottom, t);
        }
    });
}

}  // namespace engine
