/*
 * Finds the group on a plain copy of the board's values, then maps each cell found back to its
 * scene tile. Along the way it rewrites findDirection on the tiles it adds.
 */
#include "board/TileChecker.h"

#include "board/GridRowsContainer.h"
#include "board/GridTile.h"

namespace pipfold {

std::vector<GridTile*> TileChecker::GetMatchingTileList(GridTile* targetTile) {
    std::vector<GridTile*> result;
    if (!targetTile) return result;
    result.push_back(targetTile);
    GridRowsContainer* rows = GridRowsContainer::instance;
    if (!rows) return result;
    const std::vector<rules::GroupTile> group =
        rows->Values().Group(GridRowsContainer::CellOf(*targetTile));
    // Entry 0 is the target itself, already in the list, and its findDirection is left untouched.
    for (size_t i = 1; i < group.size(); ++i) {
        GridTile* n = rows->TileAt(group[i].cell);
        if (!n) continue;
        result.push_back(n);
        // The way the search looked to find it; the tile keeps the way back.
        n->SetFindDirection(
            static_cast<GridTile::FindDirection>(rules::Board::Opposite(group[i].back)));
    }
    return result;
}

}  // namespace pipfold
