#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/engine/Color.h"

namespace engine {

// An RGBA picture (8 bits a channel, straight alpha, rows top to bottom) and
// the anti-aliased shapes our sprites are painted with. Shapes are signed
// distance functions in pixel units (negative inside); a pixel's coverage is
// how far inside its centre lies, so edges come out smooth at any size.
class Pixmap {
  public:
    // A box in picture coordinates.
    struct Bounds {
        float x0 = -kFar;
        float y0 = -kFar;
        float x1 = kFar;
        float y1 = kFar;
    };
    static constexpr float kFar = 1e7f;

    // A shape: its distances for a batch of points, and a box holding every
    // point closer than a given distance (so painting skips what it cannot touch).
    // A plain function of (x, y) converts to a shape that may reach anywhere.
    class Distance {
      public:
        using Batch = std::function<void(const float* x, const float* y, int n, float* out)>;
        using Reach = std::function<Bounds(float distance)>;

        Distance() = default;
        Distance(Batch batch, Reach reach) : batch_(std::move(batch)), reach_(std::move(reach)) {}
        template <class F>
        requires std::is_invocable_r_v<float, const F&, float, float> &&
            (!std::same_as<std::remove_cvref_t<F>, Distance>)
                Distance(F f)  // NOLINT(google-explicit-constructor): lambdas are shapes
            : batch_([f = std::move(f)](const float* x, const float* y, int n, float* out) {
                  for (int i = 0; i < n; ++i) out[i] = f(x[i], y[i]);
              }),
              reach_([](float) { return Bounds{}; }) {}

        [[nodiscard]] float operator()(float x, float y) const {
            float d = 0;
            batch_(&x, &y, 1, &d);
            return d;
        }
        void operator()(const float* x, const float* y, int n, float* out) const {
            batch_(x, y, n, out);
        }
        // A box outside of which the distance is at least `distance`.
        [[nodiscard]] Bounds Within(float distance) const { return reach_(distance); }

      private:
        Batch batch_;
        Reach reach_;
    };

    // Colours for a batch of points; a plain function of (x, y) converts to one.
    class Shader {
      public:
        using Batch = std::function<void(const float* x, const float* y, int n, Color* out)>;

        explicit Shader(Batch batch) : batch_(std::move(batch)) {}
        template <class F>
        requires std::is_invocable_r_v<Color, const F&, float, float> &&
            (!std::same_as<std::remove_cvref_t<F>, Shader>)
                Shader(F f)  // NOLINT(google-explicit-constructor): lambdas are shaders
            : batch_([f = std::move(f)](const float* x, const float* y, int n, Color* out) {
                  for (int i = 0; i < n; ++i) out[i] = f(x[i], y[i]);
              }) {}

        void operator()(const float* x, const float* y, int n, Color* out) const {
            batch_(x, y, n, out);
        }

      private:
        Batch batch_;
    };

    Pixmap() = default;
    Pixmap(int width, int height);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] const std::uint8_t* data() const { return pixels_.data(); }
    [[nodiscard]] std::uint8_t* data() { return pixels_.data(); }
    [[nodiscard]] Color At(int x, int y) const;

    // A copy resampled to w × h (smoothly, with alpha premultiplied so edges keep their colour).
    [[nodiscard]] Pixmap Resized(int w, int h) const;

    // Paints `shader` over the pixels inside `shape`, blending over what is there.
    void Fill(const Distance& shape, const Shader& shader);
    void Fill(const Distance& shape, Color color);
    // Cuts `shape` out (makes it transparent).
    void Erase(const Distance& shape);

    // Distance functions.
    [[nodiscard]] static Distance Circle(float cx, float cy, float r);
    [[nodiscard]] static Distance RoundedRect(float x0, float y0, float x1, float y1, float radius);
    // A line from (ax, ay) to (bx, by) with round ends.
    [[nodiscard]] static Distance Capsule(float ax, float ay, float bx, float by, float r);
    // A convex polygon, points in either winding.
    [[nodiscard]] static Distance Polygon(std::vector<float> xy);
    [[nodiscard]] static Distance Ring(float cx, float cy, float r, float thickness);
    [[nodiscard]] static Distance Intersect(Distance a, Distance b);
    [[nodiscard]] static Distance Subtract(Distance a, Distance b);
    [[nodiscard]] static Distance Union(Distance a, Distance b);
    // `shape` turned by `degrees` (clockwise on the picture) about (cx, cy).
    [[nodiscard]] static Distance Rotate(Distance shape, float cx, float cy, float degrees);
    // `shape` moved by (dx, dy).
    [[nodiscard]] static Distance Translate(Distance shape, float dx, float dy);
    // `shape` grown by `by` pixels all round.
    [[nodiscard]] static Distance Grow(Distance shape, float by);

    // A vertical gradient from `top` at y0 to `bottom` at y1.
    [[nodiscard]] static Shader VerticalGradient(Color top, Color bottom, float y0, float y1);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
