/*
 * Runs the settings panel. Start sets the fixed captions, while OnEnable brings the language name
 * and the sound icon up to date at every opening. Opening and closing pair the GUI manager's mask
 * with an animation clip. The sound button changes icon, listener volume and stored state
 * together, the language button steps through the shipped languages, and the link buttons go
 * through the local Open helper.
 */
#include "ui/screens/SettingsGUI.h"

#include "base/engine/GameObject.h"
#include "base/engine/anim/Animation.h"
#include "base/engine/audio/AudioListener.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Text.h"
#include "base/platform/UrlOpener.h"
#include "board/progress/ScoreHandler.h"
#include "core/text/LanguageHelper.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/LookSettingsGUI.h"
#include "ui/screens/SoundsManager.h"
#include "ui/social/RateManager.h"
#include "ui/social/SocialNetworksManager.h"

namespace pipfold {

namespace {

void Open(const std::string& url) {
    platform::UrlOpener::Current().Open(url);
}

// The index of the language in use among the shipped ones (English when unknown).
std::size_t CurrentLanguage() {
    auto languages = LanguageHelper::Languages();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // Languages are matched by their file value, the same one that Choose is given.
        if (LanguageHelper::Current() == languages[i].file) return i;
    }
    return 0;
}

void ShowLanguage(engine::Text* label) {
    // Reads the list without a check, so at least one shipped language is required; a null label
    // is allowed.
    if (label) label->text = LanguageHelper::Languages()[CurrentLanguage()].nativeName;
}

}  // namespace

void SettingsGUI::Start() {
    if (restoreText) restoreText->gameObject()->SetActive(false);
    if (settingText) settingText->text = LanguageHelper::GetString("settings", "");
    if (contactText) contactText->text = LanguageHelper::GetString("contact", "");
    if (ScoreHandler* sh = scene_.score()) sh->LoadVoiceState();
}

void SettingsGUI::OnEnable() {
    ShowLanguage(languageText.get());
    ScoreHandler* sh = scene_.score();
    // Without a score keeper the language is still shown, but the sound icon stays as it was.
    if (!sh) return;
    // The first opening comes before Start: read the stored state now, or a
    // muted game would show the sound-on icon.
    sh->LoadVoiceState();
    if (!audioButtonImage) return;
    if (sh->voiceState == "on") audioButtonImage->sprite = audioButtonImageEnabled;
    if (sh->voiceState == "off") audioButtonImage->sprite = audioButtonImageDisabled;
}

void SettingsGUI::OpenSetting() {
    if (GUIManager* gui = scene_.gui()) gui->OpenMask();
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play();
}

void SettingsGUI::CloseSettingGUI() {
    SoundsManager::Play(&SoundsManager::UIButton);
    if (GUIManager* gui = scene_.gui()) gui->CloseMask();
    // Closing only drops the mask and starts the clip; the object is not switched off in this
    // method.
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play("S2");
}

void SettingsGUI::onSoundButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    ScoreHandler* sh = scene_.score();
    // The listener's volume decides here, not the stored state, so the button works without a
    // score keeper. Any volume other than 0 counts as on: 0.5 goes to 0, and the next click sets
    // 1, not 0.5.
    if (engine::AudioListener::volume() != 0) {
        if (audioButtonImage) audioButtonImage->sprite = audioButtonImageDisabled;
        engine::AudioListener::SetVolume(0);
        if (sh) sh->SaveVoiceStateOff();
    } else {
        if (audioButtonImage) audioButtonImage->sprite = audioButtonImageEnabled;
        engine::AudioListener::SetVolume(1);
        if (sh) sh->SaveVoiceStateOn();
    }
}

void SettingsGUI::onRestoreIAPButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
}

void SettingsGUI::onContactUsButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    // The click sounds either way, but the page opens only when the scene has a
    // SocialNetworksManager.
    if (SocialNetworksManager::instance) Open(SocialNetworksManager::instance->contactUsURL);
}

void SettingsGUI::OnClickLeaderBoard() {
    SoundsManager::Play(&SoundsManager::UIButton);
    if (RateManager::instance) Open(RateManager::instance->iOSAppStoreUrl);
}

void SettingsGUI::onFacebookButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    Open(facebookLink);
}

void SettingsGUI::OnInstagramClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    Open(InstagramLink);
}

void SettingsGUI::onLanguageButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    auto languages = LanguageHelper::Languages();
    // The remainder wraps the last language round to the first: with three languages, index 2
    // gives (2 + 1) % 3 = 0. An unknown language counts as index 0, so the step then goes to index
    // 1. Choose comes before the labels are refreshed because ShowLanguage looks up the current
    // language.
    LanguageHelper::Choose(languages[(CurrentLanguage() + 1) % languages.size()].file);
    // The rows for eyes and motion write their texts themselves.
    LookSettingsGUI::Call(&LookSettingsGUI::RefreshLabels);
    ShowLanguage(languageText.get());
}

void SettingsGUI::OpenGamePager() {
    Open(GameLinkOfAndroid);
}

}  // namespace pipfold
