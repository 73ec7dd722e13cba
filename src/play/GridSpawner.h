#pragma once

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "board/GridTile.h"
#include "core/SceneInstance.h"
#include "play/SceneContext.h"

namespace pipfold {

// Builds the 5 × 5 board from one template tile and empties it for a new game.
class GridSpawner : public SceneInstance<GridSpawner> {
  public:
    int GridRows = 5;
    int GridCollumns = 5;
    engine::Ref<GridTile> firstTile;

    // `distance` is not used: the spacing comes from the game controller.
    void SpawnGridByDuplicatingFirstTile(GridTile* firstTileElement, float distance = 0);
    void CreateRowsByFirstElement();
    void CreateTileElementsFromRows();
    static void ClearGrid();

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
