#pragma once

#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/Sprite.h"

namespace pipfold {

// Holder of the ranking rows' decorations: a list of rows, a row template and
// at least three badge pictures. Scene buttons may call its operations.
class InitScript : public engine::Component {
  public:
    static InitScript* Instance;

    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::GameObject> rowTemplate;
    std::vector<engine::Sprite> sprite;

    // A new row from the template under `parent`, at scale 1.
    engine::GameObject* AddPhotoFrame();
    // Badges 1 and 2 for the first two places that exist, badge 3 only when a third row exists.
    void DrawBadge(engine::GameObject* p);

  protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

}  // namespace pipfold
