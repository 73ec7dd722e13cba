/*
 * Shows the stored display settings as labelled rows and changes one of them per press. Every
 * click handler passes a small edit to Change, which loads the settings, edits, saves and applies
 * them, then writes the rows again. The component keeps no copy of the settings, so the labels
 * always come from what AccessSettings loads.
 */
#include "ui/screens/LookSettingsGUI.h"

#include <string>

#include "base/engine/ui/Text.h"
#include "core/text/LanguageHelper.h"
#include "ui/screens/SoundsManager.h"

namespace pipfold {

namespace {

// With no entries in the language table the fallbacks give, for example, "Less motion" + ": " +
// "On", which reads "Less motion: On".
std::string Row(const char* key, const char* fallback, const std::string& value) {
    // The separator is the language's own (a full-width colon in Chinese and Japanese).
    return LanguageHelper::GetString(key, fallback) +
           LanguageHelper::GetString("value_separator", ": ") + value;
}

std::string OnOff(bool on) {
    return on ? LanguageHelper::GetString("on", "On") : LanguageHelper::GetString("off", "Off");
}

}  // namespace

void LookSettingsGUI::OnEnable() {
    RefreshLabels();
}

void LookSettingsGUI::RefreshLabels() {
    // Loaded once for all four rows, so they describe the same set of settings.
    const AccessSettings s = AccessSettings::Load();
    if (textSizeText) {
        textSizeText->text = Row("text_size", "Text size", LanguageHelper::Percent(s.textSize));
    }
    if (motionText) motionText->text = Row("reduced_motion", "Less motion", OnOff(s.reducedMotion));
    if (diceText) {
        diceText->text =
            Row("dice_colours", "Dice colours",
                s.highContrastDice ? LanguageHelper::GetString("high_contrast", "High contrast")
                                   : LanguageHelper::GetString("standard", "Standard"));
    }
    if (themeText) {
        themeText->text = Row("theme", "Theme",
                              s.theme == AccessSettings::Theme::Light
                                  ? LanguageHelper::GetString("theme_light", "Light")
                                  : LanguageHelper::GetString("theme_dark", "Dark"));
    }
}

void LookSettingsGUI::Change(const std::function<void(AccessSettings&)>& edit) {
    SoundsManager::Play(&SoundsManager::UIButton);
    // Loading afresh keeps the other settings as they were last stored. The save must come before
    // RefreshLabels, which loads again and would otherwise show the old value.
    AccessSettings s = AccessSettings::Load();
    edit(s);
    s.Save();
    if (apply) apply(s);
    RefreshLabels();
}

void LookSettingsGUI::OnTextSizeClick() {
    Change([](AccessSettings& s) { s.textSize = AccessSettings::NextTextSize(s.textSize); });
}

void LookSettingsGUI::OnMotionClick() {
    Change([](AccessSettings& s) { s.reducedMotion = !s.reducedMotion; });
}

void LookSettingsGUI::OnDiceClick() {
    Change([](AccessSettings& s) { s.highContrastDice = !s.highContrastDice; });
}

void LookSettingsGUI::OnThemeClick() {
    Change([](AccessSettings& s) {
        // Any theme other than Light turns to Light, which matches the label, where anything but
        // Light reads as dark.
        s.theme = s.theme == AccessSettings::Theme::Light ? AccessSettings::Theme::Dark
                                                          : AccessSettings::Theme::Light;
    });
}

}  // namespace pipfold
