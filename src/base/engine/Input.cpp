/*
 * Answers input questions from the InputState of the current engine, keeping nothing itself. The
 * state is fetched anew on each call, so an engine must be current, and the answers hold until
 * that state begins its next frame.
 */
#include "base/engine/Input.h"

#include "base/engine/Engine.h"

namespace engine {
namespace {
const InputState& S() {
    return Engine::Current().input();
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().pointerDown;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().pointerHeld;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().pointerUp;
}
Vector3 Input::mousePosition() {
    return {S().pointerPosition.x, S().pointerPosition.y, 0};
}
float Input::mouseScrollDelta() {
    return S().scrollDelta;
}
bool Input::GetKeyDown(KeyCode key) {
    return S().keysDown.contains(key);
}
bool Input::GetKey(KeyCode key) {
    return S().keysHeld.contains(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return S().keysUp.contains(key);
}
bool Input::anyKeyDown() {
    // A pointer press counts as a key here; typed text without a KeyDown does not.
    return !S().keysDown.empty() || S().pointerDown;
}
void Input::Use(KeyCode key) {
    // The mark lasts until BeginFrame clears keysUsed.
    Engine::Current().input().keysUsed.insert(key);
}
bool Input::Used(KeyCode key) {
    return S().keysUsed.contains(key);
}
const std::string& Input::inputString() {
    return S().text;
}
const std::vector<KeyPress>& Input::keyPresses() {
    return S().presses;
}

}  // namespace engine
