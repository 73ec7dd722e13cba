/*
 * Makes a link fail to open in two ways, once with a program that does not exist and once with one
 * that runs and exits with failure, and reads the resulting toast in several languages. Each case
 * picks the language and the opener, opens an address and steps frames until the toast has text.
 * Language and opener are set through static calls, so the test puts both back at the end.
 */
#include "ui/social/LinkFailureNotice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "base/engine/GameObject.h"
#include "base/engine/Ref.h"
#include "base/engine/ui/Text.h"
#include "base/platform/UrlOpener.h"
#include "core/text/LanguageHelper.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace {

using engine::GameObject;

// No toast and a toast without a text both give an empty string, so callers can poll this on each
// frame.
std::string ToastText() {
    GameObject* toast = GameObject::Find("Toast");
    if (!toast) return "";
    auto* text = toast->GetComponentInChildren<engine::Text>();
    return text ? text->text : "";
}

// A tap on a link that cannot open shows a notice instead of doing nothing.
TEST(LinkFailureNotice, ALinkThatCannotOpenShowsAToast) {
    pipfold::test::Harness h;
    pipfold::LinkFailureNotice::Install(h.engine());
    (void)platform::UrlOpener::TakeFailures();
    struct Case {
        const char* what;
        const char* language;
        std::string program;
        const char* toast;
    };
    pipfold::test::TempDir dir;
    const Case cases[] = {
        {"no opener installed", "English", dir.File("no-such-opener"),
         "Links cannot open: install xdg-utils"},
        {"the opener gives up", "English", "false", "The link could not be opened"},
        // In the player's language.
        {"no opener installed", "German", dir.File("no-such-opener"),
         "Links können nicht geöffnet werden: installiere xdg-utils"},
        {"the opener gives up", "Korean", "false", "링크를 열 수 없습니다"},
    };
    for (const Case& c : cases) {
        pipfold::LanguageHelper::SetLanguage(c.language);
        // A toast left from the previous case would end the wait below at once with the old words.
        if (GameObject* old = GameObject::Find("Toast")) engine::Object::DestroyImmediate(old);
        platform::UrlOpener::Set(std::make_shared<platform::XdgUrlOpener>(c.program));
        platform::UrlOpener::Current().Open("https://example.com/contact");
        // The failure comes from a separate process, so real time has to pass between frames.
        // After 500 tries of 10 ms, about five seconds, the text is still empty and the check
        // fails instead of hanging.
        for (int i = 0; i < 500 && ToastText().empty(); ++i) {
            h.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(ToastText(), c.toast) << c.what << " in " << c.language;
    }
    pipfold::LanguageHelper::SetLanguage("English");
    platform::UrlOpener::Set(nullptr);
}

}  // namespace
