#pragma once

#include <SDL.h>

#include <memory>
#include <string>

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

    // `target`: the surface a software renderer draws into, when there is one;
    // untinted pictures are then blitted into it directly (see Blit).
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);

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
    // Draws the picture at exactly `at` straight into the target surface (a
    // picture of one colour as a filled rectangle); false when that path does
    // not apply (no target, a picture too large).
    bool Blit(const std::string& sprite, Color color, const SDL_Rect& at, bool sliced = false);
    [[nodiscard]] SDL_FRect ToSdl(const Rect& r) const;

    SDL_Renderer* renderer_;
    FontSet fonts_;
    TextureAtlas atlas_;
    TextCache texts_;
    SDL_Surface* target_;
    bool software_ = false;
    // The clip of the UI element being drawn, for direct blits.
    bool clipped_ = false;
    SDL_Rect clip_{};
};

}  // namespace engine
