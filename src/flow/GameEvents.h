#pragma once

#include <functional>
#include <vector>

namespace pipfold {

class GridTile;

// What happened on the board, for listeners outside the game (the simulator,
// tests). The game calls these at the moment each thing happens.
class GameEvents {
  public:
    struct Listener {
        std::function<void(const std::vector<GridTile*>& tiles)> onDrop;
        std::function<void()> onRefused;
        std::function<void(GridTile* root, const std::vector<GridTile*>& tiles, int value,
                           int result)>
            onMerge;
        std::function<void(int count)> onBombAward;
        std::function<void(int row, int gained)> onRowCleared;
        std::function<void(GridTile* tile)> onHammer;
        std::function<void()> onTrash;
        std::function<void(int score, int reward)> onGameOver;
    };

    // The one listener; replace it whole, or clear it with {}.
    static Listener& listener();

    static void Drop(const std::vector<GridTile*>& tiles);
    static void Refused();
    static void Merge(GridTile* root, const std::vector<GridTile*>& tiles, int value, int result);
    static void BombAward(int count);
    static void RowCleared(int row, int gained);
    static void Hammer(GridTile* tile);
    static void Trash();
    static void GameOver(int score, int reward);
};

}  // namespace pipfold
