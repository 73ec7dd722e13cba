#pragma once

#include "base/engine/Color.h"
#include "base/engine/Component.h"
#include "base/engine/ui/Rect.h"

namespace engine {

class RectTransform;

// Something drawn on a canvas (an image, a text): a colour and whether the
// pointer can hit it. Selectables tint it by their state (pressed, disabled).
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Follows the player's theme (UiLook); off for what stands on a picture
    // the theme leaves as it is.
    bool themed = true;

    [[nodiscard]] RectTransform* rectTransform() const;
    // Where it is drawn, in canvas pixels.
    [[nodiscard]] Rect CanvasRect() const;
    // `color` times the tint of the selectable that drives it.
    [[nodiscard]] Color drawColor() const;
    // drawColor() in the player's theme (UiLook's surface swaps).
    [[nodiscard]] Color themedColor() const;
    void SetStateTint(Color tint) { stateTint_ = tint; }
    [[nodiscard]] Color stateTint() const { return stateTint_; }

    void CopyFieldsFrom(const Component& original) override;

  private:
    Color stateTint_ = Color::white();
};

}  // namespace engine
