/*
 * Records the camera's position on waking, which GameManager::RestartGame puts back.
 */
#include "flow/CameraManager.h"

#include "engine/GameObject.h"

namespace pipfold {

void CameraManager::Awake() {
    SceneInstance::Awake();
    originalPosition = transform()->position();
}

}  // namespace pipfold
