// The card form as the player sees it, drawn through the offscreen renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/engine/Engine.h"
#include "base/engine/Paths.h"
#include "base/engine/sdl/OffscreenBackend.h"
#include "base/engine/ui/InputField.h"
#include "base/platform/Reachability.h"
#include "base/platform/Services.h"
#include "scenes/GameScene.h"
#include "support/SceneShot.h"
#include "support/ScriptedSocialService.h"
#include "support/TempDir.h"
#include "ui/deposit/card/CreditCardUI.h"
#include "ui/deposit/routes/PanelRoutes.h"

namespace pipfold::test {
namespace {

using engine::Color;

// Runs the real game scene on an offscreen renderer, types into the card form and judges the
// result by single pixels. Network and social services are scripted and preferences live in a
// temporary directory. The form is checked in three states: partly filled with one wrong field,
// fully valid, and with a name selected. Typed text shows in the picture only after the engine
// steps, so a step comes before each round of pixel checks.
TEST(CreditCardScreenshot, TheFormShowsItsFieldsMarksAndConfirmButton) {
    TempDir dir;
    engine::Paths::SetDataDirOverride(dir.path());
    platform::Services::SetNetwork(std::make_shared<platform::FixedReachability>(true));
    platform::Services::SetSocial(std::make_shared<platform::ScriptedSocialService>(true));
    std::string error;
    auto backend = engine::OffscreenBackend::Create(error);
    ASSERT_TRUE(backend) << error;
    // The engine takes over the backend below, so this plain pointer is kept for reading pixels
    // and must not be used after engine.reset().
    engine::OffscreenBackend* shot = backend.get();
    engine::EngineOptions o;
    o.prefsPath = dir.File("prefs.sqlite3");
    auto engine = std::make_unique<engine::Engine>(std::move(backend), o);
    GameScene::Register();
    engine->LoadSceneNow(GameScene::kName);
    for (int i = 0; i < 5; ++i) engine->Step();

    ASSERT_TRUE(PanelRoutes::Get().showCreditCard) << "the form fills its route when it wakes";
    NetWork::Commodity pack;
    pack.id = 2;
    pack.amount = 9.99;
    PanelRoutes::Get().showCreditCard(pack);
    CreditCardUI* form = CreditCardUI::Instance();
    ASSERT_TRUE(form);
    auto type = [](NoticeInputField& f, const std::string& text) { f.inputField->TypeText(text); };
    // These digits pass the Luhn checksum: each 42 gives 8 + 2, and eight of them sum to 80, a
    // multiple of 10.
    type(*form->if_cardnumber, "4242424242424242");
    type(*form->if_carddate, "1230");
    type(*form->if_cardcvc, "12");  // one digit short: the wrong mark
    type(*form->if_firstname, "Jane");
    for (int i = 0; i < 3; ++i) engine->Step();

    if (const char* out = std::getenv("PIPFOLD_TEST_BINARY_DIR")) {
        std::string saveError;
        shot->SavePng(std::string(out) + "/credit-card-form.png", saveError);
    }
    const Color green = Color::FromRGBA8(0x3DBE6BFF);
    const Color wrong = Color::FromRGBA8(0xFF6B5BFF);
    const Color box = Color::FromRGBA8(0x36405AFF);
    // The card-number box, its right mark, the CVC's wrong mark, an empty box.
    EXPECT_TRUE(Near(shot->PixelAt(200, 1466), box));
    // Pixel y grows upward and the fields sit 200 apart: number at 1466, CVC two rows down at
    // 1066, e-mail at 466.
    EXPECT_TRUE(Near(shot->PixelAt(872, 1466), green));
    EXPECT_TRUE(Near(shot->PixelAt(872, 1066), wrong));
    EXPECT_TRUE(Near(shot->PixelAt(896, 466), box));
    // Not every field passes: the confirm button is dimmed, not green.
    EXPECT_FALSE(Near(shot->PixelAt(300, 240), green));

    type(*form->if_cardcvc, "3");
    type(*form->if_lastname, "Doe");
    type(*form->if_email, "jane@example.com");
    engine->Step();
    EXPECT_TRUE(Near(shot->PixelAt(872, 1066), green)) << "the CVC passes now";
    EXPECT_TRUE(Near(shot->PixelAt(300, 240), green)) << "all six pass: confirm is enabled";

    // A selection shows: the first name selected lies under a light blue wash.
    form->if_firstname->inputField->ActivateInputField();
    form->if_firstname->inputField->SelectAll();
    engine->Step();
    if (const char* out = std::getenv("PIPFOLD_TEST_BINARY_DIR")) {
        std::string saveError;
        shot->SavePng(std::string(out) + "/credit-card-selection.png", saveError);
    }
    const Color wash = Color::FromRGBA8(0x3F598EFF);
    int washed = 0;
    // The first name's row is centred on y 866, so this scans 40 rows by 115 columns, 4600 pixels.
    // More than 400 must match, which leaves room for the letters and the box beyond a short name.
    for (int y = 846; y < 886; ++y) {
        for (int x = 215; x < 330; ++x) washed += Near(shot->PixelAt(x, y), wash);
    }
    EXPECT_GT(washed, 400) << "the selected name is not shown selected";

    // The engine goes first, while the services and data directory it was started with are still
    // in place. The overrides are process-wide, so they are then cleared to keep later tests from
    // inheriting them.
    engine.reset();
    platform::Services::SetNetwork(nullptr);
    platform::Services::SetSocial(nullptr);
    engine::Paths::ClearDataDirOverride();
}

}  // namespace
}  // namespace pipfold::test
