#pragma once

#include <cstdint>
#include <vector>

namespace pipfold {

// The game's random source. Creating it seeds the engine's global generator
// with the millisecond part of the local time; every later draw of the game
// continues from that seed.
class RandomCenter {
  public:
    // Made on first use and kept for the rest of the process.
    [[nodiscard]] static RandomCenter& Instance();

    void InitState(std::int32_t seed);
    [[nodiscard]] float GetRandom();
    [[nodiscard]] float GetFloatRange(float min, float max);
    // Uniform from min to max - 1.
    [[nodiscard]] int GetIntRange(int min, int max);
    // `count` distinct values from [min, max) when count < max - min (giving up
    // after 100000 draws), else every value of the range in ascending order.
    [[nodiscard]] std::vector<int> GetRandomList(int min, int max, int count);

  private:
    RandomCenter();
};

// Draws without replacement from 0 .. count-1.
class RandomIdxs {
  public:
    void Reset(int count);
    // Removes and returns a uniformly chosen remaining entry; -1 when none is left.
    [[nodiscard]] int GetValue();

    std::vector<std::int32_t> ranIdxs;
};

}  // namespace pipfold
