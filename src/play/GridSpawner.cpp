/*
 * Builds the board by cloning one template tile into rows of tiles, and empties it between games.
 * The rows must exist before the tiles, because the tile step walks the container's row slots and
 * starts each line of copies at its row's position. Both steps read firstTile, whose object is
 * destroyed once it has been copied, so another spawn needs a new template. ClearGrid is static
 * and reaches the board and the waiting piece through the current instances.
 */
#include "play/GridSpawner.h"

#include <algorithm>
#include <string>

#include "base/engine/GameObject.h"
#include "board/DicePointHandler.h"
#include "board/GridMap.h"
#include "board/GridRow.h"
#include "board/GridRowsContainer.h"
#include "play/DiceCompound.h"
#include "play/GameManager.h"

namespace pipfold {

void GridSpawner::SpawnGridByDuplicatingFirstTile(GridTile* firstTileElement, float /*distance*/) {
    firstTile = firstTileElement;
    if (!firstTile) return;
    CreateRowsByFirstElement();
    CreateTileElementsFromRows();
    engine::GameObject* templ = firstTile->gameObject();
    // Only now, since the tile step above still clones the template and reads its angles.
    templ->SetActive(false);
    engine::Object::Destroy(templ);
    GridMap::Call(&GridMap::CreateGridMap);
}

void GridSpawner::CreateRowsByFirstElement() {
    GameManager* gm = scene_.game();
    GridRowsContainer* container = gm->gridRowsContainer.get();
    engine::Vector3 p = firstTile->transform()->position();
    // Capped so that the slot index stays within 0 to 4; a setting of 0 or less makes no rows.
    int rows = std::min(GridRows, 5);
    for (int i = 0; i < rows; ++i) {
        engine::GameObject* row = engine::GameObject::Create("Row_" + std::to_string(i));
        row->transform()->SetPosition(p);
        container->gridRows[static_cast<size_t>(i)] = row->AddComponent<GridRow>();
        row->transform()->SetParent(container->transform(), true);
        // Rows run downwards: with an offset of 0.9 and a template at y = 2, they sit at 2, 1.1,
        // 0.2 and so on.
        p.y -= gm->gridTileDistanceOffset;
    }
}

void GridSpawner::CreateTileElementsFromRows() {
    GameManager* gm = scene_.game();
    GridRowsContainer* container = gm->gridRowsContainer.get();
    engine::GameObject* templ = firstTile->gameObject();
    int columns = std::min(GridCollumns, 5);
    for (size_t i = 0; i < container->gridRows.size(); ++i) {
        GridRow* row = container->gridRows[i].get();
        if (!row) continue;
        engine::Vector3 q = row->transform()->position();
        for (int j = 0; j < columns; ++j) {
            engine::GameObject* copy = engine::Object::Instantiate(templ);
            if (!copy) continue;
            copy->transform()->SetPosition(q);
            copy->transform()->SetEulerAngles(templ->transform()->eulerAngles());
            auto* tile = copy->GetComponent<GridTile>();
            // tileIndex is the column, growing with x; rowIndex is the row slot, 0 being the
            // topmost.
            tile->tileIndex = j;
            tile->rowIndex = static_cast<int>(i);
            row->tiles[static_cast<size_t>(j)] = tile;
            copy->SetName("Tile_" + std::to_string(j));
            copy->transform()->SetParent(row->transform(), true);
            q.x += gm->gridTileDistanceOffset;
        }
    }
}

void GridSpawner::ClearGrid() {
    if (GridMap::instance) {
        SceneContext* scene = SceneContext::Current();
        DiceCompound* piece = scene ? scene->piece.get() : nullptr;
        for (const auto& ref : GridMap::instance->tiles) {
            GridTile* tile = ref.get();
            if (!tile) continue;
            bool pieceDie = false;
            if (piece) {
                for (const auto& d : piece->dices) {
                    // The test of d matters: an empty slot in the piece would otherwise equal the
                    // null placedDice of an empty tile.
                    if (d && tile->placedDice.get() == d.get()) pieceDie = true;
                }
            }
            // A die of the waiting piece still belongs to that piece, so the tile only forgets it
            // and the die is left alone.
            if (pieceDie) {
                tile->tileValue = 0;
                tile->placedDice = nullptr;
            } else {
                tile->Reset();
            }
        }
    }
    if (DicePointHandler* h = DicePointHandler::instance) {
        h->tempLastDiceScore = 0;
        h->DiceScore = h->StartDiceScore;
    }
}

}  // namespace pipfold
