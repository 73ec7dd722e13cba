/*
 * Turns local placement into world placement and back by walking the parent chain on each call; no
 * world value is cached, so moving a parent shows at once in its descendants. Parent pointers and
 * child lists mirror each other and must change together, which SetParent and DetachFromParent see
 * to. The order of a child list is the sibling order.
 */
#include "base/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/engine/GameObject.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An axis whose divisor is 0 gives 0 instead of infinity, so inverting through a scale of 0 stays
// finite.
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    auto div = [](float x, float y) { return y == 0 ? 0.f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

// Scale, then rotation, then offset, then the parent's own step. With scale 2, z angle 90 and
// position (5, 0), local (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = RotateZ(Vector3::Scale(local, localScale_), localEuler_.z) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first: (5, 2) in that example goes back
// through (0, 2) and (2, 0) to (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(RotateZ(p - localPosition_, -localEuler_.z), localScale_);
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Angles are summed per axis and not wrapped: 200 under a parent at 200 reads 400.
Vector3 Transform::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vector3 world) {
    localEuler_ = parent_ ? world - parent_->eulerAngles() : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the hierarchy free of cycles, in which the
    // walks up the parents would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // World values and the active state must be read while the old parent is still linked; after
    // the detach they would describe another place in the tree.
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject_->activeInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    gameObject_->OnParentChanged(wasActive);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        localScale_ = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
    }
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index counts the other siblings: moving A to 1 in A, B, C
    // gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The count still includes this child, so it is one too high, and SetSiblingIndex clamps it to
    // the end.
    if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name wins and there is no going back: if a second "A" holds the
        // "B", "A/B" finds nothing.
        for (Transform* c : t->children_) {
            if (c->gameObject_->name() == name) {
                next = c;
                break;
            }
        }
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // Still being at the start means the path was empty, which counts as not found.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

// The walk starts at this transform, so it counts as its own child; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

}  // namespace engine
