#pragma once

#include <functional>
#include <memory>

#include "base/engine/Vector3.h"

namespace engine {
class EngineDriver;
}

namespace pipfold {
class GridTile;
class DiceCompound;
class GameManager;
class ScoreHandler;
}  // namespace pipfold

namespace pipfold::app {

// One headless engine with the game scene, a fresh preference store and a
// pointer the driver moves like a player's finger; the moves of `pipfold sim`
// are made through it, as a player makes them.
class SimWorld {
  public:
    SimWorld();
    ~SimWorld();
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

    // Loads the game scene and lets it settle.
    void Load();
    void Step(int frames = 1);
    [[nodiscard]] long frames() const;
    // Steps until `done` holds; false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    // Pointer, in screen pixels.
    void Press(engine::Vector3 screen);
    void MoveTo(engine::Vector3 screen);
    void Release();
    void Tap(engine::Vector3 screen);

    // The game waits for the next move: a dealt piece at home, nothing moving.
    [[nodiscard]] static bool ReadyForMove();
    [[nodiscard]] static GridTile* TileAt(int row, int col);
    // Quarter turns the waiting piece has now.
    [[nodiscard]] static int QuarterTurns();
    // The controller, the score keeper and the piece of the scene the world runs.
    [[nodiscard]] static GameManager* Game();
    [[nodiscard]] static ScoreHandler* Score();
    [[nodiscard]] static DiceCompound* Piece();

    void StartGameFromMenu();
    // From the results after a game to the menu, as a player presses Home.
    void LeaveResults();
    // Drags the waiting piece so that its first die lands on the tile.
    void DropPieceAt(int row, int col);
    void TurnPiece(int turns);
    void BombRow(int row);
    void HammerTile(int row, int col);
    void Trash();
    // The coin store is open over the game (too few coins for a tool open it).
    [[nodiscard]] static bool StoreOpen();
    // Closes it with its close button, once it has opened.
    void CloseStore();
    // Puts a die of `value` on the tile without a move, as a scripted board starts.
    static void PlaceDie(int row, int col, int value);

  private:
    static engine::Vector3 ToScreen(engine::Vector3 world);
    static engine::Vector3 ButtonCenter(const char* path);
    // Presses at `grab`, then steers the pointer until `tracked` sits on
    // `target`, and lets go: how a player aims the lifted piece or bomb.
    void DragOnto(engine::Vector3 grab, const std::function<engine::Vector3()>& tracked,
                  engine::Vector3 target, const std::function<bool()>& settled);

    std::unique_ptr<engine::EngineDriver> driver_;
    engine::Vector3 pointer_;
};

}  // namespace pipfold::app
