#pragma once

#include <vector>

#include "base/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pipfold {

class ShareGUI;
struct ScreenLinks;

// The results panel after the settlement: score, merges, coins and best, and
// again, home, shop and follow. It starts hidden (in `hidden`).
class ShareLayout {
  public:
    static ShareGUI* Build(engine::Transform* screens, const ScreenLinks& links,
                           std::vector<engine::Ref<engine::GameObject>>& hidden);
};

}  // namespace pipfold
