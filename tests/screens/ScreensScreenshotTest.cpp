#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Paths.h"
#include "base/engine/sdl/OffscreenBackend.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Text.h"
#include "scenes/showcase/ShowcaseScenes.h"
#include "support/SceneShot.h"
#include "support/TempDir.h"
#include "ui/deposit/DepositInfoUI.h"
#include "ui/screens/AccountGameOver.h"
#include "ui/social/Util.h"
#include "ui/store/iap/IAP.h"

namespace pipfold::test {
namespace {

using engine::Color;

// A screen drawn through the offscreen renderer, in a data folder of its own.
struct Shot : SceneShot {
    Shot(const char* scene, int frames) : SceneShot(scene, frames, ShowcaseScenes::Register) {}
};

const Color kGreen = Color::FromRGBA8(0x3DBE6BFF);
const Color kPanel = Color::FromRGBA8(0x2F3A55FF);
const Color kGold = Color::FromRGBA8(0xFFC83DFF);
const Color kWhiteText = Color::FromRGBA8(0xF2F4FAFF);

// Each screen: a known colour where its panel or main button sits, and the
// glyphs of its title inside the title's rectangle (and none just outside).
struct ScreenCase {
    const char* scene;
    int frames;
    int px, py;  // a point of the panel or button
    Color at;
    int tx0, ty0, tx1, ty1;  // the title's rectangle
    Color title;
};

TEST(ScreensScreenshot, EachMainScreenShowsItsPanelAndItsTitle) {
    const ScreenCase cases[] = {
        // The menu: the play button, the gold PIPFOLD.
        {"MenuShowcase", 8, 330, 610, kGreen, 60, 1500, 1020, 1680, kGold},
        // Pause: the resume button on the panel, "Paused".
        {"PauseShowcase", 40, 330, 1120, kGreen, 240, 1270, 840, 1370, kWhiteText},
        // Settings: the sound row, "Settings" (a tall panel: language, sound, eyes and motion…).
        {"SettingsShowcase", 30, 800, 1490, kGreen, 240, 1730, 840, 1830, kWhiteText},
        // The first tutorial page: its body, "How to play".
        {"TutorialShowcase", 10, 540, 615, kPanel, 190, 1280, 890, 1380, kGold},
        // The settlement: the collect button, the coin figure.
        {"SettlementShowcase", 60, 340, 690, kGreen, 450, 1050, 830, 1190, kGold},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Shot s(c.scene, c.frames);
        EXPECT_TRUE(Near(s.shot->PixelAt(c.px, c.py), c.at));
        const float tolerance = 30.0f / 255;
        int inside = s.Count(c.tx0, c.ty0, c.tx1, c.ty1, c.title, tolerance);
        int area = (c.tx1 - c.tx0) * (c.ty1 - c.ty0) / 4;
        EXPECT_GT(inside, area / 20) << "title glyphs: " << inside << " of " << area;
        // The band just below the title holds no title-coloured glyph rows.
        EXPECT_LT(s.Count(c.tx0, c.ty0 - 40, c.tx1, c.ty0 - 30, c.title, tolerance), inside / 4);
    }
}

// The coin reward sits in the middle of the settlement panel, however many
// digits it has: the gold of the coin and the figure spreads as far to the left
// of the panel's middle as to the right.
TEST(ScreensScreenshot, TheSettlementRewardIsCentredWhateverItsDigits) {
    Shot s("SettlementShowcase", 200);
    ASSERT_NE(AccountGameOver::instance, nullptr);
    engine::Text* reward = AccountGameOver::instance->scoreText.get();
    ASSERT_NE(reward, nullptr);
    // Between the subtitle and the offer to double the coins.
    constexpr int kBottom = 1015;
    constexpr int kTop = 1262;
    constexpr int kPanelMiddle = 540;
    for (const char* figure : {"7", "42", "350", "1234"}) {
        SCOPED_TRACE(figure);
        reward->text = figure;
        s.engine->Step();
        int left = 1080;
        int right = -1;
        for (int y = kBottom; y < kTop; ++y) {
            for (int x = 0; x < 1080; ++x) {
                if (!Near(s.shot->PixelAt(x, y), kGold, 30.0f / 255)) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        ASSERT_GE(right, left);
        EXPECT_NEAR((left + right) / 2.0, kPanelMiddle, 4) << left << ".." << right;
    }
}

// A notice's words stay on its panel and the panel on the screen, however
// long the notice: the short payment results and the sentences that explain
// why a purchase cannot start.
TEST(ScreensScreenshot, ANoticesWordsStayOnItsPanelWhateverItsLength) {
    Shot s("MenuShowcase", 8);
    const std::string notices[] = {
        "The card was declined",
        CompleteProject::IAP::kNoSaveNotice,
        DepositInfoUI::kNotKeptNotice,
        "The payment page cannot open here: the browser is not installed (package "
        "pipfold-webview)",
    };
    for (const std::string& notice : notices) {
        SCOPED_TRACE(notice);
        Util::showToast(notice);
        s.Frames(2);
        engine::GameObject* panel = engine::GameObject::Find("Toast/Notice");
        ASSERT_NE(panel, nullptr);
        const engine::Rect r = panel->GetComponent<engine::RectTransform>()->CanvasRect();
        EXPECT_LE(r.y + r.height, 1920) << "the panel leaves the screen";
        const int x0 = static_cast<int>(r.x);
        const int x1 = static_cast<int>(r.x + r.width);
        const int bottom = static_cast<int>(r.y);
        const int top = static_cast<int>(r.y + r.height);
        // The words are white; nothing else near the top of the menu is.
        const float tolerance = 12.0f / 255;
        const int on = s.Count(x0, bottom, x1, top, Color::white(), tolerance);
        EXPECT_GT(on, 50) << "no words on the panel";
        const int above = s.Count(x0, top, x1, 1920, Color::white(), tolerance);
        const int below =
            s.Count(x0, std::max(0, bottom - 120), x1, bottom, Color::white(), tolerance);
        EXPECT_EQ(above + below, 0)
            << above << " white pixels above the panel, " << below << " below it";
    }
}

}  // namespace
}  // namespace pipfold::test
