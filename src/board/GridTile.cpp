/*
 * Keeps one tile's state as dice come, merge and go. Clearing goes through the destroyDice hook,
 * since the die's type is only declared here, and a merge step asks the shared DicePointHandler
 * for the value range and hands the updated range back.
 */
#include "board/GridTile.h"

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
    // With no handler there is no range to clamp against: a 3 simply becomes 4.
    if (!h) return ++tileValue;
    rules::ValueRange range = h->Range();
    // Promote works on a local copy of the range, so SetRange must follow or its change is lost.
    // The value kept and the value returned may differ.
    const rules::ValueRange::Promotion p = range.Promote(tileValue);
    h->SetRange(range);
    tileValue = p.tileValue;
    return p.reached;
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
