/*
 * Keeps an image's fill amount within 0..1 and copies its settings to another image.
 */
#include "base/engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN is caught first because std::clamp would let it through: both of its comparisons are
    // false.
    fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

void Image::CopyFieldsFrom(const Component& original) {
    Graphic::CopyFieldsFrom(original);
    const auto& o = dynamic_cast<const Image&>(original);
    sprite = o.sprite;
    type = o.type;
    fillMethod = o.fillMethod;
    fillOrigin = o.fillOrigin;
    fillClockwise = o.fillClockwise;
    preserveAspect = o.preserveAspect;
    fillAmount_ = o.fillAmount_;
}

}  // namespace engine
