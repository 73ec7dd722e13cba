#pragma once

#include <cstdint>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"

namespace pipfold {

class Dice;

// One board tile: its place, the value of the die on it (0 when empty) and the
// merge state a group search and a merge leave on it.
class GridTile : public engine::Component {
  public:
    enum class FindDirection : std::int32_t { left = 0, right = 1, top = 2, bottom = 3, root = 4 };

    int tileIndex = 0;
    int rowIndex = 0;
    int tileValue = 0;
    engine::Ref<Dice> placedDice;
    bool isAnimationFinished = false;
    engine::Ref<GridTile> tileToFollow;
    FindDirection findDirection = FindDirection::root;

    [[nodiscard]] bool isEmpty() const { return tileValue == 0; }
    // Destroys the die standing here (if any) and empties the tile.
    void Reset();
    // How a tile destroys the die on it: the board knows a die by name only,
    // so the die sets this.
    inline static void (*destroyDice)(Dice*) = nullptr;
    // One merge step up; returns the old value plus one, before clamping.
    int IncreaseTileValue();
    // Stores the direction pointing back the way `direction` looked.
    void SetFindDirection(FindDirection direction);

    void CopyFieldsFrom(const engine::Component& original) override;
};

}  // namespace pipfold
