#pragma once

#include <cstdint>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "base/engine/AsyncOperation.h"
#include "base/engine/Backend.h"
#include "base/engine/ComponentCast.h"
#include "base/engine/FrameSystem.h"
#include "base/engine/InputState.h"
#include "base/engine/Task.h"

namespace engine {

class Component;
class GameObject;
class Object;
class PrefsStore;
class Transform;

struct EngineOptions {
    // Preference database; empty: "prefs.sqlite3" in the data directory.
    std::string prefsPath;
    // Frames a background scene load takes to reach 0.9.
    int asyncLoadFrames = 3;
};

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    float timeScale = 1;
    int frameCount = 0;
    int targetFrameRate = -1;
};

// One running engine: its objects, clocks, input, tasks, scenes, resources and
// preference store. The static facades (GameObject::Find, Time, Input, …) act
// on the engine created last that is still alive.
//
// A frame (Step): focus changes → pending Starts → Update in creation order →
// tasks waiting for the next frame, seconds or a condition → frame systems by
// phase (UI events, HTTP completions, tweens, animations) → LateUpdate → draw →
// tasks waiting for the end of the frame → objects destroyed during the frame →
// a requested scene load.
class Engine {
  public:
    explicit Engine(std::unique_ptr<Backend> backend, EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] static Engine& Current();
    [[nodiscard]] static Engine* CurrentOrNull();

    void Step();
    // Steps until the backend reports a quit or Quit() is called.
    void Run();
    void Quit() { quit_ = true; }
    [[nodiscard]] bool quitRequested() const { return quit_; }

    [[nodiscard]] Backend& backend() { return *backend_; }
    [[nodiscard]] TimeState& time() { return time_; }
    [[nodiscard]] InputState& input() { return input_; }
    [[nodiscard]] TaskScheduler& tasks() { return tasks_; }
    [[nodiscard]] PrefsStore& prefs() { return *prefs_; }

    // Objects in creation order; destroyed ones are skipped.
    [[nodiscard]] std::vector<GameObject*> objects() const;
    [[nodiscard]] std::vector<GameObject*> rootObjects() const;
    // Every live component that is a T, in creation order (Update order).
    // Components a call adds are not visited; those it destroys are skipped.
    template <class T, class F>
    void ForEachComponent(F&& fn) const {
        // Held: a call may add or destroy components, which makes a new list.
        std::shared_ptr<const std::vector<Component*>> list = ComponentsOf<T>();
        for (Component* c : *list) {
            if (!ComponentIsLive(c)) continue;
            fn(*ComponentCast<T>(c));
        }
    }
    // The live components that are a T, in creation order: a list kept per
    // type and made again only after components were added or destroyed, so
    // that a frame does not cast every component of the scene to find a few.
    template <class T>
    [[nodiscard]] std::shared_ptr<const std::vector<Component*>> ComponentsOf() const {
        static const size_t slot = NextTypeSlot();
        if (typeLists_.size() <= slot) typeLists_.resize(slot + 1);
        TypeList& kept = typeLists_[slot];
        if (!kept.list || kept.version != componentsVersion_) {
            auto list = std::make_shared<std::vector<Component*>>();
            for (Component* c : components_) {
                if (ComponentCast<T>(c)) list->push_back(c);
            }
            kept.list = std::move(list);
            kept.version = componentsVersion_;
        }
        return kept.list;
    }
    // Bumped whenever a component is added or destroyed.
    [[nodiscard]] std::uint64_t componentsVersion() const { return componentsVersion_; }

    // Objects and components created between BeginBuild and the matching
    // EndBuild get Awake/OnEnable only at EndBuild, after the builder has set
    // their fields (as an editor scene would have). Factories and scene
    // builders run inside one.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    using Factory = std::function<GameObject*()>;
    void RegisterResource(const std::string& name, Factory factory);
    [[nodiscard]] bool HasResource(const std::string& name) const;
    GameObject* InstantiateResource(const std::string& name, Transform* parent);
    GameObject* InstantiateCopy(const GameObject* original, Transform* parent,
                                bool worldPositionStays);

