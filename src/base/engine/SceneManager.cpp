/*
 * Passes scene registration and loading on to the current engine. The loading priority alone is
 * held here, and these loading calls do not consult it.
 */
#include "base/engine/SceneManager.h"

#include "base/engine/Engine.h"

namespace engine {
namespace {
// One value for the whole process, not one per engine; it stays Normal until a caller sets it.
ThreadPriority g_priority = ThreadPriority::Normal;
}

void SceneManager::Register(const std::string& name, std::function<void()> builder) {
    Engine::Current().RegisterScene(name, std::move(builder));
}
void SceneManager::LoadScene(const std::string& name) {
    Engine::Current().LoadScene(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Current().LoadSceneAsync(name);
}
const std::string& SceneManager::activeSceneName() {
    return Engine::Current().activeSceneName();
}
void SceneManager::SetBackgroundLoadingPriority(ThreadPriority priority) {
    g_priority = priority;
}
ThreadPriority SceneManager::backgroundLoadingPriority() {
    return g_priority;
}

}  // namespace engine
