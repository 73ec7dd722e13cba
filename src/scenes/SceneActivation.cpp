/*
 * Deactivates each listed object as this component wakes, skipping empty references.
 */
#include "scenes/SceneActivation.h"

#include "base/engine/GameObject.h"

namespace pipfold {

void SceneActivation::Awake() {
    for (const auto& go : hideAfterAwake) {
        if (go) go->SetActive(false);
    }
}

}  // namespace pipfold
