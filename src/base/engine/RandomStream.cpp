/*
 * Keeps four 32-bit words; each draw moves them down one place and mixes a new last word, which is
 * also the number returned.
 */
#include "base/engine/RandomStream.h"

namespace engine {

void RandomStream::Seed(std::uint32_t seed) {
    // Spread the seed over the four words with the MT initialisation step.
    state_[0] = seed;
    for (size_t i = 1; i < state_.size(); ++i) state_[i] = state_[i - 1] * 1812433253u + 1;
}

bool RandomStream::SetState(const State& state) {
    if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) return false;
    state_ = state;
    return true;
}

std::uint32_t RandomStream::NextUInt() {
    auto& [x, y, z, w] = state_;
    const std::uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    // An empty range returns before drawing, so the stream does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span of two ints can exceed an int. Range(-2, 3) has span 5;
    // a draw of 7 gives 7 % 5 = 2, so 0.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextUInt() % span));
}

float RandomStream::value() {
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
