#pragma once

#include <functional>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "core/AccessSettings.h"
#include "core/SceneInstance.h"

namespace engine {
class Text;
}  // namespace engine

namespace pipfold {

// The settings panel's rows for eyes and motion: text size, reduced motion,
// high-contrast dice and the theme. Each press changes one setting, keeps it
// and has `apply` show it at once on every screen.
class LookSettingsGUI : public SceneInstance<LookSettingsGUI> {
  public:
    engine::Ref<engine::Text> textSizeText;
    engine::Ref<engine::Text> motionText;
    engine::Ref<engine::Text> diceText;
    engine::Ref<engine::Text> themeText;
    std::function<void(const AccessSettings&)> apply;

    void OnTextSizeClick();
    void OnMotionClick();
    void OnDiceClick();
    void OnThemeClick();
    // Writes the rows' labels from the stored settings.
    void RefreshLabels();

  protected:
    void OnEnable() override;

  private:
    void Change(const std::function<void(AccessSettings&)>& edit);
};

}  // namespace pipfold
