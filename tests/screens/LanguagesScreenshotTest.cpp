#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/engine/sdl/OffscreenBackend.h"
#include "core/AccessSettings.h"
#include "core/text/LanguageHelper.h"
#include "scenes/AccessLook.h"
#include "screens/EveryScreen.h"

namespace pipfold::test {
namespace {

// In every shipped language, at the designed and at the largest text size,
// every label of every screen stays inside its box (shrunk or wrapped as it
// asks). The language is changed on the screen already open, as the settings
// change it, so the labels that follow it are checked too.
TEST(LanguagesScreenshot, InEveryLanguageAndAtEveryEndOfTheSizesNoScreenHasATextOutOfItsBox) {
    for (const int textSize :
         {AccessSettings::kTextSizes.front(), AccessSettings::kTextSizes.back()}) {
        SCOPED_TRACE(std::to_string(textSize) + "%");
        for (const std::string& scene : EveryScreen()) {
            SCOPED_TRACE(scene);
            SceneShot s(SceneOf(scene), 60, ShowcaseScenes::Register);
            if (scene == kCardFormScreen) {
                ASSERT_NO_FATAL_FAILURE(OpenCardForm(s));
            }
            AccessSettings look;
            look.textSize = textSize;
            AccessLook::Apply(look);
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
            AccessLook::Apply(AccessSettings{});
        }
    }
}

}  // namespace
}  // namespace pipfold::test
