#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/engine/Object.h"

namespace engine {

class GameObject;
class Task;
class TaskHandle;
class Transform;
struct TaskState;

// A behaviour attached to a scene object. The engine calls, in this order:
// Awake when the object is first active (right away when added to an active
// object outside a build), OnEnable/OnDisable on every change of "active and
// enabled", Start once just before the first Update, then Update and
// LateUpdate every frame while active and enabled, and OnDestroy. When the
// application goes to the background, active and enabled components get
// OnApplicationFocus(false) then OnApplicationPause(true); on its return
// OnApplicationPause(false) then OnApplicationFocus(true), before that frame's
// Starts and Updates.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject* gameObject() const { return gameObject_; }
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] const std::string& name() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;

    // `G` waits for the call, where GameObject.h is included, so that this
    // header, which every component reads, need not include it.
    template <class T, class G = GameObject>
    [[nodiscard]] T* GetComponent() const {
        return static_cast<const G*>(gameObject_)->template GetComponent<T>();
    }

    // Runs `task` now up to its first suspension; it then lives until it ends,
    // is stopped, or this component's object is deactivated or destroyed.
    TaskHandle StartCoroutine(Task task);
    void StopCoroutine(const TaskHandle& handle);
    void StopAllCoroutines();

    // Duplicating a template object rebuilds it from its factory, then hands
    // each new component its original to copy what the scene had set.
    virtual void CopyFieldsFrom(const Component& /*original*/) {}

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

  private:
    friend class Engine;
    friend class GameObject;
    friend class TaskScheduler;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool startQueued_ = false;
    size_t engineIndex_ = 0;
    std::vector<std::shared_ptr<TaskState>> tasks_;
};

}  // namespace engine
