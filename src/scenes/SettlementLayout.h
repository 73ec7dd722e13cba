#pragma once

#include <vector>

#include "base/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pipfold {

struct ScreenLinks;

// The settlement at the end of a game: the coins earned, the offer to double
// them with a video, collect, and the card that asks for a rating. Both start
// hidden (in `hidden`).
class SettlementLayout {
  public:
    static void Build(engine::Transform* screens, const ScreenLinks& links,
                      std::vector<engine::Ref<engine::GameObject>>& hidden);
};

}  // namespace pipfold
