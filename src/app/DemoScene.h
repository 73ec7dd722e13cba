#pragma once

namespace engine {
class Engine;
}

namespace pipfold::app {

// The "Demo" scene shown until the game's own scenes exist: a board of dice,
// a piece waiting below it, a HUD with texts and icons, and a button that
// reacts to clicks.
class DemoScene {
  public:
    static constexpr const char* kName = "Demo";
    static void Register(engine::Engine& engine);
};

}  // namespace pipfold::app
