#pragma once

#include <string>

#include "base/engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Where an anchor sits across its rectangle: 0 left, 0.5 centre, 1 right.
[[nodiscard]] constexpr float HorizontalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) / 2;
}
// And up it: 0 bottom, 0.5 middle, 1 top (canvas y up).
[[nodiscard]] constexpr float VerticalFraction(TextAnchor a) {
    return 1 - static_cast<float>(static_cast<int>(a) / 3) / 2;
}

// A UTF-8 text drawn inside its rectangle. With rich text on, colour tags
// (<color=#RRGGBB[AA]> or <color=name> … </color>) colour their part and
// <b>, </b>, <i>, </i> are dropped. Lines wrap at word boundaries to fit the
// width unless wrapping is off.
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 40;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;
    // Drawn smaller where it would not fit its box, even at the designed text
    // size (under a larger text scale every text is fitted).
    bool shrinkToFit = false;
    float lineSpacing = 1;
    // What it shows is a private field's text: renderers keep no copy of it by its content.
    bool keepPrivate = false;

    void CopyFieldsFrom(const Component& original) override;
};

}  // namespace engine
