#pragma once

#include <cstdint>

namespace engine {

// The engine's one global random generator (xorshift128), seeded from the
// clock at start. Integer ranges are half-open, float ranges inclusive.
class Random {
  public:
    static void InitState(std::int32_t seed);
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive);
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    [[nodiscard]] static float value();
    [[nodiscard]] static std::uint32_t NextUInt();
};

}  // namespace engine
