/*
 * Forwards the static object calls to the current engine, which does the work, so an engine must
 * be current.
 */
#include "base/engine/Object.h"

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"

namespace engine {

void Object::Destroy(Object* object, float delaySeconds) {
    // Null is ignored here and in DestroyImmediate, before the engine is even looked up; the calls
    // below hand their pointers on as given.
    if (object) Engine::Current().Destroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (object) Engine::Current().DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    Engine::Current().DontDestroyOnLoad(object);
}

GameObject* Object::Instantiate(const std::string& resourceName, Transform* parent) {
    return Engine::Current().InstantiateResource(resourceName, parent);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent,
                                bool worldPositionStays) {
    return Engine::Current().InstantiateCopy(original, parent, worldPositionStays);
}

}  // namespace engine
