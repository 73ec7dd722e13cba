/*
 * Copies the Text fields on top of those Graphic copies; a source that is not a Text throws
 * std::bad_cast.
 */
#include "base/engine/ui/Text.h"

namespace engine {

void Text::CopyFieldsFrom(const Component& original) {
    Graphic::CopyFieldsFrom(original);
    const auto& o = dynamic_cast<const Text&>(original);
    text = o.text;
    fontSize = o.fontSize;
    bold = o.bold;
    alignment = o.alignment;
    richText = o.richText;
    wrap = o.wrap;
    shrinkToFit = o.shrinkToFit;
    lineSpacing = o.lineSpacing;
    keepPrivate = o.keepPrivate;
}

}  // namespace engine
