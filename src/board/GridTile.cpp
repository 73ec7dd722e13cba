#include "board/GridTile.h"

#include <algorithm>

#include "base/engine/GameObject.h"
#include "board/DicePointHandler.h"

namespace pipfold {

void GridTile::Reset() {
    if (Dice* d = placedDice.get(); d && destroyDice) destroyDice(d);
    placedDice = nullptr;
    tileValue = 0;
}

int GridTile::IncreaseTileValue() {
    DicePointHandler* h = DicePointHandler::instance;
    int v = tileValue + 1;
    if (!h) {
        tileValue = v;
        return v;
    }
    tileValue = std::clamp(v, h->minumDiceScore, h->MaximumDiceScore + 1);
    if (h->DiceScore < tileValue) {
        h->DiceScore = std::clamp(h->DiceScore + 1, h->minumDiceScore, h->MaximumDiceScore);
    }
    return v;
}

void GridTile::SetFindDirection(FindDirection direction) {
    switch (direction) {
        case FindDirection::left:
            findDirection = FindDirection::right;
            break;
        case FindDirection::right:
            findDirection = FindDirection::left;
            break;
        case FindDirection::top:
            findDirection = FindDirection::bottom;
            break;
        case FindDirection::bottom:
            findDirection = FindDirection::top;
            break;
        case FindDirection::root:
            findDirection = FindDirection::root;
            break;
        default:
            break;
    }
}

void GridTile::CopyFieldsFrom(const engine::Component& original) {
    const auto& o = static_cast<const GridTile&>(original);
    tileIndex = o.tileIndex;
    rowIndex = o.rowIndex;
    tileValue = o.tileValue;
    placedDice = o.placedDice;
    isAnimationFinished = o.isAnimationFinished;
    tileToFollow = o.tileToFollow;
    findDirection = o.findDirection;
}

}  // namespace pipfold
