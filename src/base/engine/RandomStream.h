#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

// One xorshift128 stream of random numbers. The engine's global generator is
// one; a part of the game that must replay keeps a stream of its own, so that
// nothing else that draws can shift it. The same seed gives the same numbers
// on every machine.
class RandomStream {
  public:
    using State = std::array<std::uint32_t, 4>;

    explicit RandomStream(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed);
    [[nodiscard]] State state() const { return state_; }
    // False, and nothing changed, for the all-zero state: the stream would stay at zero.
    bool SetState(const State& state);

    [[nodiscard]] std::uint32_t NextUInt();
    // Half-open: minInclusive up to maxExclusive - 1; minInclusive when the range is empty.
    [[nodiscard]] int Range(int minInclusive, int maxExclusive);
    // Both ends included.
    [[nodiscard]] float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    [[nodiscard]] float value();

  private:
    State state_{};
};

}  // namespace engine
