/*
 * Shows one tutorial page at a time on a panel that the next press closes. Activate and the
 * ShowPager methods note the current frame, choose a page and show the panel; Update then waits
 * for a press in a later frame and calls Deactivate. While the panel is enabled, helpShown in the
 * shared GameState is true, and disabling it records the frame of closing.
 */
#include "ui/screens/TutorialGUI.h"

#include "core/GameState.h"

#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/Time.h"
#include "base/engine/ui/Text.h"
#include "core/text/LanguageHelper.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/SoundsManager.h"

namespace pipfold {

namespace {

std::string Pair(const char* a, const char* b) {
    return LanguageHelper::GetString(a, "") + "\n" + LanguageHelper::GetString(b, "");
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

void TutorialGUI::WriteTexts() {
    // Update calls this each frame, so it returns early unless the language revision has changed.
    // written_ forces the first pass, even when the revision equals the initial 0 of language_.
    if (written_ && language_ == LanguageHelper::Revision()) return;
    written_ = true;
    language_ = LanguageHelper::Revision();
    SetText(img1Text1, Pair("tl1_1", "tl1_2"));
    SetText(img1Text2, Pair("tl2_1", "tl2_2"));
    SetText(img1Text3, Pair("tl3_1", "tl3_2"));
    SetText(img2text, Pair("tl4_1", "tl4_2"));
    SetText(img3text, Pair("tl5_1", "tl5_2"));
    SetText(shovelTutoriaText1, LanguageHelper::GetString("shovelText1", ""));
    SetText(shovelTutoriaText2, LanguageHelper::GetString("shovelText2", ""));
}

void TutorialGUI::Start() {
    WriteTexts();
}

void TutorialGUI::Update() {
    WriteTexts();
    // The press that opened a page is not the touch that closes it.
    if (engine::Time::frameCount() == openedFrame_) return;
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::anyKeyDown()) Deactivate();
}

void TutorialGUI::Activate() {
    openedFrame_ = engine::Time::frameCount();
    // Marked as shown on opening, not on closing, so a tutorial cut short still counts. The
    // ShowPager methods leave this mark alone.
    engine::PlayerPrefs::SetInt(tutorialShownPrefKey, 1);
    ShowOnly(1);
    gameObject()->SetActive(true);
}

void TutorialGUI::OnEnable() {
    WriteTexts();
    GameState::shared().helpShown = true;
}

void TutorialGUI::OnDisable() {
    GameState::shared().helpShown = false;
    GameState::shared().helpClosedFrame = engine::Time::frameCount();
}

void TutorialGUI::Deactivate() {
    if (GUIManager* gui = scene_.gui()) gui->CloseMask();
    if (mask && mask->activeSelf()) mask->SetActive(false);
    gameObject()->SetActive(false);
}

void TutorialGUI::OnCloseButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    Deactivate();
}

bool TutorialGUI::tutorialShown() const {
    return engine::PlayerPrefs::GetInt(tutorialShownPrefKey, 0) != 0;
}

void TutorialGUI::ShowOnly(int page) {
    const engine::Ref<engine::GameObject>* pages[] = {&pager1, &pager2, &pager3, &pager4};
    for (int i = 0; i < 4; ++i) {
        // Pages count from 1 and the array from 0: ShowOnly(2) activates index 1, pager2, and
        // hides the other three. Unset pages are skipped.
        if (*pages[i]) (*pages[i])->SetActive(i + 1 == page);
    }
}

void TutorialGUI::ShowPager2() {
    openedFrame_ = engine::Time::frameCount();
    gameObject()->SetActive(true);
    ShowOnly(2);
}

void TutorialGUI::ShowPager3() {
    openedFrame_ = engine::Time::frameCount();
    gameObject()->SetActive(true);
    ShowOnly(3);
}

void TutorialGUI::ShowPager4() {
    openedFrame_ = engine::Time::frameCount();
    gameObject()->SetActive(true);
    ShowOnly(4);
}

}  // namespace pipfold
