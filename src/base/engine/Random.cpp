/*
 * Forwards each static call to one shared stream, so all callers draw from the same sequence and a
 * draw in one place shifts the numbers in another.
 */
#include "base/engine/Random.h"

#include <chrono>

#include "base/engine/RandomStream.h"

namespace engine {
namespace {

RandomStream& Global() {
    // Built on first use; the cast keeps the low 32 bits of the clock's tick count.
    static RandomStream stream(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return stream;
}

}  // namespace

void Random::InitState(std::int32_t seed) {
    Global().Seed(static_cast<std::uint32_t>(seed));
}

std::uint32_t Random::NextUInt() {
    return Global().NextUInt();
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Global().Range(minInclusive, maxExclusive);
}

float Random::value() {
    return Global().value();
}

float Random::Range(float minInclusive, float maxInclusive) {
    return Global().Range(minInclusive, maxInclusive);
}

}  // namespace engine
