/*
 * Passes creation, activation, parenting and lookups on to the Engine, which keeps the object
 * lists and decides which life-cycle calls follow.
 */
#include "base/engine/GameObject.h"

#include "base/engine/Component.h"
#include "base/engine/Engine.h"

namespace engine {

GameObject::GameObject(Engine* engine, std::string name)
    : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
    // An unchanged flag ends here, so repeated calls trigger nothing; the engine may still find
    // the object inactive because of its parent.
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    engine_->RefreshHierarchy(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    engine_->AttachComponent(this, std::move(component));
}

void GameObject::OnParentChanged(bool /*wasActiveInHierarchy*/) {
    // The object joins its new root's scene and takes on its active state.
    if (Transform* p = transform_.parent()) scene_ = p->gameObject()->scene_;
    engine_->RefreshHierarchy(this);
}

void GameObject::RefreshActiveInHierarchy() {
    engine_->RefreshHierarchy(this);
}

// Walks up to the root, since DontDestroyOnLoad marks roots alone; a marked object moved under an
// unmarked root no longer survives.
bool GameObject::survivesSceneLoads() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->dontDestroyOnLoad_;
}

GameObject* GameObject::Find(std::string_view path) {
    return Engine::Current().Find(path);
}

// Only active objects count, and the earliest created wins when several share the tag.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : Engine::Current().objects()) {
        if (go->activeInHierarchy_ && go->tag_ == tag) return go;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : Engine::Current().objects()) {
        if (go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go);
    }
    return out;
}

}  // namespace engine
