#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace pipfold::app {

class SimWorld;

// The player of `pipfold sim --games`: drops each piece where it touches the
// most equal dice (a seeded draw among the best), and bombs the fullest row
// once the board is nearly full.
class SimBot {
  public:
    explicit SimBot(std::uint32_t seed) : random_(seed) {}

    // Makes one move, or steps a frame when no piece fits yet.
    void Move(SimWorld& world);

    // Plays `games` games in a row on one world; one JSON line per game and a
    // summary go to `out`. Returns the exit status.
    static int PlayGames(int games, int seed, std::string& out);

  private:
    std::mt19937 random_;
};

}  // namespace pipfold::app
