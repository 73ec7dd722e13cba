#pragma once

namespace pipfold {

// The templates the game builds objects from: "Tile", "Dice", the faces
// "q0"–"q6" and "f7", the bomb "f8", the hammer hit "effe", the merge burst
// "MergeParticle" and the row explosion "RowExplosion".
class GameResources {
  public:
    // Registers them with the current engine.
    static void Register();
};

}  // namespace pipfold
