#pragma once

#include "base/engine/Engine.h"
#include "play/SceneContext.h"

namespace pipfold::test {

// The parts of the game scene an engine runs (by default the current one: the
// harness made last); null without a game scene. A test includes the headers
// of the parts it uses.
inline GameManager* SceneGame(const engine::Engine& engine = engine::Engine::Current()) {
    SceneContext* scene = SceneContext::Of(engine);
    return scene ? scene->gameManager.get() : nullptr;
}

inline ScoreHandler* SceneScore(const engine::Engine& engine = engine::Engine::Current()) {
    SceneContext* scene = SceneContext::Of(engine);
    return scene ? scene->scoreHandler.get() : nullptr;
}

inline DiceCompound* ScenePiece(const engine::Engine& engine = engine::Engine::Current()) {
    SceneContext* scene = SceneContext::Of(engine);
    return scene ? scene->piece.get() : nullptr;
}

inline GUIManager* SceneGui(const engine::Engine& engine = engine::Engine::Current()) {
    SceneContext* scene = SceneContext::Of(engine);
    return scene ? scene->guiManager.get() : nullptr;
}

inline SoundsManager* SceneSounds(const engine::Engine& engine = engine::Engine::Current()) {
    SceneContext* scene = SceneContext::Of(engine);
    return scene ? scene->soundsManager.get() : nullptr;
}

}  // namespace pipfold::test
