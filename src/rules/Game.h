#pragma once

#include <vector>

#include "rules/Board.h"
#include "rules/Event.h"
#include "rules/Guards.h"
#include "rules/MergeResolver.h"
#include "rules/Prices.h"
#include "rules/RandomSource.h"
#include "rules/ValueRange.h"

namespace pipfold::rules {

// The tuning a game is played with.
struct GameSettings {
    ValueRange range;
    int spiderProbability = 80;
    int compoundPercentage = 67;
    int priceRise = Prices::kRise;
};

// A whole game on the rules alone: the board, the waiting piece, the counts,
// prices and coins, and every move and tool, each returning what happened.
// A drop is two steps, as on screen: it lands (Drop), then its merges and the
// next deal follow (Settle); tools asked for in between are refused.
class Game {
  public:
    static constexpr int kSingle = 0;  // the first piece after the scene opens, the trash
    static constexpr int kDouble = 1;  // after each drop
    static constexpr int kRandom = 2;  // at a restart

    explicit Game(const GameSettings& settings = {});

    Board board;
    ValueRange range;
    Prices prices;
    int spiderProbability = 80;
    int compoundPercentage = 67;
    int score = 0;
    int merges = 0;
    int coins = 0;
    int charges = 0;
    bool bombLocked = false;
    bool settling = false;
    bool over = false;
    bool doubleCoins = false;
    bool watchedAd = false;
    // The waiting piece, left die first.
    std::vector<int> piece;

    [[nodiscard]] Moment moment() const;

    // The next piece of `type`, or the end of the game when no tile is free.
    std::vector<Event> Deal(RandomSource& random, int type);
    // A new game: counts and prices back to their start, the board emptied, a piece dealt.
    std::vector<Event> Restart(RandomSource& random);
    // The waiting piece let go with its dice over `cells` (in die order):
    // placed when they are free, and the board settles from then on.
    std::vector<Event> Drop(const std::vector<Cell>& cells);
    // The merges of the drop, then the next piece or the end of the game.
    std::vector<Event> Settle(RandomSource& random);
    // Drop, and Settle when it landed.
    std::vector<Event> Play(RandomSource& random, const std::vector<Cell>& cells);
    // The bomb just earned has reached its button: it may be picked up.
    void BombLanded() { bombLocked = false; }
    // The bomb let go over `row`: every die of the row goes, each scoring its value.
    std::vector<Event> Bomb(int row);
    // The armed hammer on `cell`: a die there goes for the hammer price; a
    // tap on an empty tile costs nothing.
    std::vector<Event> Hammer(Cell cell);
    // The waiting piece thrown away for the trash price and one die dealt instead.
    std::vector<Event> Trash(RandomSource& random);

  private:
    std::vector<Cell> landed_;
};

}  // namespace pipfold::rules
