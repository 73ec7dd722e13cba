#include "ui/social/Util.h"

#include <algorithm>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Text.h"
#include "ui/social/Toast.h"

namespace pipfold {
namespace {

// A character's width in ems, from the first byte of its UTF-8 form, a little
// wider than the usual sans fonts draw it: accented letters as capitals, and
// three- and four-byte characters (the East Asian ones) a whole em.
float EmsOf(unsigned char first) {
    if (first == ' ') return 0.32f;
    if (first >= 'A' && first <= 'Z') return 0.7f;
    if (first < 0x80) return 0.56f;
    return first < 0xE0 ? 0.7f : 1.0f;
}

}  // namespace

int Util::NoticeLines(const std::string& content) {
    const float width = (kSize.x - 32) / static_cast<float>(kFontSize);
    int lines = 1;
    float line = 0;  // ems on the current line
    float word = 0;  // ems of the word being read
    auto endWord = [&] {
        if (line > 0 && line + EmsOf(' ') + word > width) {
            ++lines;
            line = word;
        } else {
            line += (line > 0 ? EmsOf(' ') : 0) + word;
        }
        // A word longer than a line breaks inside it.
        while (line > width) {
            ++lines;
            line -= width;
        }
        word = 0;
    };
    for (char ch : content) {
        auto byte = static_cast<unsigned char>(ch);
        if (byte == ' ') {
            endWord();
        } else if (byte == '\n') {
            endWord();
            ++lines;
            line = 0;
        } else if ((byte & 0xC0) != 0x80) {  // not a continuation byte
            word += EmsOf(byte);
        }
    }
    endWord();
    return std::min(lines, kMostLines);
}

void Util::showToast(const std::string& content) {
    engine::Log::Info("toast: " + content);
    // One notice at a time: a new one replaces the old.
    if (auto* old = engine::GameObject::Find("Toast")) engine::Object::DestroyImmediate(old);
    engine::GameObject* root = engine::GameObject::Create("Toast");
    engine::Object::DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    engine::GameObject* panel = engine::GameObject::Create("Notice", root->transform());
    // In the band along the top, clear of every screen's buttons: the menu's
    // coins and settings and the HUD's pause sit beside it, the payment panels'
    // confirm and close buttons below it.
    // A longer notice grows downwards from the same top edge.
    const float extra = static_cast<float>(NoticeLines(content) - 1) * kLineHeight;
    panel->AddComponent<engine::RectTransform>()->SetCentered({0.5f, 1}, {0, -kTopGap - extra / 2},
                                                              {kSize.x, kSize.y + extra});
    auto* back = panel->AddComponent<engine::Image>();
    back->sprite = engine::Sprite{"panel", {1, 1}};
    back->type = engine::Image::Type::Sliced;
    // Nearly opaque so a panel's text under it cannot be read through it.
    back->color = engine::Color(0.1f, 0.1f, 0.12f, 0.95f);
    // A notice is read, not pressed: taps go to what lies under it.
    back->raycastTarget = false;
    panel->AddComponent<Toast>();
    engine::GameObject* label = engine::GameObject::Create("Text", panel->transform());
    label->AddComponent<engine::RectTransform>()->Stretch(16);
    auto* text = label->AddComponent<engine::Text>();
    text->text = content;
    text->fontSize = kFontSize;
    // Where the reckoning of its lines falls short (another font, a larger text
    // size), the words shrink rather than leave the panel.
    text->shrinkToFit = true;
    text->color = engine::Color::white();
    text->raycastTarget = false;
}

}  // namespace pipfold
