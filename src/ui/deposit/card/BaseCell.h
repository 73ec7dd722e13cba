#pragma once

#include "base/engine/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace pipfold {

// A handle on one piece of a panel's layout. Making the handle shows the piece.
class BaseCell {
  public:
    explicit BaseCell(engine::Transform* t);
    virtual ~BaseCell() = default;
    BaseCell(const BaseCell&) = default;
    BaseCell& operator=(const BaseCell&) = default;

    [[nodiscard]] bool activeSelf() const;
    // Changes the object only when the flag differs.
    void SetActiveSelf(bool active);

    // Null once the piece is destroyed.
    [[nodiscard]] engine::Transform* transform() const;

    engine::Ref<engine::RectTransform> rectTransform;  // null when the piece has none
    engine::Ref<engine::GameObject> gameObject;
};

}  // namespace pipfold
