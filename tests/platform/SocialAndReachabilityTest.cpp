#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "base/engine/Log.h"
#include "base/platform/Reachability.h"
#include "base/platform/Services.h"
#include "base/platform/SocialService.h"
#include "support/ScriptedSocialService.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using Names = std::set<std::string>;

// Column titles as in /proc/net/route; the parser has to step over this line before it meets a
// route.
const char* kV4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(ReachabilityTest, DefaultRoutesAreFoundInTheRouteTables) {
    struct Case {
        const char* what;
        std::string v4;
        std::string v6;
        Names expected;
    };
    // IPv4 addresses are hex with the bytes reversed, so 010200C0 is 192.0.2.1. A default route
    // here has a zero destination and mask, and its flags need the lowest bit: 0003 has it, 0002
    // does not, which is why the wlan0 row in the IPv4 table yields nothing. Loopback is dropped
    // even when its route is up.
    const Case cases[] = {
        {"IPv4 default route",
         std::string(kV4Header) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
                                  "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         "", Names{"eth0"}},
        {"only a local network",
         std::string(kV4Header) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
         "", Names{}},
        {"default route that is down",
         std::string(kV4Header) + "wlan0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
         "", Names{}},
        {"default route over loopback",
         std::string(kV4Header) + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", "",
         Names{}},
        {"IPv6 default route, loopback reject route beside it", kV4Header,
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     wlan0\n"
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n",
         Names{"wlan0"}},
        {"IPv6 routes to one network only", kV4Header,
         "fd000000000000000000000000000000 40 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n",
         Names{}},
        {"truncated and garbled lines",
         std::string(kV4Header) + "eth0\t00000000\t0102\n" +
             "eth1\t00000000\t010200C0\tzz\t0\t0\t0\t00000000\n",
         "0000 00 trailing\n", Names{}},
        {"no tables at all", "", "", Names{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SystemReachability::DefaultRouteInterfaces(c.v4, c.v6), c.expected);
    }
}

TEST(ReachabilityTest, NoRouteFilesMeansNoNetwork) {
    pipfold::test::TempDir dir;
    SystemReachability none(dir.path() + "/route", dir.path() + "/ipv6_route");
    EXPECT_FALSE(none.NetworkReachable());

    // A default route on an interface that does not exist is no network either.
    std::ofstream(dir.path() + "/route")
        << kV4Header << "nosuch9\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    // The row has the same shape as the first table case, which yields eth0, so parsing alone
    // would accept it; the interface itself has to be looked up as well.
    EXPECT_FALSE(none.NetworkReachable());
}

TEST(ReachabilityTest, LocatorGivesWhatATestSets) {
    auto fixed = std::make_shared<FixedReachability>(false);
    Services::SetNetwork(fixed);
    EXPECT_FALSE(Services::Network().NetworkReachable());
    // The locator shares this object, so a change made through the test's pointer shows in the
    // next query without a second SetNetwork.
    fixed->reachable = true;
    EXPECT_TRUE(Services::Network().NetworkReachable());
    EXPECT_EQ(fixed->queries, 2);
    // Null brings back the system implementation, which also keeps the fake from reaching later
    // tests.
    Services::SetNetwork(nullptr);
    EXPECT_NE(dynamic_cast<SystemReachability*>(&Services::Network()), nullptr);
}

TEST(SocialServiceTest, DesktopSignsInAtOnceAndLogsReports) {
    DesktopSocialService social;
    engine::LogCapture log;
    social.ReportScore(5, "furthest_distance");
    EXPECT_TRUE(log.Contains("score 5 not reported"));
    EXPECT_FALSE(social.LocalUserAuthenticated());

    int answers = 0;
    bool answer = false;
    social.AuthenticateLocalUser([&](bool ok) {
        ++answers;
        answer = ok;
    });
    // The callback must have run before AuthenticateLocalUser returned, as nothing is pumped in
    // between.
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(answer);
    EXPECT_TRUE(social.LocalUserAuthenticated());
    social.ReportScore(1234, "furthest_distance");
    EXPECT_TRUE(log.Contains("score 1234 reported to leaderboard \"furthest_distance\""));
}

TEST(SocialServiceTest, ScriptedDoubleHoldsAnswersUntilTold) {
    ScriptedSocialService held(std::nullopt);
    std::vector<bool> answers;
    held.AuthenticateLocalUser([&](bool ok) { answers.push_back(ok); });
    held.AuthenticateLocalUser([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty());
    // One call releases both waiting callbacks, and returns true because somebody was waiting.
    EXPECT_TRUE(held.Answer(false));
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(held.LocalUserAuthenticated());
    EXPECT_FALSE(held.Answer(true));  // nobody waits any more
    EXPECT_EQ(held.authenticationRequests, 2);

    // With a preset answer the callback runs inside the call, and a score is recorded even though
    // sign-in was refused.
    ScriptedSocialService refusing(false);
    refusing.AuthenticateLocalUser([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers.back(), false);
    refusing.ReportScore(7, "b");
    ASSERT_EQ(refusing.reports.size(), 1u);
    EXPECT_EQ(refusing.reports[0].score, 7);
}

}  // namespace
}  // namespace platform
