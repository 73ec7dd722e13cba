#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Color.h"

namespace engine {

// An RGBA picture (8 bits a channel, straight alpha, rows top to bottom) and
// the anti-aliased shapes our sprites are painted with. Shapes are signed
// distance functions in pixel units (negative inside); a pixel's coverage is
// how far inside its centre lies, so edges come out smooth at any size.
class Pixmap {
  public:
    using Distance = std::function<float(float x, float y)>;
    using Shader = std::function<Color(float x, float y)>;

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
    // `shape` turned by `degrees` (clockwise on the picture) about (cx, cy).
    [[nodiscard]] static Distance Rotate(Distance shape, float cx, float cy, float degrees);

    // A vertical gradient from `top` at y0 to `bottom` at y1.
    [[nodiscard]] static Shader VerticalGradient(Color top, Color bottom, float y0, float y1);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
