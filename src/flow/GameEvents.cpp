/*
 * Forwards board events to a single process-wide listener. Each call tests its own callback first,
 * so a listener may fill in just the events it wants. Callbacks run inside the reporting call, so
 * the board waits for them to return.
 */
#include "flow/GameEvents.h"

namespace pipfold {

GameEvents::Listener& GameEvents::listener() {
    // Built on the first call, so it exists whenever an event is reported.
    static Listener l;
    return l;
}

void GameEvents::Drop(const std::vector<GridTile*>& tiles) {
    if (listener().onDrop) listener().onDrop(tiles);
}
void GameEvents::Refused() {
    if (listener().onRefused) listener().onRefused();
}
void GameEvents::Merge(GridTile* root, const std::vector<GridTile*>& tiles, int value, int result) {
    if (listener().onMerge) listener().onMerge(root, tiles, value, result);
}
void GameEvents::BombAward(int count) {
    if (listener().onBombAward) listener().onBombAward(count);
}
void GameEvents::RowCleared(int row, int gained) {
    if (listener().onRowCleared) listener().onRowCleared(row, gained);
}
void GameEvents::Hammer(GridTile* tile) {
    if (listener().onHammer) listener().onHammer(tile);
}
void GameEvents::Trash() {
    if (listener().onTrash) listener().onTrash();
}
void GameEvents::GameOver(int score, int reward) {
    if (listener().onGameOver) listener().onGameOver(score, reward);
}

}  // namespace pipfold
