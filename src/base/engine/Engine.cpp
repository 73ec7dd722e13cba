/*
 * Runs the game frame by frame and owns the objects, components, frame systems and scene requests
 * in it. Step reads clock and input, makes the life-cycle calls, draws, and then carries out
 * queued destruction and scene loads. SyncComponent turns component state into calls by comparing
 * what a component should have been told with what it has been told. Destruction empties a slot at
 * once but keeps the memory in a graveyard until the next Step, so loops by index must test for
 * null, and slot numbers hold until ReclaimGraveyard closes the gaps.
 */
#include "base/engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <stdexcept>

#include "base/engine/Component.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/Paths.h"
#include "base/engine/PrefsStore.h"

namespace engine {
namespace {

Engine* g_current = nullptr;
constexpr int kDontDestroyScene = -1;
// Longest step a frame may report, in seconds: after a stall of 2 s the game moves on by a third
// of a second instead of jumping.
constexpr float kMaxDeltaTime = 1.f / 3.f;

}  // namespace

Engine::Engine(std::unique_ptr<Backend> backend, EngineOptions options)
    : backend_(std::move(backend)), options_(std::move(options)), previous_(g_current) {
    g_current = this;
    std::string prefsPath =
        options_.prefsPath.empty() ? Paths::DataDir() + "/prefs.sqlite3" : options_.prefsPath;
    prefs_ = std::make_unique<PrefsStore>(prefsPath);
    lastNow_ = backend_->Now();
}

Engine::~Engine() {
    // Everything goes, including what survives scene loads; OnDestroy runs for all.
    for (size_t i = objects_.size(); i-- > 0;) {
        GameObject* go = objects_[i].get();
        if (go && !go->destroyed_ && !go->transform_.parent()) DestroyObjectNow(go);
    }
    ReclaimGraveyard();
    systems_.clear();
    if (g_current == this) g_current = previous_;
}

// Gives each type asked for through ComponentsOf its own number, shared by all engines: the third
// type gets slot 2, and typeLists_ grows to reach it.
size_t Engine::NextTypeSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

bool Engine::ComponentIsLive(const Component* c) {
    return !c->destroyed_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() {
    return g_current;
}

void Engine::Run() {
    while (!quit_ && !backend_->QuitRequested()) Step();
}

void Engine::Step() {
    // Done first, while no loop walks the lists: closing gaps later in the frame would move
    // components to other slots under the Update loop.
    ReclaimGraveyard();
    std::vector<InputEvent> events = backend_->PollEvents();
    double now = backend_->Now();
    float unscaled = std::clamp(static_cast<float>(now - lastNow_), 0.f, kMaxDeltaTime);
    lastNow_ = now;
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    time_.realtime = now;
    input_.BeginFrame(events);
    tasks_.SetClock(time_.frameCount, time_.time, time_.realtime);
    DeliverFocusChanges(events);

    RunStarts();
    // Taken after RunStarts, so a component started this frame also gets its first Update now.
    // Slots below n keep their place during the loop: destruction leaves null and additions go to
    // the end.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enableDelivered_) c->Update();
    }
    tasks_.RunFramePhase(time_.frameCount, time_.time, time_.realtime);
    TickSystems();
    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->enableDelivered_) c->LateUpdate();
    }
    backend_->Render(*this);
    tasks_.RunEndOfFramePhase();

    // Objects whose time has come, in the order they were destroyed.
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroy_) {
        (p.deadline <= time_.time ? due : later).push_back(p);
    }
    // Swapped before anything is destroyed: an OnDestroy that calls Destroy adds to
    // pendingDestroy_ while due is being walked, and its entry waits for the next frame.
    pendingDestroy_.swap(later);
    for (auto& p : due) {
        if (!p.life.expired()) DestroyImmediate(p.object);
    }

    AdvanceAsyncLoads();
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        // Emptied before the load, so that a builder which calls LoadScene itself leaves a request
        // for the next frame.
        pendingScene_.clear();
        ApplySceneLoad(name);
    }
    // Not while a finger is on the game: a checkpoint may take a few milliseconds.
    prefs_->CheckpointWhenQuiet(!input_.pointerHeld && !input_.pointerDown && !input_.pointerUp &&
                                input_.keysHeld.empty());
    backend_->EndFrame(time_.targetFrameRate);
}

void Engine::RunStarts() {
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> batch;
    batch.swap(pendingStart_);
    for (auto& [c, life] : batch) {
        // The graveyard was emptied at the start of this frame: one destroyed
        // since it was queued is gone, and only its token says so.
        if (life.expired() || !c->startQueued_) continue;
        c->startQueued_ = false;
        // One disabled since it was queued is dropped here; its next enable queues it again
        // through SyncComponent.
        if (c->destroyed_ || c->started_ || !c->enableDelivered_) continue;
        c->started_ = true;
        c->Start();
    }
}

