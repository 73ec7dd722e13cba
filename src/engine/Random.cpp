/*
 * Derives integers and floats from one shared xorshift state, so a draw by one caller moves the
 * sequence on for all, and the same seed with the same calls repeats it.
 */
#include "engine/Random.h"

#include <chrono>

namespace engine {
namespace {

struct XorShift128 {
    std::uint32_t x, y, z, w;
};

XorShift128 Seeded(std::uint32_t seed) {
    // Spread the seed over the four words with the MT initialisation step.
    XorShift128 s{};
    s.x = seed;
    // The + 1 avoids four zero words, a state xorshift cannot leave: seed 0 gives y = 1.
    s.y = s.x * 1812433253u + 1;
    s.z = s.y * 1812433253u + 1;
    s.w = s.z * 1812433253u + 1;
    return s;
}

XorShift128& State() {
    static XorShift128 state = Seeded(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return state;
}

}  // namespace

void Random::InitState(std::int32_t seed) {
    State() = Seeded(static_cast<std::uint32_t>(seed));
}

std::uint32_t Random::NextUInt() {
    auto& s = State();
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened because the span can exceed an int. Range(-2, 3) has span 5, so a draw of 7 gives -2
    // + 7 % 5 = 0.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::value() {
    // 23 bits convert to float exactly, and dividing by their maximum makes 1 reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
