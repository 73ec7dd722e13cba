#pragma once

#include <vector>

#include "base/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pipfold {

class PurchaseMaskGUI;

// The overlay that holds the screens while a purchase is under way, with its
// spinner. It starts hidden (in `hidden`).
class PurchaseMaskLayout {
  public:
    static PurchaseMaskGUI* Build(engine::Transform* screens,
                                  std::vector<engine::Ref<engine::GameObject>>& hidden);
};

}  // namespace pipfold
