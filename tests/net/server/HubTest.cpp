#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <variant>

#include "base/engine/PlayerPrefs.h"
#include "base/net/paycenter/PayCenterHttpManager.h"
#include "base/net/paycenter/PayCenterRequest.h"
#include "base/net/server/ServerHttpManager.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/Services.h"
#include "base/util/HelperFuncs.h"
#include "base/util/ServerTimeTool.h"
#include "net/NetFixture.h"
#include "support/FakeHttpClient.h"
#include "support/Harness.h"

namespace {

using pipfold::FunctionDefine;

TEST(HubTest, UserIdIsCreatedOnceAndKeptAndTheClockIsSet) {
    // Declared outside the three blocks so that the directory outlives each harness. The stored
    // preferences are what carries the user id from one block to the next.
    pipfold::test::TempDir data;
    int first = 0;
    {
        pipfold::test::Harness::Options o;
        o.dataDir = data.path();
        pipfold::test::Harness h(o);
        // Cleared first, so that the time read below must have been set by the hub as it woke and
        // not left by an earlier test in the same process.
        pipfold::ServerTimeTool::serverTimeSpanSeconds = 0;
        auto* hub = engine::GameObject::Create("Hub")->AddComponent<FunctionDefine>();
        first = hub->userId;
        EXPECT_GE(first, 10000);
        EXPECT_LT(first, 50000);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(FunctionDefine::kUserIdKey), first);
        EXPECT_EQ(pipfold::HelperFuncs::GetUserId(), first);
        auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
        // Five seconds of slack cover the time between the hub waking and this reading.
        EXPECT_NEAR(pipfold::ServerTimeTool::ServerTimeSpanSeconds(), static_cast<double>(now), 5);
        // Without an applied configuration the hub read the default file.
        EXPECT_FALSE(hub->payCenterUrl.empty());
    }
    EXPECT_EQ(pipfold::HelperFuncs::GetUserId(), 0);  // no hub, no user
    {
        pipfold::test::Harness::Options o;
        o.dataDir = data.path();
        pipfold::test::Harness h(o);
        auto* hub = engine::GameObject::Create("Hub")->AddComponent<FunctionDefine>();
        // The second start finds the stored id and keeps it instead of drawing a new one.
        EXPECT_EQ(hub->userId, first);
    }
    {
        pipfold::test::Harness::Options o;
        o.dataDir = data.path();
        pipfold::test::Harness h(o);
        engine::PlayerPrefs::SetInt(FunctionDefine::kUserIdKey, 0);  // a stored 0 is replaced
        auto* hub = engine::GameObject::Create("Hub")->AddComponent<FunctionDefine>();
        // The new id must again lie from 10000 to 49999. It must also be written back, or the next
        // start would draw yet another.
        EXPECT_GE(hub->userId, 10000);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(FunctionDefine::kUserIdKey), hub->userId);
    }
}

TEST(HubTest, TheManagersTakeTheirBaseAddressesFromTheHub) {
    auto fake = std::make_shared<platform::FakeHttpClient>();
    pipfold::test::NetFixture net(fake, pipfold::test::TestConfig("http://127.0.0.1:4321"));
    // Both managers build on the same configured address: the game server adds "/api" and the pay
    // center "/api/v1". The fixture wakes the hub, so it has to exist before these static values
    // are read.
    EXPECT_EQ(pipfold::NetWork::ServerHttpManager::GSAPIURL, "http://127.0.0.1:4321/api");
    EXPECT_EQ(pipfold::NetWorkPayC::PayCenterHttpManager::APIURL, "http://127.0.0.1:4321/api/v1");
    const auto& headers = pipfold::NetWork::ServerHttpManager::headers;
    // The headers are checked by position, so adding or moving one affects this test.
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[1].first, "AppVer");
    EXPECT_EQ(headers[2].first, "AppPlatform");
}

