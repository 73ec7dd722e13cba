/*
 * Picks the font size a text is drawn at by measuring it through the TextCache and stepping down
 * until it fits its box. Each answer is remembered per Text object with the inputs it came from,
 * so an unchanged text is not measured again. While checking is on, a text that does not fit is
 * also listed by its object's path, at most once between two BeginFrame calls.
 */
#include "base/engine/sdl/TextFitter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/engine/GameObject.h"
#include "base/engine/Transform.h"
#include "base/engine/sdl/TextCache.h"
#include "base/engine/ui/Text.h"
#include "base/engine/ui/UiLook.h"

namespace engine {

namespace {

constexpr std::size_t kMaxMemos = 2048;

std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) {
        path = t->gameObject()->name() + "/" + path;
    }
    return path;
}

}  // namespace

int TextFitter::SizeFor(const Text& text, float boxWidth, float boxHeight) {
    const float scale = UiLook::TextScale();
    if ((scale == 1 && !checking_ && !text.shrinkToFit) || text.text.empty()) {
        return text.fontSize;
    }
    Memo key;
    // A hash, not the text: a private field's content is not kept.
    key.content = std::hash<std::string>{}(text.text);
    key.fontSize = text.fontSize;
    key.boxW = static_cast<int>(std::ceil(boxWidth));
    key.boxH = static_cast<int>(std::ceil(boxHeight));
    key.wrap = text.wrap;
    key.shrink = text.shrinkToFit;
    key.bold = text.bold;
    key.lineSpacing = text.lineSpacing;
    key.generation = UiLook::Generation();
    auto found = memos_.find(&text);
    if (found != memos_.end()) {
        Memo m = found->second;
        // operator== compares the results too, so the remembered ones are copied into the key and
        // only a changed input can make the two differ.
        key.size = m.size;
        key.fits = m.fits;
        if (m == key) {
            // BeginFrame empties the list, so a remembered misfit has to be reported again.
            if (!m.fits) Report(text);
            return m.size;
        }
    }
    if (memos_.size() > kMaxMemos) memos_.clear();
    auto fits = [&](int size) {
        return texts_.Fit(text, text.text, boxWidth, boxHeight, size).fits;
    };
    int size = text.fontSize;
    bool ok = true;
    if (scale == 1 && !text.shrinkToFit) {
        ok = fits(size);
    } else {
        const int smallest = std::max(
            1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * kSmallest)));
        size = std::max(smallest,
                        static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
        while (!(ok = fits(size)) && size > smallest) {
            // Rounding alone could stall: 5 * 0.94 rounds back to 5, so size - 1 forces a step to
            // 4. From 20 the step is to 19.
            size =
                std::max(smallest, std::min(size - 1, static_cast<int>(std::lround(size * 0.94f))));
        }
    }
    key.size = size;
    key.fits = ok;
    memos_[&text] = key;
    if (!ok) Report(text);
    return size;
}

void TextFitter::BeginFrame() {
    reported_.clear();
    overflowing_.clear();
}

void TextFitter::Report(const Text& text) {
    if (!checking_ || !reported_.insert(&text).second) return;
    overflowing_.push_back(PathOf(text.gameObject()));
}

}  // namespace engine