void Engine::AddToTickOrder(FrameSystem* system) {
    FramePhase phase = system->phase();
    // upper_bound puts the newcomer behind systems of its own phase: a second Network system added
    // to UiEvents, Network, Tweens goes in third place.
    auto at = std::upper_bound(systemOrder_.begin(), systemOrder_.end(), phase,
                               [](FramePhase p, const FrameSystem* s) { return p < s->phase(); });
    systemOrder_.insert(at, system);
}

void Engine::TickSystems() {
    // A system first used during a tick starts ticking next frame.
    ticking_ = systemOrder_;
    for (FrameSystem* s : ticking_) s->Tick(time_.deltaTime, time_.unscaledDeltaTime);
}

std::vector<GameObject*> Engine::objects() const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_) {
        if (go && !go->destroyed_) out.push_back(go.get());
    }
    return out;
}

std::vector<GameObject*> Engine::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_) {
        if (go && !go->destroyed_ && !go->transform_.parent()) out.push_back(go.get());
    }
    return out;
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* go = owned.get();
    go->engineIndex_ = objects_.size();
    go->scene_ = sceneCounter_;
    objects_.push_back(std::move(owned));
    if (parent) go->transform_.SetParent(parent, false);
    return go;
}

// Links, index and ownership are all set before SyncComponent, because outside a build that call
// may run Awake at once, and Awake may look up, add or destroy components.
void Engine::AttachComponent(GameObject* object, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = object;
    c->engineIndex_ = components_.size();
    components_.push_back(c);
    ++componentsVersion_;
    object->components_.push_back(std::move(component));
    SyncComponent(c);
}

// Brings a component up to date with its enabled flag and its object's active state, and does
// nothing when they already agree. Awake comes once, when the object is first active; a disabled
// component on an active object gets Awake but neither OnEnable nor Start.
void Engine::SyncComponent(Component* c) {
    if (c->destroyed_) return;
    GameObject* go = c->gameObject_;
    if (go->activeInHierarchy_ && !c->awakened_) {
        if (buildDepth_ > 0) {
            deferredAwake_.emplace_back(c, c->lifeToken());
            return;
        }
        // Set before the call: an Awake that switches its object off and on comes back here and
        // must not be woken twice.
        c->awakened_ = true;
        c->Awake();
        if (c->destroyed_) return;
    }
    bool want = c->awakened_ && go->activeInHierarchy_ && c->enabled_;
    if (want && !c->enableDelivered_) {
        c->enableDelivered_ = true;
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStart_.emplace_back(c, c->lifeToken());
        }
        c->OnEnable();
    } else if (!want && c->enableDelivered_) {
        c->enableDelivered_ = false;
        c->OnDisable();
    }
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    // Only the outermost build wakes components. InstantiateCopy holds depth 1 while
    // InstantiateResource goes to 2 and back to 1, so Awake waits until CopyTree has filled in the
    // fields.
    if (--buildDepth_ > 0) return;
    // Components may add components while they wake; those wake in this loop too.
    for (size_t i = 0; i < deferredAwake_.size(); ++i) {
        // A copy, since an Awake that builds something runs a nested EndBuild, which walks and
        // clears this same list; the loop then finds it empty and ends.
        auto [c, life] = deferredAwake_[i];
        if (!life.expired()) SyncComponent(c);
    }
    deferredAwake_.clear();
}

void Engine::RefreshHierarchy(GameObject* go) {
    const Transform* parent = go->transform_.parent();
    bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // No change here means none further down, so the subtree is left alone.
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        SyncComponent(c);
        if (!now) c->StopAllCoroutines();
    }
    std::vector<Transform*> children = go->transform_.children();
    for (Transform* child : children) RefreshHierarchy(child->gameObject());
}

// Queues the object; Step destroys it after drawing, in the first frame whose game time reaches
// the deadline. Called at time 10 with a delay of 0.5, it goes at 10.5 or just after; with 0 from
// an Update, in the same frame.
void Engine::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    pendingDestroy_.push_back({object, object->lifeToken(), time_.time + delaySeconds});
}

// OnDisable and OnDestroy have run when this returns, but the memory stays until the next Step, so
// a component may destroy itself in its own Update.
void Engine::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c, true);
    }
}

