/*
 * Saves this object's starting position, which DiceCompound compares with the main camera's.
 */
#include "play/CameraManager.h"

#include "base/engine/GameObject.h"

namespace pipfold {

void CameraManager::Awake() {
    SceneInstance::Awake();
    originalPosition = transform()->position();
}

}  // namespace pipfold
