/*
 * Draws from the engine's global generator and picks distinct values, as a list or one by one from
 * a shrinking pool. The generator is shared: creating the center or calling InitState also changes
 * what RandomIdxs draws next. A RandomIdxs starts empty, so Reset comes before GetValue.
 */
#include "base/util/RandomCenter.h"

#include <algorithm>
#include <chrono>

#include "base/engine/Random.h"

namespace pipfold {

RandomCenter& RandomCenter::Instance() {
    static RandomCenter center;
    return center;
}

RandomCenter::RandomCenter() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
    engine::Random::InitState(static_cast<std::int32_t>(ms));
}

void RandomCenter::InitState(std::int32_t seed) {
    engine::Random::InitState(seed);
}

float RandomCenter::GetRandom() {
    return engine::Random::value();
}

float RandomCenter::GetFloatRange(float min, float max) {
    return engine::Random::Range(min, max);
}

int RandomCenter::GetIntRange(int min, int max) {
    return engine::Random::Range(min, max);
}

std::vector<int> RandomCenter::GetRandomList(int min, int max, int count) {
    std::vector<int> list;
    // Subtracted in 64 bits, so a very wide range can't overflow. Asking for 10 values of [0, 10)
    // fails the test and returns the whole range without drawing.
    if (static_cast<long long>(count) < static_cast<long long>(max) - min) {
        // A duplicate uses up a draw and adds nothing, so the list can end up shorter than `count`
        // when the draws run out.
        for (int draws = 0; draws < 100000 && static_cast<int>(list.size()) < count; ++draws) {
            int v = GetIntRange(min, max);
            if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
        }
        return list;
    }
    for (int v = min; v < max; ++v) list.push_back(v);
    return list;
}

void RandomIdxs::Reset(int count) {
    ranIdxs.clear();
    for (int i = 0; i < count; ++i) ranIdxs.push_back(i);
}

int RandomIdxs::GetValue() {
    if (ranIdxs.empty()) return -1;
    // The upper bound is exclusive: three entries give index 0, 1 or 2.
    int at = engine::Random::Range(0, static_cast<int>(ranIdxs.size()));
    int value = ranIdxs[static_cast<size_t>(at)];
    ranIdxs.erase(ranIdxs.begin() + at);
    return value;
}

}  // namespace pipfold
