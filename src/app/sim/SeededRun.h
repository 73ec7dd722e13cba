#pragma once

#include <cstdint>

namespace pipfold::app {

// A run that must be a replay (a drive script, a picture, a simulated game)
// is seeded before its scene loads: the deal the pieces come from, and the
// engine's generator that the rest of the game draws from.
struct SeededRun {
    static void Seed(std::uint32_t seed);
};

}  // namespace pipfold::app
