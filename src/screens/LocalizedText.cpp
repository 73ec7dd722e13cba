/*
 * Keeps a label's text in the current language by comparing the table's revision with the last one
 * seen.
 */
#include "screens/LocalizedText.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/LanguageHelper.h"

namespace pipfold {

void LocalizedText::Refresh() {
    // Noted before the early returns, so an object without a label doesn't refresh again every
    // frame.
    seen_ = LanguageHelper::Revision();
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    if (compose) {
        label->text = compose();
        return;
    }
    // Texts are joined by line breaks, with none at the end; `compose`, when set, replaces the
    // keys.
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) text += '\n';
        text += LanguageHelper::GetString(keys[i], "");
    }
    label->text = text;
}

void LocalizedText::CopyFieldsFrom(const engine::Component& original) {
    if (auto* o = dynamic_cast<const LocalizedText*>(&original)) {
        keys = o->keys;
        compose = o->compose;
    }
}

void LocalizedText::OnEnable() {
    Refresh();
}

void LocalizedText::LateUpdate() {
    if (seen_ != LanguageHelper::Revision()) Refresh();
}

}  // namespace pipfold
