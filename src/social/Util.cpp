#include "social/Util.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/Toast.h"

namespace pipfold {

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
    panel->AddComponent<engine::RectTransform>()->SetCentered({0.5f, 1}, {0, -kTopGap}, kSize);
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
    text->fontSize = 36;
    text->color = engine::Color::white();
    text->raycastTarget = false;
}

}  // namespace pipfold
