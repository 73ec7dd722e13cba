#pragma once

#include <string>

#include "engine/ui/Graphic.h"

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
    float lineSpacing = 1;

    void CopyFieldsFrom(const Component& original) override;
};

}  // namespace engine
