#pragma once

namespace pipfold {

// The game scene "Game": the board, the piece, the bomb, the HUD and the
// screens over them, with the resources they build from.
class GameScene {
  public:
    static constexpr const char* kName = "Game";
    // Registers the scene and its resources with the current engine.
    static void Register();
    // Builds the scene's objects (the registered builder).
    static void Build();
};

}  // namespace pipfold
