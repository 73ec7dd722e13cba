#pragma once

#include "base/engine/Sprite.h"
#include "base/engine/ui/Graphic.h"

namespace engine {

// A sprite stretched over its rectangle, tinted by its colour. A filled image
// shows only a part: a horizontal or vertical bar up to `fillAmount`, or a
// pie slice of `fillAmount` × 360° starting at `fillOrigin`. A sliced image
// keeps the sprite's border unstretched (rounded panels and buttons). An
// image without a sprite is a plain coloured rectangle.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void CopyFieldsFrom(const Component& original) override;

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
