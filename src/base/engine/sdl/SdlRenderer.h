#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/engine/Color.h"
#include "base/engine/sdl/FontSet.h"
#include "base/engine/sdl/TextCache.h"
#include "base/engine/sdl/TextFitter.h"
#include "base/engine/sdl/TextureAtlas.h"
#include "base/engine/ui/Rect.h"

namespace engine {

class Component;
class Engine;
class Image;
class Text;
class InputField;

// Draws a frame of the engine at the design resolution on an SDL renderer:
// the camera's background, the world's sprites through the main camera
// (rising sorting order, then far to near, then creation order), then the
// canvases. The same code serves the window and the offscreen surface.
//
// Into a surface of its own (software) a frame redraws only what changed
// since the one before: every draw is first listed with its look and the
// pixels it covers, the lists of the two frames are compared, and only the
// rectangles where they differ are cleared and drawn again, clipped. A draw
// that SDL scales or turns may come out differently when clipped, so the
// rectangles grow until each such draw lies wholly inside one of them; the
// picture is then the same as a full redraw, pixel for pixel.
class SdlRenderer {
  public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    // `target`: the surface a software renderer draws into, when there is one;
    // untinted pictures are then blitted into it directly (see Blit).
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);

    void Draw(Engine& engine);
    // The target was drawn on by someone else: the next frame is drawn whole.
    void Invalidate() { valid_ = false; }
    // Off, every frame is drawn whole (what the tracked frames are checked against).
    void SetDamageTracking(bool on) { tracking_ = on; }
    // The rectangles the last frame redrew (SDL's rows, top first), disjoint;
    // empty when nothing changed.
    [[nodiscard]] const std::vector<SDL_Rect>& damage() const { return damage_; }
    [[nodiscard]] TextCache& texts() { return texts_; }
    [[nodiscard]] TextFitter& fitter() { return fitter_; }
    [[nodiscard]] TextureAtlas& atlas() { return atlas_; }

  private:
    // One draw of a frame: who made it, a digest of everything that decides
    // its pixels, and the pixels it may touch.
    struct Mark {
        const void* owner = nullptr;
        int part = 0;
        std::uint64_t look = 0;
        SDL_Rect box{};
        // Its pixels do not depend on the clip.
        bool exact = true;
    };
    // Lists the draw when collecting; else runs `draw(clip)` once for each
    // damaged rectangle it meets, with SDL's clip set to `clip`.
    template <class F>
    void Paint(const void* owner, int part, std::uint64_t look, const SDL_Rect& box, bool exact,
               F&& draw);
    // What a component is to the drawer, by its dynamic type: dynamic_cast
    // compares type names and costs more than the rest of a still frame.
    enum class Kind : std::uint8_t { Other, Sprite, Image, Text };
    Kind KindOf(const Component& c);
    void Walk(bool world, double realtime);
    void FindDamage(std::uint32_t background);
    // Damage where the draws of the two frames differ, matched by who made them.
    void MatchDraws();
    void GrowAroundInexactDraws();
    void AddDamage(const SDL_Rect& r);
    void DrawWorld();
    void DrawUi(double realtime);
    void DrawImage(const Image& image);
    void DrawText(const Text& text, const InputField* caretOf, double realtime);
    void SetClip(const Rect* clip);
    void Tint(SDL_Texture* texture, Color c);
    // Draws the picture at exactly `at` straight into the target surface (a
    // picture of one colour as a filled rectangle); false when that path does
    // not apply (no target, a picture too large).
    bool Blit(const std::string& sprite, Color color, const SDL_Rect& at, const SDL_Rect& clip,
              bool sliced = false);
    // Whether Blit draws this picture at w × h.
    [[nodiscard]] bool Blits(const TextureAtlas::Texture& tex, int w, int h) const;
    [[nodiscard]] SDL_FRect ToSdl(const Rect& r) const;

    SDL_Renderer* renderer_;
    FontSet fonts_;
    TextureAtlas atlas_;
    TextCache texts_;
    TextFitter fitter_{texts_};
    SDL_Surface* target_;
    bool software_ = false;
    // The clip of the UI element being drawn.
    bool clipped_ = false;
    SDL_Rect clip_{};

    bool tracking_ = true;
    bool collecting_ = false;
    // The target holds the frame `lastMarks_` describe, on `lastBackground_`.
    bool valid_ = false;
    std::uint32_t lastBackground_ = 0;
    std::vector<Mark> marks_;
    std::vector<Mark> lastMarks_;
    std::vector<SDL_Rect> damage_;
    struct KindSlot {
        const std::type_info* type = nullptr;
        Kind kind = Kind::Other;
    };
    std::array<KindSlot, 256> kinds_{};
};

}  // namespace engine
