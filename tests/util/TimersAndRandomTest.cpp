/*
 * Checks the interval timers, the shared random generator, the index shuffler and the number
 * parser. The timer tests step a Harness frame by frame and poll each timer once per frame, so
 * their expected counts depend on frame length as well as on the interval. The random tests check
 * ranges, distinctness and reseeding instead of particular drawn values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "base/engine/Random.h"
#include "base/engine/Time.h"
#include "base/util/CultureConverter.h"
#include "base/util/HighIntervalTime.h"
#include "base/util/IntervalRandomTime.h"
#include "base/util/IntervalTime.h"
#include "base/util/RandomCenter.h"
#include "support/Harness.h"

namespace {

using pipfold::test::Harness;

TEST(Timers, IntervalTimeFiresAtMostOncePerIntervalAndNeverTwiceInAFrame) {
    Harness h;
    pipfold::IntervalTime t(1.0f);
    int fired = 0;
    // Far enough in the past that the first firing passes the gap check below.
    float last = -10;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        h.Step();
        if (t.IsNextTime()) {
            ++fired;
            EXPECT_GT(engine::Time::time() - last, 1.0f);
            last = engine::Time::time();
            EXPECT_FALSE(t.IsNextTime());  // same frame
        }
    }
    // The gap must exceed one second, so firings fall near frames 61, 122, 183 and 244; a fifth
    // would need about frame 305 of the 300 run.
    EXPECT_EQ(fired, 4);  // after 1, 2, 3 and 4 seconds plus a frame each

    t.ForceNextTime();
    EXPECT_TRUE(t.IsNextTime());
    EXPECT_FALSE(t.IsNextTime());

    // The first argument is the wait before the first firing, the second the interval after it:
    // due after 0.1 s, then not again for 10 s.
    pipfold::IntervalTime delayed(0.1f, 10.0f);
    h.StepSeconds(0.2);
    EXPECT_TRUE(delayed.IsNextTime());
    h.StepSeconds(5);
    EXPECT_FALSE(delayed.IsNextTime());
}

TEST(Timers, HighIntervalTimeKeepsTheAverageRateWhereIntervalTimeDrifts) {
    Harness h;
    pipfold::HighIntervalTime high(0.25f);
    pipfold::IntervalTime plain(0.0f, 0.25f);
    int highCount = 0, plainCount = 0;
    for (int frame = 0; frame < 600; ++frame) {  // 10 s at 60 frames per second
        h.Step();
        highCount += high.IsNextTime() ? 1 : 0;
        plainCount += plain.IsNextTime() ? 1 : 0;
    }
    // 10 s divided by 0.25 s is 40, with room for one more at the edge of the run.
    EXPECT_GE(highCount, 40);
    EXPECT_LE(highCount, 41);
    // 0.25 s is 15 frames, but waiting for the frame after makes it 16, and 600 / 16 is about 37.
    EXPECT_LT(plainCount, 39);  // each tick waits for the frame after the interval
}

TEST(Timers, IntervalRandomTimeWaitsBetweenItsBounds) {
    Harness h;
    pipfold::IntervalRandomTime t(0.5f, 1.0f);
    // Draws the first wait, so the measurement starts at the same moment.
    t.RandomNextTime();
    float since = engine::Time::time();
    int fired = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        h.Step();
        if (t.IsAutoNextTime()) {
            float gap = engine::Time::time() - since;
            EXPECT_GE(gap, 0.5f);
            // A wait that ends between two frames is noticed at the next one; the extra half frame
            // absorbs float rounding.
            EXPECT_LE(gap, 1.0f + 1.5f / 60);
            since = engine::Time::time();
            ++fired;
        }
    }
    // Gaps of at least 0.5 s allow no more than 40 firings in 20 s. Twenty needs an average gap of
    // about 1 s or less.
    EXPECT_GE(fired, 20);
    EXPECT_LE(fired, 40);
}

TEST(RandomCenterTest, ReseedsTheEngineGeneratorAndDrawsInRange) {
    auto& rc = pipfold::RandomCenter::Instance();
    EXPECT_EQ(&rc, &pipfold::RandomCenter::Instance());
    rc.InitState(1234);
    // Drawn straight from the engine, then repeated through RandomCenter with the same seed; equal
    // values show that both use one generator.
    int a = engine::Random::Range(0, 1000000);
    rc.InitState(1234);
    EXPECT_EQ(rc.GetIntRange(0, 1000000), a);  // the same global generator
    for (int i = 0; i < 1000; ++i) {
        // The integer range leaves out its upper bound, while the float range may return it.
        int v = rc.GetIntRange(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        float f = rc.GetFloatRange(-1.f, 1.f);
        EXPECT_GE(f, -1.f);
        EXPECT_LE(f, 1.f);
        float r = rc.GetRandom();
        EXPECT_GE(r, 0.f);
        EXPECT_LE(r, 1.f);
    }
}

TEST(RandomCenterTest, RandomListIsDistinctOrTheWholeRange) {
    auto& rc = pipfold::RandomCenter::Instance();
    for (int trial = 0; trial < 50; ++trial) {
        auto list = rc.GetRandomList(10, 20, 5);
        ASSERT_EQ(list.size(), 5u);
        std::set<int> distinct(list.begin(), list.end());
        EXPECT_EQ(distinct.size(), 5u);
        for (int v : list) {
            EXPECT_GE(v, 10);
            EXPECT_LT(v, 20);
        }
    }
    // When the count reaches or exceeds the size of the range, the values 10 to 19 come back whole
    // and in ascending order.
    std::vector<int> all(10);
    std::iota(all.begin(), all.end(), 10);
    EXPECT_EQ(rc.GetRandomList(10, 20, 10), all);
    EXPECT_EQ(rc.GetRandomList(10, 20, 99), all);
    EXPECT_TRUE(rc.GetRandomList(5, 5, 0).empty());
    EXPECT_TRUE(rc.GetRandomList(0, 10, 0).empty());
}

TEST(RandomIdxsTest, DrawsEveryIndexOnceThenNothing) {
    pipfold::RandomIdxs idxs;
    idxs.Reset(12);
    EXPECT_EQ(idxs.ranIdxs.size(), 12u);
    std::vector<int> drawn;
    for (int i = 0; i < 12; ++i) drawn.push_back(idxs.GetValue());
    // Once the twelve indices are used up, GetValue answers -1.
    EXPECT_EQ(idxs.GetValue(), -1);
    std::vector<int> sorted = drawn;
    // Sorting drops the draw order, so any permutation of 0 to 11 passes and a repeated index
    // fails.
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(12);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
}

TEST(CultureConverterTest, ParsesWithAFixedDecimalPoint) {
    EXPECT_DOUBLE_EQ(pipfold::CultureConverter::ToDouble("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(pipfold::CultureConverter::ToDouble(" -0.25 "), -0.25);
    EXPECT_DOUBLE_EQ(pipfold::CultureConverter::ToDouble("+1,234.5"), 1234.5);
    EXPECT_FLOAT_EQ(pipfold::CultureConverter::ToSingle("3"), 3.f);
    EXPECT_FLOAT_EQ(pipfold::CultureConverter::ToSingle(2.5), 2.5f);
    // Outer spaces, a plus sign and commas before the point are accepted above. Refused here are a
    // comma after the point, a second point, an inner space, an exponent without digits, and empty
    // text.
    for (const char* bad : {"", "12,5.0.1", "1.2.3", "abc", "1.5e", "12 5", "1.2,5"}) {
        EXPECT_THROW((void)pipfold::CultureConverter::ToDouble(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
