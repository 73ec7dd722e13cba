#pragma once

#include <vector>

#include "base/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pipfold {

class TutorialGUI;

// The four pages of the tutorial: how to play, the trash bin, the bomb and
// the hammer. The tutorial starts hidden (in `hidden`).
class TutorialLayout {
  public:
    static TutorialGUI* Build(engine::Transform* screens,
                              std::vector<engine::Ref<engine::GameObject>>& hidden);
};

}  // namespace pipfold
