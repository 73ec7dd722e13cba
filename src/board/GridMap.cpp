/*
 * Rebuilds the flat tile list from the scene's active tiles; a repeat call replaces the earlier
 * list.
 */
#include "board/GridMap.h"

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"

namespace pipfold {

void GridMap::CreateGridMap() {
    tiles.clear();
    engine::Engine::Current().ForEachComponent<GridTile>([this](GridTile& t) {
        if (t.gameObject()->activeInHierarchy()) tiles.emplace_back(&t);
    });
}

}  // namespace pipfold
