#include "screens/UIEvent.h"

#include "screens/GUIManager.h"
#include "screens/InGameGUI.h"
#include "screens/SettingsGUI.h"
#include "social/Util.h"

namespace pipfold {

void UIEvent::OpenStore() {
    if (InGameGUI::openStore) {
        InGameGUI::openStore();
    } else {
        // No store in this build: say so rather than leave a dead button.
        Util::showToast("The coin shop opens soon");
    }
}

void UIEvent::OpenSetting() {
    // The panel is shown before it is asked to play its opening clip; closing asks for the closing
    // clip first and tells GUIManager afterwards.
    GUIManager::Call(&GUIManager::ShowSettingGUI);
    SettingsGUI::Call(&SettingsGUI::OpenSetting);
}

void UIEvent::CloseSetting() {
    SettingsGUI::Call(&SettingsGUI::CloseSettingGUI);
    GUIManager::Call(&GUIManager::CloseSettingGUI);
}

}  // namespace pipfold
