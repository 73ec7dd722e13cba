/*
 * Picks the camera in use and converts between screen pixels and world units, the camera's
 * position lying at the screen's centre. Both conversions scale by UnitsPerPixel.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"
#include "engine/Screen.h"

namespace engine {

Camera* Camera::main() {
    Camera* fallback = nullptr;
    Camera* tagged = nullptr;
    Engine::Current().ForEachComponent<Camera>([&](Camera& c) {
        if (!c.isActiveAndEnabled()) return;
        if (!fallback) fallback = &c;
        // The first enabled camera with the tag wins; without one, the first enabled camera
        // serves.
        if (!tagged && c.gameObject()->CompareTag("MainCamera")) tagged = &c;
    });
    return tagged ? tagged : fallback;
}

float Camera::UnitsPerPixel() const {
    int h = Screen::height();
    // `orthographicSize` is half the view's height: size 5 on 1000 pixels gives 0.01 units each.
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
    // A screen without height has no scale to divide by.
    if (upp == 0) return {};
    return {(world.x - cam.x) / upp + static_cast<float>(Screen::width()) / 2,
            (world.y - cam.y) / upp + static_cast<float>(Screen::height()) / 2, world.z - cam.z};
}

}  // namespace engine
