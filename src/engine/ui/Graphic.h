#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

// Something drawn on a canvas (an image, a text): a colour and whether the
// pointer can hit it. Selectables tint it by their state (pressed, disabled).
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    [[nodiscard]] RectTransform* rectTransform() const;
    // Where it is drawn, in canvas pixels.
    [[nodiscard]] Rect CanvasRect() const;
    // `color` times the tint of the selectable that drives it.
    [[nodiscard]] Color drawColor() const;
    void SetStateTint(Color tint) { stateTint_ = tint; }
    [[nodiscard]] Color stateTint() const { return stateTint_; }

    void CopyFieldsFrom(const Component& original) override;

  private:
    Color stateTint_ = Color::white();
};

}  // namespace engine