// destroyed_ goes up first, so a handler that destroys the component again, or makes SyncComponent
// look at it, changes nothing. detach is false when the whole object goes: its components_ is
// being walked then, and the components are freed together with it.
void Engine::DestroyComponentNow(Component* c, bool detach) {
    if (c->destroyed_) return;
    c->destroyed_ = true;
    if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        c->OnDisable();
    }
    c->StopAllCoroutines();
    if (c->awakened_) c->OnDestroy();
    c->startQueued_ = false;
    c->KillLifeToken();
    firstEmptyComponent_ = std::min(firstEmptyComponent_, c->engineIndex_);
    components_[c->engineIndex_] = nullptr;
    ++componentsVersion_;
    listsDirty_ = true;
    if (!detach) return;
    auto& list = c->gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            graveyardComponents_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void Engine::DestroyObjectNow(GameObject* go) {
    if (go->destroyed_) return;
    go->destroyed_ = true;
    std::vector<Transform*> children = go->transform_.children();
    for (size_t i = 0; i < go->components_.size(); ++i) {
        DestroyComponentNow(go->components_[i].get(), false);
    }
    for (Transform* child : children) DestroyObjectNow(child->gameObject());
    go->transform_.DetachFromParent();
    go->KillLifeToken();
    firstEmptyObject_ = std::min(firstEmptyObject_, go->engineIndex_);
    graveyardObjects_.push_back(std::move(objects_[go->engineIndex_]));
    listsDirty_ = true;
}

void Engine::ReclaimGraveyard() {
    graveyardComponents_.clear();
    graveyardObjects_.clear();
    if (!listsDirty_) return;
    listsDirty_ = false;
    // Closes the empty slots in creation order from the first one on: a frame
    // that destroys a few new objects moves only what came after them.
    auto compact = [](auto& list, size_t& firstEmpty) {
        if (firstEmpty < list.size()) {
            const auto from = list.begin() + static_cast<std::ptrdiff_t>(firstEmpty);
            // With firstEmpty 1, the list A, null, B, null, C becomes A, B, C; B is renumbered to
            // 1 and C to 2, while A is not touched.
            list.erase(std::remove(from, list.end(), nullptr), list.end());
            for (size_t i = firstEmpty; i < list.size(); ++i) list[i]->engineIndex_ = i;
        }
        firstEmpty = SIZE_MAX;
    };
    compact(objects_, firstEmptyObject_);
    compact(components_, firstEmptyComponent_);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    GameObject* root = object->transform_.root()->gameObject();
    // The mark goes on the root because ApplySceneLoad decides per root; a call on a child keeps
    // its whole tree.
    root->dontDestroyOnLoad_ = true;
    root->scene_ = kDontDestroyScene;
}

// A plain name finds the first active object of that name at any depth, in creation order. "A/B/C"
// needs a root A and looks up "B/C" below it; when that fails, the next root called A is tried. A
// leading slash is cut off first, so "/A" also matches a child.
GameObject* Engine::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& go : objects_) {
        if (!go || go->destroyed_) continue;
        if (slash == std::string_view::npos) {
            if (go->name_ == first && go->activeInHierarchy_) return go.get();
            continue;
        }
        if (go->transform_.parent() || go->name_ != first) continue;
        Transform* t = go->transform_.Find(path.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
    }
    return nullptr;
}

void Engine::RegisterResource(const std::string& name, Factory factory) {
    resources_[name] = std::move(factory);
}

bool Engine::HasResource(const std::string& name) const {
    return resources_.contains(name);
}

GameObject* Engine::InstantiateResource(const std::string& name, Transform* parent) {
    auto it = resources_.find(name);
    if (it == resources_.end()) {
        Log::Error("resource \"" + name + "\" is not registered");
        return nullptr;
    }
    BuildScope build(*this);
    GameObject* root = it->second();
    if (!root) {
        Log::Error("resource \"" + name + "\" built nothing");
        return nullptr;
    }
    root->factoryName_ = name;
    if (parent) root->transform_.SetParent(parent, false);
    return root;
}

// Pairs components and children by position, which works because both trees came from one factory.
// Where types or names differ, or one list is longer, the copy keeps what the factory built: a
// fourth component added to a three-component original is not carried over.
void Engine::CopyTree(const GameObject* from, GameObject* to) {
    to->tag_ = from->tag_;
    to->transform_.SetLocalPosition(from->transform_.localPosition());
    to->transform_.SetLocalEulerAngles(from->transform_.localEulerAngles());
    to->transform_.SetLocalScale(from->transform_.localScale());
    size_t nc = std::min(from->components_.size(), to->components_.size());
    for (size_t i = 0; i < nc; ++i) {
        const Component& a = *from->components_[i];
        Component& b = *to->components_[i];
        if (typeid(a) != typeid(b)) continue;
        b.enabled_ = a.enabled_;
        b.CopyFieldsFrom(a);
    }
    const auto& fc = from->transform_.children();
    const auto& tc = to->transform_.children();
    for (size_t i = 0; i < std::min(fc.size(), tc.size()); ++i) {
        GameObject* f = fc[i]->gameObject();
        GameObject* t = tc[i]->gameObject();
        if (f->name_ != t->name_) continue;
        CopyTree(f, t);
        t->SetActive(f->activeSelf_);
    }
}

