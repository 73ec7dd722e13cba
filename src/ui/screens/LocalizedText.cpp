#include "ui/screens/LocalizedText.h"

#include "base/engine/GameObject.h"
#include "base/engine/ui/Text.h"
#include "core/text/LanguageHelper.h"

namespace pipfold {

std::string LocalizedText::Made() const {
    if (compose) return compose();
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) text += '\n';
        text += LanguageHelper::GetString(keys[i], "");
    }
    return text;
}

void LocalizedText::Refresh() {
    seen_ = LanguageHelper::Revision();
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    label->text = Made();
    written_ = label->text;
}

void LocalizedText::CopyFieldsFrom(const engine::Component& original) {
    if (auto* o = dynamic_cast<const LocalizedText*>(&original)) {
        keys = o->keys;
        compose = o->compose;
    }
}

void LocalizedText::Follow() {
    if (seen_ == LanguageHelper::Revision()) return;
    auto* label = GetComponent<engine::Text>();
    // A label its screen has written since (a price, a count) stays the screen's;
    // one it wrote with this very text is still ours.
    if (label && label->text != written_ && label->text != Made()) {
        seen_ = LanguageHelper::Revision();
        return;
    }
    Refresh();
}

void LocalizedText::OnEnable() {
    Follow();
}

void LocalizedText::LateUpdate() {
    Follow();
}

}  // namespace pipfold
