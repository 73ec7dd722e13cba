/*
 * Spins its object around z at a steady rate, leaving the x and y angles as they are.
 */
#include "play/SwitchRotationEffect.h"

#include "base/engine/GameObject.h"
#include "base/engine/Time.h"

namespace pipfold {

void SwitchRotationEffect::Update() {
    // With a setting of 2, a frame of 0.5 s adds 0.5 / 2 * 360 = 90 degrees.
    currentRotation += engine::Time::deltaTime() / SecondsTimeToCompleteA360Rotation * 360;
    engine::Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, e.y, currentRotation});
}

}  // namespace pipfold
