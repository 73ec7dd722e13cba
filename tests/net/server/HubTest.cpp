#include <gtest/gtest.h>

#include <chrono>

#include "engine/PlayerPrefs.h"
#include "net/NetFixture.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "net/server/ServerHttpManager.h"
#include "store/FunctionDefine.h"
#include "support/FakeHttpClient.h"
#include "support/Harness.h"
#include "util/HelperFuncs.h"
#include "util/ServerTimeTool.h"

namespace {

using pipfold::FunctionDefine;

TEST(HubTest, UserIdIsCreatedOnceAndKeptAndTheClockIsSet) {
    pipfold::test::TempDir data;
    int first = 0;
    {
        pipfold::test::Harness::Options o;
        o.dataDir = data.path();
        pipfold::test::Harness h(o);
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
        EXPECT_EQ(hub->userId, first);
    }
    {
        pipfold::test::Harness::Options o;
        o.dataDir = data.path();
        pipfold::test::Harness h(o);
        engine::PlayerPrefs::SetInt(FunctionDefine::kUserIdKey, 0);  // a stored 0 is replaced
        auto* hub = engine::GameObject::Create("Hub")->AddComponent<FunctionDefine>();
        EXPECT_GE(hub->userId, 10000);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(FunctionDefine::kUserIdKey), hub->userId);
    }
}

TEST(HubTest, TheManagersTakeTheirBaseAddressesFromTheHub) {
    auto fake = std::make_shared<platform::FakeHttpClient>();
    pipfold::test::NetFixture net(fake, pipfold::test::TestConfig("http://127.0.0.1:4321"));
    EXPECT_EQ(pipfold::NetWork::ServerHttpManager::GSAPIURL, "http://127.0.0.1:4321/api");
    EXPECT_EQ(pipfold::NetWorkPayC::PayCenterHttpManager::APIURL, "http://127.0.0.1:4321/api/v1");
    const auto& headers = pipfold::NetWork::ServerHttpManager::headers;
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[1].first, "AppVer");
    EXPECT_EQ(headers[2].first, "AppPlatform");
}

}  // namespace