// Runs the original's factory again and lays the current state over the result, so objects without
// a factory name are refused. A copy can be copied in turn: "Tile" gives "Tile(Clone)", then
// "Tile(Clone)(Clone)".
GameObject* Engine::InstantiateCopy(const GameObject* original, Transform* parent,
                                    bool worldPositionStays) {
    if (!original || !original->IsAlive()) return nullptr;
    if (original->factoryName_.empty()) {
        Log::Error("cannot duplicate \"" + original->name_ +
                   "\": it was not built by a resource factory");
        return nullptr;
    }
    BuildScope build(*this);
    GameObject* copy = InstantiateResource(original->factoryName_, nullptr);
    if (!copy) return nullptr;
    copy->name_ = original->name_ + "(Clone)";
    CopyTree(original, copy);
    if (parent) {
        // The world pose is set while the copy is still a root, then kept across SetParent;
        // otherwise the local values from CopyTree count from the new parent.
        if (worldPositionStays) {
            copy->transform_.SetPosition(original->transform_.position());
            copy->transform_.SetEulerAngles(original->transform_.eulerAngles());
        }
        copy->transform_.SetParent(parent, worldPositionStays);
    }
    copy->SetActive(original->activeSelf_);
    return copy;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return scenes_.contains(name);
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("scene \"" + name + "\" is not registered");
        return;
    }
    pendingScene_ = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("scene \"" + name + "\" is not registered");
        return;
    }
    ApplySceneLoad(name);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Error("scene \"" + name + "\" is not registered");
        // Returned as done, so a caller that waits for the operation is not left waiting.
        op->isDone_ = true;
        return op;
    }
    asyncLoads_.push_back({name, op, 0});
    return op;
}

// Moves each background load on by one frame. With asyncLoadFrames 3, progress reads 0.3, 0.6,
// 0.9, and the scene is built on the third call if activation is allowed; otherwise the load stays
// at 0.9 and is tried again every frame.
void Engine::AdvanceAsyncLoads() {
    for (size_t i = 0; i < asyncLoads_.size();) {
        auto& load = asyncLoads_[i];
        int frames = std::max(1, options_.asyncLoadFrames);
        load.framesElapsed = std::min(load.framesElapsed + 1, frames);
        // Exactly 0.9 once loaded: callers wait for "progress below 0.9" to end.
        load.op->progress_ = load.framesElapsed >= frames
                                 ? 0.9f
                                 : 0.9f * static_cast<float>(load.framesElapsed) / frames;
        if (load.framesElapsed >= frames && load.op->allowSceneActivation_) {
            // Copied out and erased before the scene is built: a builder that calls LoadSceneAsync
            // grows asyncLoads_, which could leave the reference dangling. i stays put because the
            // next load has moved into its place.
            auto op = load.op;
            std::string scene = load.scene;
            asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
            ApplySceneLoad(scene);
            op->progress_ = 1;
            op->isDone_ = true;
            continue;
        }
        ++i;
    }
}

void Engine::ApplySceneLoad(const std::string& name) {
    for (GameObject* root : rootObjects()) {
        if (!root->dontDestroyOnLoad_) DestroyObjectNow(root);
    }
    ++sceneCounter_;
    activeScene_ = name;
    Log::Info("scene \"" + name + "\" loaded");
    BuildScope build(*this);
    scenes_.at(name)();
}

void Engine::DeliverFocusChanges(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        if (e.kind != InputEvent::Kind::FocusLost && e.kind != InputEvent::Kind::FocusGained) {
            continue;
        }
        bool focused = e.kind == InputEvent::Kind::FocusGained;
        // A platform may repeat itself; components hear each change once.
        if (focused == applicationFocused_) continue;
        applicationFocused_ = focused;
        // Components a handler adds hear the next change; destroyed ones are skipped.
        size_t n = components_.size();
        for (int call = 0; call < 2; ++call) {
            // On a loss focused is false, so call 0 sends the focus change and call 1 the pause;
            // on a gain call 0 ends the pause and call 1 sends the focus.
            bool focusCall = (call == 0) != focused;
            for (size_t i = 0; i < n; ++i) {
                Component* c = components_[i];
                if (!c || c->destroyed_ || !c->enableDelivered_) continue;
                if (focusCall) {
                    c->OnApplicationFocus(focused);
                } else {
                    c->OnApplicationPause(!focused);
                }
            }
        }
    }
}

}  // namespace engine
