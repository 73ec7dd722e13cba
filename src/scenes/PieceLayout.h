#pragma once

namespace pipfold {

class DiceCompound;

// The waiting piece at its home below the board, the spots its dice are
// dealt to, and the ring that hints a two-dice piece can turn.
class PieceLayout {
  public:
    static DiceCompound* Build();
};

}  // namespace pipfold
