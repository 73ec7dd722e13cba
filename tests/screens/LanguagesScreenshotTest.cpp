#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/engine/sdl/OffscreenBackend.h"
#include "core/text/LanguageHelper.h"
#include "screens/EveryScreen.h"

namespace pipfold::test {
namespace {

// In every shipped language every label of every screen stays inside its box
// (shrunk or wrapped as it asks). The language is changed on the screen already
// open, as the settings change it, so the labels that follow it are checked too.
TEST(LanguagesScreenshot, InEveryLanguageNoScreenHasATextOutOfItsBox) {
    for (const std::string& scene : EveryScreen()) {
        SCOPED_TRACE(scene);
        SceneShot s(SceneOf(scene), 60, ShowcaseScenes::Register);
        if (scene == kCardFormScreen) {
            ASSERT_NO_FATAL_FAILURE(OpenCardForm(s));
        }
        engine::TextFitter& fitter = s.shot->drawer().fitter();
        fitter.SetChecking(true);
        for (const auto& language : LanguageHelper::Languages()) {
            SCOPED_TRACE(language.file);
            LanguageHelper::SetLanguage(language.file);
            s.Frames(2);
            std::string out;
            for (const std::string& path : fitter.overflowing()) out += "\n  " + path;
            EXPECT_TRUE(fitter.overflowing().empty()) << out;
        }
        LanguageHelper::SetLanguage("English");
    }
}

}  // namespace
}  // namespace pipfold::test
