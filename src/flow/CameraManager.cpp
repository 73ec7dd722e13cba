#include "flow/CameraManager.h"

#include "engine/GameObject.h"

namespace pipfold {

CameraManager* CameraManager::instance = nullptr;

void CameraManager::Awake() {
    instance = this;
    originalPosition = transform()->position();
}

}  // namespace pipfold
