#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "rules/Board.h"

namespace pipfold::app {

class SimWorld;

// The player of `pipfold sim --games`: drops each piece where it touches the
// most equal dice (a seeded draw among the best), and bombs the fullest row
// once the board is nearly full.
class SimBot {
  public:
    explicit SimBot(std::uint32_t seed) : random_(seed) {}

    // What the bot does next.
    struct Choice {
        enum class Kind { Drop, Bomb, Wait } kind = Kind::Wait;
        // Drop: the tile of the first die and the quarter turns of the piece
        // (0: the second die to the right; 1: the first die below the second).
        // Bomb: the row.
        int row = 0;
        int col = 0;
        int turns = 0;
        // The tiles the piece's dice land on, first die first.
        [[nodiscard]] std::vector<rules::Cell> Cells(size_t dice) const;
    };
    // The choice on `board` for the waiting `piece` (left die first), with
    // a bomb that may be used now or not.
    Choice Choose(const rules::Board& board, const std::vector<int>& piece, bool bombReady);

    // Makes one move, or steps a frame when no piece fits yet.
    void Move(SimWorld& world);

    // Plays `games` games in a row on one world; one JSON line per game and a
    // summary go to `out`. Returns the exit status.
    static int PlayGames(int games, int seed, std::string& out);
    // The same games on the rules alone, without a scene or frames: the
    // lines of the games have no frame count.
    static int PlayRulesGames(int games, int seed, std::string& out);

  private:
    std::mt19937 random_;
};

}  // namespace pipfold::app
