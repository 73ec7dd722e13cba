/*
 * Forwards the store button to the InGameGUI::openStore hook, when one is set, and the settings
 * buttons to both GUIManager and SettingsGUI. Closing calls those two in the reverse order of
 * opening.
 */
#include "ui/screens/UIEvent.h"

#include "base/engine/Log.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/SettingsGUI.h"

namespace pipfold {

void UIEvent::OpenStore() {
    if (InGameGUI::openStore) {
        InGameGUI::openStore();
    } else {
        engine::Log::Warning("store: there is no store panel in the scene");
    }
}

void UIEvent::OpenSetting() {
    if (GUIManager* gui = scene_.gui()) gui->ShowSettingGUI();
    SettingsGUI::Call(&SettingsGUI::OpenSetting);
}

void UIEvent::CloseSetting() {
    SettingsGUI::Call(&SettingsGUI::CloseSettingGUI);
    if (GUIManager* gui = scene_.gui()) gui->CloseSettingGUI();
}

}  // namespace pipfold
