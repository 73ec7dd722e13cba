#pragma once

#include "base/engine/Component.h"
#include "base/engine/Ref.h"

namespace engine {
class Engine;
}

namespace pipfold {

class DiceCompound;
class GameManager;
class GUIManager;
class ScoreHandler;
class SoundsManager;

// What the components of one game scene share: its controller, its score
// keeper, the waiting piece, the switch between its screens and its sounds (the last two are
// screens' parts, named here only). The scene builder adds one with the scene's services and fills
// it in before anything wakes. It is found through an engine, so two engines (two harnesses in one
// test) never reach each other's game.
class SceneContext final : public engine::Component {
  public:
    engine::Ref<GameManager> gameManager;
    engine::Ref<ScoreHandler> scoreHandler;
    engine::Ref<DiceCompound> piece;
    engine::Ref<GUIManager> guiManager;
    engine::Ref<SoundsManager> soundsManager;

    // The context of the scene `engine` runs; null when it runs no game scene.
    [[nodiscard]] static SceneContext* Of(const engine::Engine& engine);
    [[nodiscard]] static SceneContext* Of(const engine::Component& component);
    // The same for the current engine, for code that has no component of its own.
    [[nodiscard]] static SceneContext* Current();
};

// A component's way to its scene's context: looked up through the component's
// own engine on first use, and again only once that scene is gone (a component
// that survives a scene load then finds the next one).
class SceneLink {
  public:
    explicit SceneLink(const engine::Component* owner) : owner_(owner) {}
    SceneLink(const SceneLink&) = delete;
    SceneLink& operator=(const SceneLink&) = delete;

    [[nodiscard]] SceneContext* context() const;
    // Null when the scene has none (yet, or any more).
    [[nodiscard]] GameManager* game() const;
    [[nodiscard]] ScoreHandler* score() const;
    [[nodiscard]] DiceCompound* piece() const;
    [[nodiscard]] GUIManager* gui() const;
    [[nodiscard]] SoundsManager* sounds() const;

  private:
    const engine::Component* owner_;
    mutable engine::Ref<SceneContext> context_;
};

}  // namespace pipfold