// The clients read the hub through the service locator: every value as it is at
// the moment of reading, under its own name, and nothing once the hub is gone.
TEST(HubTest, TheClientsSeeTheHubsSettingsAsTheyAreNow) {
    using platform::NetSettings;
    // set changes one hub field, and seen tells whether the settings show that change under the
    // same name. Giving each field its own text would expose two fields swapped on the way.
    struct Case {
        const char* name;
        std::function<void(FunctionDefine&)> set;
        std::function<bool(const NetSettings&)> seen;
    };
    const Case cases[] = {
        {"payCenterUrl", [](FunctionDefine& h) { h.payCenterUrl = "http://a.example"; },
         [](const NetSettings& s) { return s.payCenterUrl == "http://a.example"; }},
        {"payCenterAppKey", [](FunctionDefine& h) { h.payCenterAppKey = "app-key"; },
         [](const NetSettings& s) { return s.payCenterAppKey == "app-key"; }},
        {"payCenterAppSecret", [](FunctionDefine& h) { h.payCenterAppSecret = "app-secret"; },
         [](const NetSettings& s) { return s.payCenterAppSecret == "app-secret"; }},
        {"isOpenMessageEncrypt",
         [](FunctionDefine& h) { h.isOpenMessageEncrypt = !h.isOpenMessageEncrypt; },
         [](const NetSettings& s) {
             // The two flags are flipped and compared with the hub, because a fixed value might
             // equal what the flag already was and prove nothing.
             return s.isOpenMessageEncrypt == FunctionDefine::Instance()->isOpenMessageEncrypt;
         }},
        {"messageEncryptKey", [](FunctionDefine& h) { h.messageEncryptKey = "encrypt-key"; },
         [](const NetSettings& s) { return s.messageEncryptKey == "encrypt-key"; }},
        {"authKey", [](FunctionDefine& h) { h.authKey = "auth-key"; },
         [](const NetSettings& s) { return s.authKey == "auth-key"; }},
        {"buildCode", [](FunctionDefine& h) { h.buildCode = "build-7"; },
         [](const NetSettings& s) { return s.buildCode == "build-7"; }},
        {"isPayCenter", [](FunctionDefine& h) { h.isPayCenter = !h.isPayCenter; },
         [](const NetSettings& s) {
             return s.isPayCenter == FunctionDefine::Instance()->isPayCenter;
         }},
    };
    pipfold::test::TempDir data;
    {
        pipfold::test::Harness::Options o;
        o.dataDir = data.path();
        pipfold::test::Harness h(o);
        auto* hub = engine::GameObject::Create("Hub")->AddComponent<FunctionDefine>();
        for (const Case& c : cases) {
            c.set(*hub);  // after the hub woke
            // Fetched again for each case, after the change, since the rule under test is that a
            // reading shows the hub's present values.
            auto settings = platform::Services::NetworkSettings();
            ASSERT_TRUE(settings) << c.name;
            EXPECT_TRUE(c.seen(*settings)) << c.name;
        }
        // The loop has left "app-key" in the hub, and a request takes the key when it is
        // constructed. Index 1 follows the nonce.
        pipfold::NetWorkPayC::PayCenterRequest request(nullptr);
        ASSERT_GE(request.Params.size(), 2u);
        EXPECT_EQ(request.Params[1].first, "app_key");
        EXPECT_EQ(std::get<std::string>(request.Params[1].second), "app-key");
    }
    // The harness's scope has ended here and taken the hub with it, so the locator has nothing to
    // give.
    EXPECT_FALSE(platform::Services::NetworkSettings());  // no hub, no settings
    // Constructing a request must not depend on a living hub: the app_key entry still takes its
    // place, so the order of the parameters holds.
    pipfold::NetWorkPayC::PayCenterRequest orphan(nullptr);
    ASSERT_GE(orphan.Params.size(), 2u);
    EXPECT_EQ(std::get<std::string>(orphan.Params[1].second), "");
}

}  // namespace
