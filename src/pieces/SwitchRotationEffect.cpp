/*
 * Turns the object about z at a steady rate: at 5 seconds a turn, a 0.1 second frame adds 7.2
 * degrees.
 */
#include "pieces/SwitchRotationEffect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace pipfold {

void SwitchRotationEffect::Update() {
    currentRotation += engine::Time::deltaTime() / SecondsTimeToCompleteA360Rotation * 360;
    engine::Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({e.x, e.y, currentRotation});
}

}  // namespace pipfold
