#pragma once

#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Text.h"

namespace pipfold::test {

// Small builders for UI objects placed by canvas pixel rectangles.
inline engine::GameObject* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

// A child whose rectangle is (x, y, w, h) when its parent is a full-screen rectangle.
inline engine::GameObject* MakeRect(engine::GameObject* parent, const std::string& name, float x,
                                    float y, float w, float h) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return go;
}

inline engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, float x,
                                  float y, float w, float h) {
    engine::GameObject* go = MakeRect(parent, name, x, y, w, h);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

}  // namespace pipfold::test
