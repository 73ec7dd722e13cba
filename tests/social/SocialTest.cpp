/*
 * Checks the social helpers by what they leave behind: query strings, values read from JSON, a
 * picture file, addresses handed to a recording opener, a captured screen and a toast. Tests that
 * need components build them inside a Harness, which supplies the data folder, the frames and the
 * screen source. The URL opener and the device details are set through static calls, so the tests
 * that replace them restore them before they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/Ref.h"
#include "base/engine/ui/SpriteLibrary.h"
#include "base/engine/ui/Text.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/Services.h"
#include "base/platform/UrlOpener.h"
#include "support/Harness.h"
#include "support/RecordingUrlOpener.h"
#include "ui/social/GraphUtil.h"
#include "ui/social/RateManager.h"
#include "ui/social/ScreenshotHandler.h"
#include "ui/social/ShareManager.h"
#include "ui/social/Util.h"

namespace {

using engine::GameObject;
using pipfold::GraphUtil;

TEST(GraphUtilTest, PictureQueries) {
    struct Case {
        // An empty optional means the parameter is left out of the query.
        std::optional<int> w, h;
        std::optional<std::string> type;
        bool onlyURL;
        const char* expected;
    };
    // The parameters keep a fixed order: width, height, type, redirect. The "?g" prefix appears as
    // soon as one of them is present, so a bare request has no query at all.
    const Case cases[] = {
        {{}, {}, {}, false, "/42/picture"},
        {128, {}, {}, false, "/42/picture?g&width=128"},
        {128, 64, "square", true, "/42/picture?g&width=128&height=64&type=square&redirect=false"},
        {{}, {}, {}, true, "/42/picture?g&redirect=false"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GraphUtil::GetPictureQuery("42", c.w, c.h, c.type, c.onlyURL), c.expected);
    }
}

TEST(GraphUtilTest, ReadsGraphAnswersWithoutTrustingTheirShape) {
    using nlohmann::json;
    EXPECT_EQ(GraphUtil::DeserializePictureURL(json::parse(R"({"picture":{"data":{"url":"u"}}})")),
              "u");
    // A number where an object is expected, or an array at the top level, gives nullopt instead of
    // an exception from the JSON library.
    EXPECT_EQ(GraphUtil::DeserializePictureURL(json::parse(R"({"picture":{"data":7}})")),
              std::nullopt);
    EXPECT_EQ(GraphUtil::DeserializePictureURL(json::parse("[1,2]")), std::nullopt);
    EXPECT_EQ(GraphUtil::GetScoreFromEntry(json::parse(R"({"score":1234})")), 1234);
    // A score may come as a number or as digits in a string. A missing or non-numeric one counts
    // as 0, and so does 1e12, which is beyond the range of a 32-bit int.
    EXPECT_EQ(GraphUtil::GetScoreFromEntry(json::parse(R"({"score":"77"})")), 77);
    EXPECT_EQ(GraphUtil::GetScoreFromEntry(json::parse(R"({"name":"x"})")), 0);
    EXPECT_EQ(GraphUtil::GetScoreFromEntry(json::parse(R"({"score":"junk"})")), 0);
    EXPECT_EQ(GraphUtil::GetScoreFromEntry(json::parse(R"({"score":1e12})")), 0);
}

TEST(ShareManagerTest, WritesTheSharePictureOnceAndLeavesAnExistingOneAlone) {
    pipfold::test::Harness h;
    // The sprite has to be registered before the component is added, because the file is expected
    // on disk right after AddComponent, with no frame in between.
    engine::SpriteLibrary::Instance().Register("xuanchuantu3", [] {
        engine::Pixmap p(4, 3);
        p.Fill(engine::Pixmap::RoundedRect(0, 0, 4, 3, 0), engine::Color(1, 0, 0));
        return p;
    });
    std::string path = h.dataDir() + "/share.png";
    GameObject::Create("share")->AddComponent<pipfold::ShareManager>();
    ASSERT_TRUE(std::filesystem::exists(path));
    std::ifstream png(path, std::ios::binary);
    std::string head(8, '\0');
    png.read(head.data(), 8);
    // These eight bytes are the PNG signature. The file is opened in binary mode so that the
    // line-ending bytes inside it are read unchanged.
    EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(pipfold::ShareManager::instance->imagePath, path);

    // The temporary stream closes at the end of this statement, so the new content is on disk
    // before the second component looks for the file.
    std::ofstream(path, std::ios::trunc) << "player's own";
    GameObject::Create("share again")->AddComponent<pipfold::ShareManager>();
    std::ifstream again(path);
    std::string content((std::istreambuf_iterator<char>(again)), {});
    EXPECT_EQ(content, "player's own");
}

TEST(ShareManagerTest, SupportMailIsOneEscapedMailtoLinkWithTheDeviceDetails) {
    struct Case {
        const char* model;
        const char* system;
        const char* expectedTail;  // after "ID:<id>%0AVersion:1.4%0AModel:"
    };
    // Spaces, line breaks, a stray percent and non-ASCII bytes are escaped; a
    // valid escape and the URI's own delimiters are left alone.
    const Case cases[] = {
        {"Pixel", "Linux", "Pixel%0ALinux%0A"},
        {"Think Pad", "Linux 6.1 #1 SMP", "Think%20Pad%0ALinux%206.1%20#1%20SMP%0A"},
        {"100%", "a%2Fb", "100%25%0Aa%2Fb%0A"},
        {"Gerät", "x\ty", "Ger%C3%A4t%0Ax%09y%0A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        pipfold::test::Harness h;
        // The test keeps its own pointer to the recorder so that it can read the opened addresses
        // after the call.
        auto opener = std::make_shared<platform::RecordingUrlOpener>();
        platform::UrlOpener::Set(opener);
        platform::DeviceInfo device;
        device.appVersion = "1.4";
        device.deviceModel = c.model;
        device.operatingSystem = c.system;
        platform::Services::SetDevice(device);
        auto* hub = GameObject::Create("hub")->AddComponent<pipfold::FunctionDefine>();
        hub->serverEmail = "help@pipfold.example";
        auto* share = GameObject::Create("share")->AddComponent<pipfold::ShareManager>();

        share->SendEmail();

        // The user id comes from the hub instead of being written out here. Comparing the whole
        // list also proves that exactly one address was opened.
        const std::string expected =
            "mailto:help@pipfold.example?subject=Contact%20us&body=ID:" +
            std::to_string(hub->userId) + "%0AVersion:1.4%0AModel:" + c.expectedTail +
            "------------------------------%0APlease%20tell%20us%20how%20can%20we%20help%20you:%0A";
        EXPECT_EQ(opener->opened, std::vector<std::string>{expected});
        EXPECT_TRUE(platform::UrlOpener::IsOpenable(expected));
        platform::UrlOpener::Set(nullptr);
    }
    platform::Services::SetDevice(platform::DeviceInfo::FromSystem());
}

TEST(ScreenshotHandlerTest, CopiesTheSquareIntoTheBottomLeftOfAScreenSizedPicture) {
    pipfold::test::Harness h;
    // The "screen": red inside the captured square, blue elsewhere.
    h.backend().SetScreenSource([](int x, int y) -> std::uint32_t {
        bool inside = x >= 32 && x < 32 + 285 && y >= 165 && y < 165 + 285;
        return inside ? 0xFF0000FFu : 0x0000FFFFu;
    });
    auto* shot = GameObject::Create("shot")->AddComponent<pipfold::ScreenshotHandler>();
    // The call only requests the capture; the picture appears during the next Step.
    shot->grabScreenshot();
    EXPECT_EQ(shot->screenshot, nullptr) << "taken only after the frame is drawn";
    h.Step();
    ASSERT_NE(shot->screenshot, nullptr);
    const engine::Pixmap& p = *shot->screenshot;
    EXPECT_EQ(p.width(), 1080);
    EXPECT_EQ(p.height(), 1920);
    // Bottom-left pixel (picture row height-1) and the square's far corner are copied red.
    EXPECT_EQ(p.At(0, 1919), engine::Color(1, 0, 0));
    // The square is 285 pixels wide and high, so it fills columns 0 to 284 and rows 1635 to 1919.
    // The two checks further down look one column to the right and one row above it.
    EXPECT_EQ(p.At(284, 1920 - 285), engine::Color(1, 0, 0));
    // Outside the square the picture is untouched (transparent), not blue.
    EXPECT_EQ(p.At(285, 1919).a, 0.f);
    EXPECT_EQ(p.At(0, 1920 - 286).a, 0.f);
    EXPECT_TRUE(engine::SpriteLibrary::Instance().Has("screenshot"));
}

TEST(RateAndToastTest, RatingOpensTheStorePageAndAToastComesAndGoes) {
    pipfold::test::Harness h;
    auto opener = std::make_shared<platform::RecordingUrlOpener>();
    platform::UrlOpener::Set(opener);
    auto* rate = GameObject::Create("rate")->AddComponent<pipfold::RateManager>();
    rate->androidAppStoreUrl = "https://play.example/pipfold";
    rate->iOSAppStoreUrl = "https://apps.example/pipfold";
    // Both addresses are filled in and differ, so the recorded one shows which was chosen: here,
    // the iOS one.
    rate->rateGame();
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://apps.example/pipfold"});
    platform::UrlOpener::Set(nullptr);

    engine::LogCapture capture;
    pipfold::Util::showToast("English");
    EXPECT_TRUE(capture.Contains("toast: English"));
    // A Ref turns false once its object is destroyed, which lets the last check ask about the
    // toast after it is gone; a raw pointer would dangle.
    engine::Ref<GameObject> toast = GameObject::Find("Toast");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->GetComponentInChildren<engine::Text>()->text, "English");
    // At 1.5 seconds the toast must still exist. One more second makes 2.5 in all, enough for the
    // two seconds and the fade.
    h.StepSeconds(1.5);
    EXPECT_TRUE(toast);
    h.StepSeconds(1.0);
    EXPECT_FALSE(toast) << "gone after two seconds and its fade";
}

}  // namespace
