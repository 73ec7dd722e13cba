// The timestamp window, at the edges of the 64-bit range on both sides.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "OrderStore.h"
#include "SandboxContext.h"
#include "support/TempDir.h"

namespace pipfold::sandbox::test {
namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(TimestampWindow, ExtremeTimestampsAndClocksNeverPassAsFresh) {
    struct Case {
        int64_t now;
        int64_t timestamp;
        bool fresh;
    };
    const Case cases[] = {
        {1'700'000'000, 1'700'000'000, true},
        {1'700'000'000, 1'700'000'300, true},
        {1'700'000'000, 1'699'999'700, true},
        {1'700'000'000, 1'700'000'301, false},
        {1'700'000'000, 1'699'999'699, false},
        {1'700'000'000, kMin, false},
        {1'700'000'000, kMin + 1, false},
        {1'700'000'000, kMax, false},
        {1'700'000'000, 0, false},
        {1'700'000'000, -1, false},
        // A clock at the far ends: the difference wraps into the window if computed naively.
        {kMin + 100, kMax - 100, false},
        {kMax - 100, kMin + 100, false},
        {kMin, kMax, false},
        {kMax, kMin, false},
        {kMax, kMax - 300, true},
        {kMin, kMin + 300, true},
        {kMin + 10, kMin, true},
    };
    pipfold::test::TempDir dir;
    OrderStore orders(dir.File("orders.sqlite"));
    for (const auto& c : cases) {
        SandboxContext context(
            {}, orders, [now = c.now] { return now; }, 300, "http://x");
        EXPECT_EQ(context.TimestampFresh(c.timestamp), c.fresh)
            << "now " << c.now << " timestamp " << c.timestamp;
    }
}

}  // namespace
}  // namespace pipfold::sandbox::test