    using SceneBuilder = std::function<void()>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    [[nodiscard]] bool HasScene(const std::string& name) const;
    // Replaces the scene at the end of this frame.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    [[nodiscard]] const std::string& activeSceneName() const { return activeScene_; }
    // Builds a scene now, replacing the current one (start-up, tests).
    void LoadSceneNow(const std::string& name);

    // An engine-wide service of type T, created on first use.
    template <class T>
    T& System() {
        auto it = systems_.find(typeid(T));
        if (it == systems_.end()) {
            it = systems_.emplace(typeid(T), std::make_unique<T>()).first;
            AddToTickOrder(it->second.get());
        }
        return static_cast<T&>(*it->second);
    }

    // Used by GameObject, Component and Object; game code calls those instead.
    GameObject* CreateObject(std::string name, Transform* parent);
    void AttachComponent(GameObject* object, std::unique_ptr<Component> component);
    void SyncComponent(Component* component);
    void RefreshHierarchy(GameObject* object);
    void Destroy(Object* object, float delaySeconds);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    [[nodiscard]] GameObject* Find(std::string_view path) const;

  private:
    struct TypeList {
        std::shared_ptr<const std::vector<Component*>> list;
        std::uint64_t version = 0;
    };
    static size_t NextTypeSlot();
    static bool ComponentIsLive(const Component* c);

    struct PendingDestroy {
        Object* object;
        std::weak_ptr<const void> life;
        double deadline;
    };
    struct PendingAsync {
        std::string scene;
        std::shared_ptr<AsyncOperation> op;
        int framesElapsed = 0;
    };

    void RunStarts();
    void AddToTickOrder(FrameSystem* system);
    void TickSystems();
    void DeliverFocusChanges(const std::vector<InputEvent>& events);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component, bool detach);
    void ReclaimGraveyard();
    void ApplySceneLoad(const std::string& name);
    void AdvanceAsyncLoads();
    void CopyTree(const GameObject* from, GameObject* to);

    std::unique_ptr<Backend> backend_;
    EngineOptions options_;
    Engine* previous_;
    TimeState time_;
    InputState input_;
    TaskScheduler tasks_;
    std::unique_ptr<PrefsStore> prefs_;
    double lastNow_ = 0;
    bool quit_ = false;
    bool applicationFocused_ = true;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once destroyed
    std::vector<Component*> components_;
    std::uint64_t componentsVersion_ = 1;
    mutable std::vector<TypeList> typeLists_;  // by NextTypeSlot of the type
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    // Queues that outlive a frame hold a life token: what they point at may be freed meanwhile.
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> pendingStart_;
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> deferredAwake_;
    std::vector<PendingDestroy> pendingDestroy_;
    int buildDepth_ = 0;
    bool listsDirty_ = false;
    // The first slot of each list that a destruction emptied since the lists
    // were last compacted: what lies before it stays where it is.
    size_t firstEmptyObject_ = SIZE_MAX;
    size_t firstEmptyComponent_ = SIZE_MAX;

    std::map<std::string, Factory> resources_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::vector<PendingAsync> asyncLoads_;
    int sceneCounter_ = 0;

    std::map<std::type_index, std::unique_ptr<FrameSystem>> systems_;
    std::vector<FrameSystem*> systemOrder_;  // by phase, then first use
    std::vector<FrameSystem*> ticking_;      // this frame's copy: a tick may add a system
};

// RAII form of BeginBuild/EndBuild.
class BuildScope {
  public:
    explicit BuildScope(Engine& engine) : engine_(engine) { engine_.BeginBuild(); }
    ~BuildScope() { engine_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

  private:
    Engine& engine_;
};

}  // namespace engine
