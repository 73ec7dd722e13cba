#pragma once

#include <SDL.h>

#include <memory>

#include "engine/Color.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureAtlas.h"
#include "engine/ui/Rect.h"

namespace engine {

class Engine;
class Image;
class Text;
class InputField;

// Draws a frame of the engine at the design resolution on an SDL renderer:
// the camera's background, the world's sprites through the main camera
// (rising sorting order, then far to near, then creation order), then the
// canvases. The same code serves the window and the offscreen surface.
class SdlRenderer {
  public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    explicit SdlRenderer(SDL_Renderer* renderer);

    void Draw(Engine& engine);
    [[nodiscard]] TextCache& texts() { return texts_; }
    [[nodiscard]] TextureAtlas& atlas() { return atlas_; }

  private:
    void DrawWorld();
    void DrawUi(double realtime);
    void DrawImage(const Image& image);
    void DrawText(const Text& text, const InputField* caretOf, double realtime);
    void SetClip(const Rect* clip);
    void Tint(SDL_Texture* texture, Color c);
    [[nodiscard]] SDL_FRect ToSdl(const Rect& r) const;

    SDL_Renderer* renderer_;
    FontSet fonts_;
    TextureAtlas atlas_;
    TextCache texts_;
    bool software_ = false;
};

}  // namespace engine
