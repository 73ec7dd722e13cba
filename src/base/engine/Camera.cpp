/*
 * Converts between screen pixels and world units for an orthographic view and finds the main
 * camera. Cameras enter a per-engine list when enabled and leave it when disabled, and main()
 * searches that list. Both conversions measure from the screen's centre, which lies at the
 * camera's position, and scale by UnitsPerPixel().
 */
#include "base/engine/Camera.h"

#include <algorithm>
#include <vector>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Screen.h"
#include "base/engine/Transform.h"

namespace engine {
namespace {

// The active cameras of an engine, so finding the main one does not walk every component.
// It ticks nothing, so its phase does not matter.
struct ActiveCameras : FrameSystem {
    std::vector<Camera*> cameras;
    [[nodiscard]] FramePhase phase() const override { return FramePhase::UiEvents; }
    void Tick(float, float) override {}
};

}  // namespace

Camera* Camera::main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    const auto& cameras = engine->System<ActiveCameras>().cameras;
    // The list is in order of enabling, so a camera disabled and enabled again goes behind the
    // others.
    for (Camera* c : cameras) {
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
    gameObject()->engine().System<ActiveCameras>().cameras.push_back(this);
}

void Camera::OnDisable() {
    auto& cameras = gameObject()->engine().System<ActiveCameras>().cameras;
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

float Camera::UnitsPerPixel() const {
    int h = Screen::height();
    // Size 5 on a 1920-pixel-high screen gives 10 / 1920, about 0.0052 units; a screen without
    // height gives 0.
    return h > 0 ? 2 * orthographicSize / static_cast<float>(h) : 0;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 cam = transform()->position();
    float upp = UnitsPerPixel();
    return {cam.x + (screen.x - static_cast<float>(Screen::width()) / 2) * upp,
            cam.y + (screen.y - static_cast<float>(Screen::height()) / 2) * upp, cam.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 cam = transform()->position();
    float upp = UnitsPerPixel();
    // A zero scale would divide by zero below, so the zero vector is returned instead.
    if (upp == 0) return {};
    return {(world.x - cam.x) / upp + static_cast<float>(Screen::width()) / 2,
            (world.y - cam.y) / upp + static_cast<float>(Screen::height()) / 2, world.z - cam.z};
}

}  // namespace engine
