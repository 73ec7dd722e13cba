#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "base/engine/sdl/SdlRenderer.h"

namespace engine {

class Engine;

// A frame at the design resolution in memory: an ARGB8888 surface, SDL's
// software renderer on it and the drawer, which blends straight into the
// surface and redraws only what changed. The offscreen backend and a window
// without a hardware renderer both draw through it.
class SoftwareFrame {
  public:
    // Null with `error` set when SDL cannot make the surface.
    static std::unique_ptr<SoftwareFrame> Create(std::string& error);
    ~SoftwareFrame();
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    // Draws the engine's frame; drawer().damage() tells where it changed.
    void Draw(Engine& engine);

    [[nodiscard]] SDL_Surface* surface() const { return surface_; }
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
    [[nodiscard]] SdlRenderer& drawer() { return *draw_; }

  private:
    SoftwareFrame() = default;

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> draw_;
};

}  // namespace engine
