#include "board/TileChecker.h"

#include <algorithm>

#include "board/GridTile.h"
#include "board/TileFinder.h"

namespace pipfold {

std::vector<GridTile*> TileChecker::GetMatchingTileList(GridTile* targetTile) {
    std::vector<GridTile*> result;
    if (!targetTile) return result;
    result.push_back(targetTile);
    using D = GridTile::FindDirection;
    // The result doubles as the queue: tiles are appended in the order found.
    for (size_t head = 0; head < result.size(); ++head) {
        GridTile* t = result[head];
        const int v = t->tileValue;
        GridTile* neighbours[4] = {TileFinder::FindLeft(t->tileIndex, t->rowIndex),
                                   TileFinder::FindRight(t->tileIndex, t->rowIndex),
                                   TileFinder::FindTop(t->tileIndex, t->rowIndex),
                                   TileFinder::FindBottom(t->tileIndex, t->rowIndex)};
        const D dirs[4] = {D::left, D::right, D::top, D::bottom};
        for (int i = 0; i < 4; ++i) {
            GridTile* n = neighbours[i];
            if (!n || n->tileValue != v) continue;
            if (std::find(result.begin(), result.end(), n) != result.end()) continue;
            result.push_back(n);
            n->SetFindDirection(dirs[i]);
        }
    }
    return result;
}

}  // namespace pipfold
