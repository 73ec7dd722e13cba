#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/engine/Color.h"
#include "base/engine/GameObject.h"
#include "base/engine/Vector2.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Text.h"
#include "ui/screens/LocalizedText.h"

namespace pipfold::ui {

// The game's palette.
inline const engine::Color kBackground = engine::Color::FromRGBA8(0x1E2433FF);
inline const engine::Color kPanel = engine::Color::FromRGBA8(0x2F3A55FF);
inline const engine::Color kPanelDeep = engine::Color::FromRGBA8(0x36405AFF);
inline const engine::Color kGold = engine::Color::FromRGBA8(0xFFC83DFF);
inline const engine::Color kTextLight = engine::Color::FromRGBA8(0xF2F4FAFF);
inline const engine::Color kTextDim = engine::Color::FromRGBA8(0xA9B1C6FF);
inline const engine::Color kInk = engine::Color::FromRGBA8(0x1E2433FF);
inline const engine::Color kGreen = engine::Color::FromRGBA8(0x3DBE6BFF);
inline const engine::Color kBlue = engine::Color::FromRGBA8(0x4A78D0FF);
inline const engine::Color kGrey = engine::Color::FromRGBA8(0x6B7390FF);
inline const engine::Color kOrange = engine::Color::FromRGBA8(0xFF8A3DFF);
// Empty tiles, the bomb button's ring and the level ring's track.
inline const engine::Color kTrack = engine::Color::FromRGBA8(0x3A4460FF);
// The board behind its tiles.
inline const engine::Color kBoardBack = engine::Color::FromRGBA8(0x2B3347FF);
// The light edge round a card.
inline const engine::Color kRim = engine::Color::FromRGBA8(0x4A5678FF);
// A wrong entry's mark and message.
inline const engine::Color kWrong = engine::Color::FromRGBA8(0xFF6B5BFF);
// The ring the bomb waits in: a shade off the track, so a theme can tell it
// from the empty tiles it would otherwise turn into.
inline const engine::Color kBombRing = engine::Color::FromRGBA8(0x3C4663FF);
// The faint ring a pair is turned in: a shade off white for the same reason.
inline const engine::Color kTurnRing = engine::Color::FromRGBA8(0xFEFEFE38);

// UI objects, placed in canvas pixels from the parent's bottom-left corner.
inline engine::GameObject* Object(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 center, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->SetCentered({0, 0}, center, size);
    return go;
}

// Takes its rectangle from the parent by stretching, so there is no centre or size to keep in step
// with the parent's.
inline engine::GameObject* Full(const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

// Panels and buttons keep their rounded corners (sliced).
inline engine::Image* AddImage(engine::GameObject* go, const std::string& sprite,
                               engine::Color color = engine::Color::white()) {
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = {sprite, {1, 1}};
    img->color = color;
    // Matched by the exact sprite name: an image under another name keeps the default type until
    // its name is added here.
    if (sprite == "panel" || sprite == "button") img->type = engine::Image::Type::Sliced;
    return img;
}

// For show only: with raycastTarget off, a picture laid over a button does not take its presses.
// ImageButton goes through AddImage instead, which leaves the flag alone.
inline engine::Image* Picture(const std::string& name, engine::Transform* parent,
                              engine::Vector2 center, engine::Vector2 size,
                              const std::string& sprite,
                              engine::Color color = engine::Color::white()) {
    auto* img = AddImage(Object(name, parent, center, size), sprite, color);
    img->raycastTarget = false;
    return img;
}

inline engine::Text* AddText(engine::GameObject* go, const std::string& text, int size,
                             engine::Color color = kTextLight, bool bold = false) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    // Keeps a button pressable where its label covers it.
    t->raycastTarget = false;
    return t;
}

// `size` is the box the text is laid out in; the letters take their size from `fontSize`.
inline engine::Text* Label(const std::string& name, engine::Transform* parent,
                           engine::Vector2 center, engine::Vector2 size, const std::string& text,
                           int fontSize, engine::Color color = kTextLight, bool bold = false) {
    return AddText(Object(name, parent, center, size), text, fontSize, color, bold);
}

// The label shows the texts of these language keys, one per line, and follows
// the language when it changes. Its words differ in length from language to
// language, so it shrinks where they do not fit.
inline engine::Text* Localize(engine::Text* t, std::vector<std::string> keys) {
    t->shrinkToFit = true;
    auto* l = t->gameObject()->AddComponent<LocalizedText>();
    l->keys = std::move(keys);
    l->Refresh();
    return t;
}

// The label shows what `compose` makes of the language table, made again when it changes.
inline engine::Text* Localize(engine::Text* t, std::function<std::string()> compose) {
    t->shrinkToFit = true;
    auto* l = t->gameObject()->AddComponent<LocalizedText>();
    l->compose = std::move(compose);
    l->Refresh();
    return t;
}

// A label's text by language key (several: one line each), in place of a literal.
struct Key {
    std::vector<std::string> names;
    explicit Key(std::string name) : names{std::move(name)} {}
    Key(std::initializer_list<std::string> list) : names(list) {}
};

inline engine::Text* AddText(engine::GameObject* go, const Key& key, int size,
                             engine::Color color = kTextLight, bool bold = false) {
    return Localize(AddText(go, std::string(), size, color, bold), key.names);
}

inline engine::Text* Label(const std::string& name, engine::Transform* parent,
                           engine::Vector2 center, engine::Vector2 size, const Key& key,
                           int fontSize, engine::Color color = kTextLight, bool bold = false) {
    return Localize(Label(name, parent, center, size, std::string(), fontSize, color, bold),
                    key.names);
}

inline engine::Button* ImageButton(const std::string& name, engine::Transform* parent,
                                   engine::Vector2 center, engine::Vector2 size,
                                   const std::string& sprite, engine::Color color,
                                   std::function<void()> onClick) {
    engine::GameObject* go = Object(name, parent, center, size);
    AddImage(go, sprite, color);
    auto* b = go->AddComponent<engine::Button>();
    // The callback is moved into the listener, so `onClick` must not be used after this line.
    b->onClick.AddListener(std::move(onClick));
    return b;
}

inline engine::Button* TextButton(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 center, engine::Vector2 size,
                                  const std::string& text, engine::Color color,
                                  std::function<void()> onClick, int fontSize = 52) {
    engine::Button* b =
        ImageButton(name, parent, center, size, "button", color, std::move(onClick));
    // The label is placed from the button's own bottom-left corner, so half the size centres it
    // wherever the button stands: a 130 by 120 button has its label at (65, 60).
    AddText(Object("Label", b->transform(), {size.x / 2, size.y / 2}, size), text, fontSize,
            kTextLight, true);
    return b;
}

inline engine::Button* TextButton(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 center, engine::Vector2 size, const Key& key,
                                  engine::Color color, std::function<void()> onClick,
                                  int fontSize = 52) {
    engine::Button* b =
        TextButton(name, parent, center, size, std::string(), color, std::move(onClick), fontSize);
    Localize(b->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>(), key.names)
        ->wrap = false;
    return b;
}

}  // namespace pipfold::ui
