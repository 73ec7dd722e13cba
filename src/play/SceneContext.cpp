#include "play/SceneContext.h"

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"

namespace pipfold {

SceneContext* SceneContext::Of(const engine::Engine& engine) {
    // The last one found is kept: finding it again walks the engine's list of
    // contexts, which is made anew after every die that comes or goes. A kept
    // one that is still alive belongs to that engine (it goes with it).
    static const engine::Engine* keptEngine = nullptr;
    static engine::Ref<SceneContext> kept;
    if (keptEngine == &engine) {
        if (SceneContext* c = kept.get()) return c;
    }
    SceneContext* found = nullptr;
    engine.ForEachComponent<SceneContext>([&](SceneContext& c) {
        if (!found) found = &c;
    });
    keptEngine = &engine;
    kept = found;
    return found;
}

SceneContext* SceneContext::Of(const engine::Component& component) {
    const engine::GameObject* go = component.gameObject();
    return go ? Of(go->engine()) : nullptr;
}

SceneContext* SceneContext::Current() {
    const engine::Engine* running = engine::Engine::CurrentOrNull();
    return running ? Of(*running) : nullptr;
}

SceneContext* SceneLink::context() const {
    if (SceneContext* c = context_.get()) return c;
    context_ = SceneContext::Of(*owner_);
    return context_.get();
}

GameManager* SceneLink::game() const {
    SceneContext* c = context();
    return c ? c->gameManager.get() : nullptr;
}

ScoreHandler* SceneLink::score() const {
    SceneContext* c = context();
    return c ? c->scoreHandler.get() : nullptr;
}

DiceCompound* SceneLink::piece() const {
    SceneContext* c = context();
    return c ? c->piece.get() : nullptr;
}

GUIManager* SceneLink::gui() const {
    SceneContext* c = context();
    return c ? c->guiManager.get() : nullptr;
}

SoundsManager* SceneLink::sounds() const {
    SceneContext* c = context();
    return c ? c->soundsManager.get() : nullptr;
}

}  // namespace pipfold
