#pragma once

#include "base/engine/Color.h"
#include "base/engine/Component.h"
#include "base/engine/Vector3.h"

namespace engine {

// Orthographic camera looking down +z; `orthographicSize` is half the visible
// height in world units. The main camera is the first enabled one tagged
// "MainCamera" (else the first enabled camera).
class Camera : public Component {
  public:
    float orthographicSize = 5;
    Color backgroundColor{0.11f, 0.12f, 0.16f, 1};

    [[nodiscard]] static Camera* main();

    // Screen pixels (origin bottom-left) to world; z is the camera's z plus the point's z.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    // World units per screen pixel.
    [[nodiscard]] float UnitsPerPixel() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
