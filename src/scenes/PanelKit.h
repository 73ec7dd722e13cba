#pragma once

#include <string>

#include "base/engine/Color.h"
#include "base/engine/GameObject.h"
#include "base/engine/Ref.h"
#include "base/engine/Sprite.h"
#include "base/engine/Vector2.h"
#include "base/engine/ui/Text.h"
#include "scenes/GameLayout.h"
#include "scenes/UiKit.h"

// What the screens over the game share: cards, the sound icons, and the
// places of the panels in the middle of the screen.
namespace pipfold::panels {

// Where a panel in the middle of the screen sits, a little above the centre.
inline constexpr engine::Vector2 kCenter{layout::kCenterX, 1000};
// The settlement and results panels: their width, the middle of it, and the
// two columns of figures and buttons.
inline constexpr float kResultsWidth = 860;
inline constexpr float kResultsMidX = kResultsWidth / 2;
inline constexpr float kLeftColumnX = 230;
inline constexpr float kRightColumnX = 630;

inline const engine::Sprite kSoundOn{"sound", {1, 1}};
inline const engine::Sprite kSoundOff{"soundOff", {1, 1}};

// A card: a rounded panel with a light rim.
inline engine::GameObject* Card(const std::string& name, engine::Transform* parent,
                                engine::Vector2 center, engine::Vector2 size,
                                engine::Color color = ui::kPanel) {
    engine::GameObject* rim = ui::Object(name, parent, center, size);
    ui::AddImage(rim, "panel", ui::kRim);
    engine::GameObject* body =
        ui::Object("Body", rim->transform(), size / 2, size - engine::Vector2{8, 8});
    ui::AddImage(body, "panel", color)->raycastTarget = false;
    return rim;
}

// A figure of the results with its caption above it.
inline engine::Text* Stat(engine::Transform* p, const std::string& name, float x, float y,
                          const ui::Key& caption,
                          engine::Ref<engine::Text>* captionText = nullptr) {
    engine::Text* c =
        ui::Label(name + "Caption", p, {x, y + 50}, {320, 50}, caption, 34, ui::kTextDim);
    if (captionText) *captionText = c;
    return ui::Label(name, p, {x, y - 20}, {320, 90}, "0", 70, ui::kTextLight, true);
}

}  // namespace pipfold::panels
