#pragma once

#include <vector>

#include "base/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pipfold {

class SettingsGUI;
struct ScreenLinks;

// The settings panel: sound, contact, rating, the social pages and more games,
// over the dimming layer `mask`. The panel starts hidden (in `hidden`).
class SettingsLayout {
  public:
    static SettingsGUI* Build(engine::Transform* screens, engine::GameObject* mask,
                              const ScreenLinks& links,
                              std::vector<engine::Ref<engine::GameObject>>& hidden);
};

}  // namespace pipfold
