/*
 * Declares the scene object, which owns its components and its one transform while the Engine owns
 * the object itself. AddComponent hands a new component to the engine, which links it and may wake
 * it before the call returns. The lookups are templates that filter components_ by type and
 * liveness, and the child and parent searches follow the transform tree from object to object.
 * activeSelf_ is the object's own switch; activeInHierarchy_ is the result the engine works out
 * from it and the parents.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/engine/ComponentCast.h"
#include "base/engine/Object.h"
#include "base/engine/Transform.h"

namespace engine {

class Component;
class Engine;

// A scene object: name, tag, active flag, transform and components.
class GameObject final : public Object {
  public:
    // Creates an active object in the current engine's active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Defined in the .cpp, where Component is complete: deleting the unique_ptrs in components_
    // needs the full type.
    ~GameObject() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    [[nodiscard]] Transform* transform() { return &transform_; }
    [[nodiscard]] const Transform* transform() const { return &transform_; }

    // Constructor arguments are forwarded to T. On an active object outside a build, Awake and
    // OnEnable have already run when the pointer comes back, so fields set afterwards come too
    // late for them.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // This object first, then its children depth first.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
        return components_;
    }

    // Active object by name, or by a path from a root "A/B/C" (a leading "/" is allowed).
    [[nodiscard]] static GameObject* Find(std::string_view path);
    [[nodiscard]] static GameObject* FindWithTag(std::string_view tag);
    [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Name of the resource factory that built this tree, when one did.
    [[nodiscard]] const std::string& factoryName() const { return factoryName_; }
    [[nodiscard]] bool survivesSceneLoads() const;
    [[nodiscard]] Engine& engine() const { return *engine_; }

  private:
    friend class Engine;
    friend class Transform;
    friend class Object;
    GameObject(Engine* engine, std::string name);
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged(bool wasActiveInHierarchy);
    void RefreshActiveInHierarchy();

    Engine* engine_;
    Transform transform_{this};
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    // Written by Engine::RefreshHierarchy: true while activeSelf_ is set here and on every
    // ancestor.
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool dontDestroyOnLoad_ = false;
    int scene_ = 0;
    // Slot in the engine's objects_, renumbered when gaps are closed; DestroyObjectNow relies on
    // it to find the owning pointer.
    size_t engineIndex_ = 0;
    // Set on the root of a built tree only; when empty, InstantiateCopy refuses the object.
    std::string factoryName_;
    std::vector<std::unique_ptr<Component>> components_;
};

// First match in the order components were added; destroyed ones are passed over, and the result
// is null when none is left.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = ComponentCast<T>(c.get()); t && t->IsAlive()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = ComponentCast<T>(c.get()); t && t->IsAlive()) out.push_back(t);
    }
    return out;
}

// Without includeInactive an inactive object ends the search of its whole branch, as nothing below
// it can be active.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) {
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) {
            out.push_back(t);
        }
    }
    return out;
}

// Starts with this object itself and ignores active state, so a component on an inactive parent is
// found too.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace engine
