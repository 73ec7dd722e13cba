#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "rules/RandomSource.h"

namespace pipfold::test {

// Hands out the numbers it was given, in order, and fails the test when a
// number falls outside the range asked for or the script runs out.
class ScriptedRandom : public rules::RandomSource {
  public:
    explicit ScriptedRandom(std::vector<int> numbers) : numbers_(numbers.begin(), numbers.end()) {}

    int Range(int minInclusive, int maxExclusive) override {
        asked.emplace_back(minInclusive, maxExclusive);
        if (numbers_.empty()) {
            ADD_FAILURE() << "no number left for [" << minInclusive << ", " << maxExclusive << ")";
            return minInclusive;
        }
        const int n = numbers_.front();
        numbers_.pop_front();
        if (maxExclusive > minInclusive && (n < minInclusive || n >= maxExclusive)) {
            ADD_FAILURE() << n << " is outside [" << minInclusive << ", " << maxExclusive << ")";
        }
        return n;
    }
    [[nodiscard]] size_t left() const { return numbers_.size(); }

    std::vector<std::pair<int, int>> asked;

  private:
    std::deque<int> numbers_;
};

// A plain generator for properties over many draws.
class CountingRandom : public rules::RandomSource {
  public:
    explicit CountingRandom(unsigned seed) : state_(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        state_ = state_ * 1103515245u + 12345u;
        return minInclusive +
               static_cast<int>((state_ >> 8) % static_cast<unsigned>(maxExclusive - minInclusive));
    }

  private:
    unsigned state_;
};

}  // namespace pipfold::test
