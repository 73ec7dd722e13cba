#pragma once

#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;

// Base of scene objects and components: a name and a life token that Refs
// watch. The token dies the moment the object is destroyed, even when its
// memory is only reclaimed at a safe point later in the frame.
class Object {
  public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] bool IsAlive() const { return life_ != nullptr; }
    [[nodiscard]] const std::shared_ptr<const void>& lifeToken() const { return life_; }

    // Destroys a scene object (with its children) or a component at the end of
    // the frame, or after `delaySeconds` of game time.
    static void Destroy(Object* object, float delaySeconds = 0);
    // Destroys now: OnDisable/OnDestroy run during this call and every Ref reads null after it.
    static void DestroyImmediate(Object* object);
    // Keeps the object's root alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // A fresh object tree from the resource factory registered under `resourceName`.
    static GameObject* Instantiate(const std::string& resourceName, Transform* parent = nullptr);
    // A fresh object tree rebuilt from the factory that built `original`, with its
    // name, tag, active flag, local transform and component fields copied.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);

  protected:
    void KillLifeToken() { life_.reset(); }

  private:
    friend class Engine;
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

}  // namespace engine
