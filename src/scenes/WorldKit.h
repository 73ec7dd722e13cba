/*
 * Helpers that put sprites into the game world: AddSprite gives an existing object a renderer, and
 * Sprite creates a named object, places it and passes it on to AddSprite. The first returns the
 * renderer and the second the object, so a caller can go on adjusting either.
 */
#pragma once

#include <string>

#include "base/engine/Color.h"
#include "base/engine/GameObject.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/Transform.h"
#include "base/engine/Vector2.h"
#include "base/engine/Vector3.h"

namespace pipfold::world {

// Objects of the game world: sprites placed in world units.
inline engine::SpriteRenderer* AddSprite(engine::GameObject* go, const std::string& sprite,
                                         engine::Vector2 size,
                                         engine::Color color = engine::Color::white(),
                                         int order = 0) {
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = {sprite, size};
    sr->color = color;
    sr->sortingOrder = order;
    return sr;
}

inline engine::GameObject* Sprite(const std::string& name, engine::Vector3 at,
                                  const std::string& sprite, engine::Vector2 size,
                                  engine::Color color = engine::Color::white(), int order = 0,
                                  engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    // The position is set before the parent and the flag keeps it, so `at` is a world position
    // even under a parent that is moved.
    if (parent) go->transform()->SetParent(parent, true);
    AddSprite(go, sprite, size, color, order);
    return go;
}

}  // namespace pipfold::world
