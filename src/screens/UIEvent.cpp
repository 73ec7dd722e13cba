#include "screens/UIEvent.h"

#include "screens/GUIManager.h"
#include "screens/InGameGUI.h"
#include "screens/SettingsGUI.h"
#include "social/Util.h"

namespace pipfold {

UIEvent* UIEvent::instance = nullptr;

void UIEvent::OpenStore() {
    if (InGameGUI::openStore) {
        InGameGUI::openStore();
    } else {
        // No store in this build: say so rather than leave a dead button.
        Util::showToast("The coin shop opens soon");
    }
}

void UIEvent::OpenSetting() {
    if (GUIManager::instance) GUIManager::instance->ShowSettingGUI();
    if (SettingsGUI::instance) SettingsGUI::instance->OpenSetting();
}

void UIEvent::CloseSetting() {
    if (SettingsGUI::instance) SettingsGUI::instance->CloseSettingGUI();
    if (GUIManager::instance) GUIManager::instance->CloseSettingGUI();
}

}  // namespace pipfold
