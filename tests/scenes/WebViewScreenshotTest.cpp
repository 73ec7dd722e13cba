// The payment page panel drawn through the offscreen renderer: the toolbar over
// the page area, and the development panel.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "base/engine/Engine.h"
#include "base/engine/Paths.h"
#include "base/engine/sdl/OffscreenBackend.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/Text.h"
#include "base/engine/ui/UiLook.h"
#include "base/platform/UrlOpener.h"
#include "base/util/HelperFuncs.h"
#include "core/text/LanguageHelper.h"
#include "scenes/UiKit.h"
#include "scenes/WebViewLayout.h"
#include "support/RecordingUrlOpener.h"
#include "support/ScopedWebViews.h"
#include "support/TempDir.h"
#include "ui/deposit/routes/WebViewParams.h"
#include "ui/deposit/web/WebViewCanvas.h"

namespace pipfold::test {
namespace {

using engine::Color;

// Compares the three colour channels, each from 0 to 1, and leaves alpha out. The limit is 24
// steps of 255, about 0.094: 200 against 220 is near, 200 against 230 is not, and one channel too
// far off is enough to fail.
bool Near(Color a, Color b) {
    const float t = 24.0f / 255;
    return std::abs(a.r - b.r) < t && std::abs(a.g - b.g) < t && std::abs(a.b - b.b) < t;
}

// Writes a colour in steps of 255 for failure messages; std::to_string gives six decimals, so
// white reads (255.000000, 255.000000, 255.000000).
std::string Text(Color c) {
    return "(" + std::to_string(c.r * 255) + ", " + std::to_string(c.g * 255) + ", " +
           std::to_string(c.b * 255) + ")";
}

// One pixel to read, with the colour expected there and a name for the failure message.
struct Probe {
    const char* what;
    int x, y;
    Color color;
};

// Builds the panel once for each mode in an engine of its own, shows a payment page and compares
// single pixels with the palette. The probes sit at fixed coordinates, so moving a control in the
// layout means moving its probe too.
TEST(WebViewScreenshot, TheToolbarOverThePageAndTheDevelopmentPanel) {
    struct Case {
        const char* name;
        bool developmentMode;
        std::vector<Probe> probes;
    };
    const Color white = Color::white();
    const Case cases[] = {
        {"device view",
         false,
         {{"the page area", 540, 900, white},
          {"the toolbar", 300, 1905, ui::kPanel},
          // A player's toolbar has no address, Go or Back: the page's host and Close.
          {"no Back", 80, 1795, ui::kPanel},
          {"no Go", 835, 1835, ui::kPanel},
          {"Close", 1030, 1835, ui::kOrange}}},
        {"development panel",
         true,
         {{"the panel", 540, 100, ui::kBackground},
          {"the order field", 900, 1560, ui::kPanelDeep},
          {"the script field", 100, 500, ui::kPanelDeep},
          {"Copy", 900, 955, ui::kGrey},
          {"Commit", 200, 250, ui::kGreen},
          {"Close", 900, 250, ui::kOrange}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The data directory, the page views and the URL opener are replaced before the engine
        // exists, so building it and loading the scene already meet the replacements.
        engine::Paths::SetDataDirOverride(dir.path());
        ScopedWebViews pages;
        platform::UrlOpener::Set(std::make_shared<platform::RecordingUrlOpener>());
        std::string error;
        auto backend = engine::OffscreenBackend::Create(error);
        ASSERT_TRUE(backend) << error;
        // Taken before the move below empties backend. From then on the engine owns the renderer,
        // and this pointer is good only until eng.reset().
        engine::OffscreenBackend* shot = backend.get();
        engine::EngineOptions o;
        o.prefsPath = dir.File("prefs.sqlite3");
        auto eng = std::make_unique<engine::Engine>(std::move(backend), o);
        WebViewCanvas* panel = nullptr;
        // The builder runs inside LoadSceneNow, and panel stays null until then. It captures by
        // reference, so panel and c must still exist when the scene is loaded.
        eng->RegisterScene("WebViewShot", [&] { panel = WebViewLayout::Build(c.developmentMode); });
        eng->LoadSceneNow("WebViewShot");
        for (int i = 0; i < 3; ++i) eng->Step();
        ASSERT_NE(panel, nullptr);
        WebViewParams page;
        page.deposite_type = "paypal";
        page.order_id = "app-PC-1";
        page.order_no = "PC-1";
        page.url = "https://pay.test/checkout/PC-1";
        page.javascripts = std::vector<NetWork::JavaScript>{
            {"/checkout/", HelperFuncs::StringToBase64String("function all(){}")}};
        panel->Show({}, page);
        // Lets the shown page get through layout and drawing before its pixels are read.
        for (int i = 0; i < 10; ++i) eng->Step();
        for (const Probe& p : c.probes) {
            const Color at = shot->PixelAt(p.x, p.y);
            EXPECT_TRUE(Near(at, p.color))
                << p.what << ": " << Text(at) << " not " << Text(p.color);
        }
        // The engine goes first, while the directory, page views and opener it ran with are still
        // there. Only then are the process-wide replacements taken back, so the next case starts
        // clean.
        eng.reset();
        platform::UrlOpener::Set(nullptr);
        engine::Paths::ClearDataDirOverride();
    }
}

// The panel built in its own engine on the offscreen renderer, showing a page.
struct PanelShot {
    // A constructor cannot use the fatal ASSERT macros, which return from a void function. A
    // failure is therefore recorded and the constructor returns early with panel still null; the
    // tests check panel before they use anything else.
    explicit PanelShot(bool developmentMode) {
        engine::Paths::SetDataDirOverride(dir.path());
        platform::UrlOpener::Set(std::make_shared<platform::RecordingUrlOpener>());
        std::string error;
        auto backend = engine::OffscreenBackend::Create(error);
        if (!backend) {
            ADD_FAILURE() << error;
            return;
        }
        // Must come before the move, which hands the renderer to the engine.
        shot = backend.get();
        engine::EngineOptions o;
        o.prefsPath = dir.File("prefs.sqlite3");
        eng = std::make_unique<engine::Engine>(std::move(backend), o);
        eng->RegisterScene("WebViewShot", [&] { panel = WebViewLayout::Build(developmentMode); });
        eng->LoadSceneNow("WebViewShot");
        eng->Step();
        if (!panel) return;
        WebViewParams page;
        page.order_id = "app-PC-1";
        page.order_no = "PC-1";
        page.url = "https://pay.test/checkout/PC-1";
        panel->Show({}, page);
    }
    // The body runs before the members are destroyed, so the engine has to be reset by hand to be
    // gone before the opener and the data directory are restored. After an early return eng is
    // null and the reset does nothing.
    ~PanelShot() {
        eng.reset();
        platform::UrlOpener::Set(nullptr);
        engine::Paths::ClearDataDirOverride();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) eng->Step();
    }

    // Declared first and so destroyed last: the directory and the page views outlive the engine.
    TempDir dir;
    ScopedWebViews pages;
    std::unique_ptr<engine::Engine> eng;
    // Borrowed from the engine, like panel below; neither is to be deleted here or used once eng
    // is reset.
    engine::OffscreenBackend* shot = nullptr;
    WebViewCanvas* panel = nullptr;
};

// In every language at the largest text size the toolbar's and the
// development panel's texts stay inside their boxes.
TEST(WebViewScreenshot, InEveryLanguageAtTheLargestTextSizeNoTextLeavesItsBox) {
    for (bool developmentMode : {false, true}) {
        SCOPED_TRACE(developmentMode ? "development panel" : "device view");
        PanelShot s(developmentMode);
        ASSERT_NE(s.panel, nullptr);
        // The scale changes after the panel is built, so the texts on show have to follow it. It
        // is process-wide and is set back at the end of each mode.
        engine::UiLook::SetTextScale(1.5f);
        engine::TextFitter& fitter = s.shot->drawer().fitter();
        // Switched on before the frames whose result is read through overflowing().
        fitter.SetChecking(true);
        for (const auto& language : LanguageHelper::Languages()) {
            SCOPED_TRACE(language.file);
            LanguageHelper::SetLanguage(language.file);
            s.Steps(3);
            std::string out;
            for (const std::string& path : fitter.overflowing()) out += "\n  " + path;
            EXPECT_TRUE(fitter.overflowing().empty()) << out;
        }
        // Restored inside the loop, so the second panel is built in English at normal size like
        // the first.
        LanguageHelper::SetLanguage("English");
        engine::UiLook::SetTextScale(1);
    }
}

// Every word of the panel, the tester's included, is the player's language's:
// in German none of the labels (the typed fields' own text aside) reads as in English.
TEST(WebViewScreenshot, EveryLabelFollowsTheLanguage) {
    PanelShot s(true);
    ASSERT_NE(s.panel, nullptr);
    // Maps "parent/name" to the text shown, so the labels of two languages can be compared entry
    // by entry.
    auto labels = [&] {
        std::map<std::string, std::string> out;
        s.eng->ForEachComponent<engine::Text>([&](engine::Text& t) {
            if (!t.isActiveAndEnabled()) return;  // follows when it shows
            engine::GameObject* go = t.gameObject();
            engine::Transform* parent = go->transform()->parent();
            if (parent) {
                auto* field = parent->gameObject()->GetComponent<engine::InputField>();
                // Skips only the text component the field types into; another text beside it, such
                // as a placeholder, still counts as a label.
                if (field && field->textComponent.get() == &t) return;  // what was typed
            }
            if (go->name() == "Content") return;  // the page's host
            const std::string path =
                (parent ? parent->gameObject()->name() + "/" : "") + go->name();
            out[path] = t.text;
        });
        return out;
    };
    LanguageHelper::SetLanguage("English");
    s.Steps(2);
    const auto english = labels();
    // Without this a panel that showed no labels would pass, since the loop below would have
    // nothing to compare.
    ASSERT_GT(english.size(), 10u);
    LanguageHelper::SetLanguage("German");
    s.Steps(2);
    for (const auto& [path, text] : labels()) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(text.empty());
        // at() throws for a path that was not active in English, so a label that appears only in
        // German fails the test too.
        EXPECT_NE(text, english.at(path));
    }
    LanguageHelper::SetLanguage("English");
}

}  // namespace
}  // namespace pipfold::test
