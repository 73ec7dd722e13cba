#pragma once

#include <string_view>
#include <vector>

#include "base/engine/Vector3.h"

namespace engine {

class GameObject;

// Position, Euler angles (degrees) and scale of a scene object relative to its
// parent. The game is 2D: a parent's rotation about z turns and its scale
// stretches the children's placement; x and y angles add up but do not move children.
class Transform {
  public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject* gameObject() const { return gameObject_; }

    [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    [[nodiscard]] Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 world);
    [[nodiscard]] Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);
    [[nodiscard]] Vector3 lossyScale() const;

    // Local point of this transform to world space and back.
    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDelta) { localEuler_ = localEuler_ + eulerDelta; }

    [[nodiscard]] Transform* parent() const { return parent_; }
    // Re-parents (null: to the scene root). With worldPositionStays the world
    // position, angle and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] Transform* root();

    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Child by name, or by a path of names "A/B/C"; inactive children are found too.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform* ancestor) const;

  private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
