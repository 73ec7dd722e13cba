#pragma once

namespace pipfold::rules {

// Where the deal's random numbers come from; the caller supplies it, so the
// game deals from its own stream and a test from a scripted one.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Half-open: minInclusive up to maxExclusive - 1; minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

}  // namespace pipfold::rules
