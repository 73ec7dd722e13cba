#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/engine/sdl/LruCache.h"
#include "base/engine/sdl/SdlOwned.h"
#include "base/engine/ui/Pixmap.h"
#include "base/engine/ui/SpriteLibrary.h"

namespace engine {

// Textures of the SpriteLibrary's pictures for one renderer, made the first
// time a sprite is drawn and remade when game code replaces the picture.
// The resized and tinted copies live in caches bounded by bytes and entries:
// a panel that pops in asks for a new size every frame, and those sizes must
// not pile up.
class TextureAtlas {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int border = 0;
        // See SpriteLibrary::Entry::round.
        bool round = false;
        // Of one colour (see Solid).
        bool solid = false;
        // The picture's version and a hash of its name, for telling frames apart.
        std::uint64_t version = 0;
        std::size_t nameHash = 0;
    };

    // Limits of each cache of copies (resized textures, resized surfaces,
    // resampled pictures, tinted surfaces).
    static constexpr size_t kCopyCacheBytes = 8u << 20;
    static constexpr size_t kCopyCacheEntries = 256;

    explicit TextureAtlas(SDL_Renderer* renderer);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // A texture with null `texture` for an unknown name (logged once).
    const Texture& Get(const std::string& name);
    // The picture resampled to exactly w × h pixels, for renderers that
    // scale slowly (software): a same-size copy costs a fraction of a scaled one.
    SDL_Texture* Sized(const std::string& name, int w, int h);
    // The same as an ARGB8888 surface, for blending straight into a software
    // target. Null where `Sized` would give null. `sliced`: stretched
    // as a nine-slice, the picture's border kept unscaled.
    SDL_Surface* SizedSurface(const std::string& name, int w, int h, bool sliced = false);
    // The same with a tint multiplied in (colour and alpha, 0–255 each), so a
    // tinted picture is blitted as cheaply as a plain one instead of through
    // the software renderer's per-pixel modulation.
    SDL_Surface* TintedSurface(const std::string& name, int w, int h, SDL_Color tint,
                               bool sliced = false);
    // What to blit for the picture at w × h with `tint`: the tinted copy
    // while the tint holds still, `tint` then set to white. Once a picture at
    // one size keeps taking new tints (a fade), a fresh copy each frame costs
    // more than the blit multiplying the tint in: the plain copy then, `tint`
    // left for the blit.
    SDL_Surface* BlitSurface(const std::string& name, int w, int h, SDL_Color& tint,
                             bool sliced = false);
    // New tints a picture at one size takes before it is blitted plain and tinted on the way.
    static constexpr int kTintsBeforeBlitTinting = 3;
    // The one colour of every pixel of the picture, if it has a single one:
    // it is then drawn at any size as a filled rectangle.
    const SDL_Color* Solid(const std::string& name);
    // The largest w × h of the copies above (the screen is a little over it).
    static constexpr long kMaxCopyPixels = 1024L * 1024;
    // Whether a copy of w × h may be made.
    [[nodiscard]] static bool Fits(int w, int h);

    // Bytes and entries the copies hold now, all caches together, and the
    // most they may hold.
    [[nodiscard]] size_t copyBytes() const;
    [[nodiscard]] size_t copyEntries() const;
    [[nodiscard]] size_t copyByteLimit() const;
    // Each cache of copies holds at most `bytes` from now on (a single
    // picture drawn once needs few: the copies only save the work of the
    // frames after).
    void SetCopyByteLimit(size_t bytes);

  private:
    struct Slot {
        Texture tex;
        std::uint64_t version = 0;
        const SpriteLibrary::Entry* entry = nullptr;
    };
    // A copy made from version `version` of its picture.
    struct TextureCopy {
        OwnedTexture texture;
        std::uint64_t version = 0;
    };
    struct SurfaceCopy {
        OwnedSurface surface;
        std::uint64_t version = 0;
    };
    struct PixmapCopy {
        Pixmap pixmap;
        std::uint64_t version = 0;
        // Tinted copies made from it.
        int tints = 0;
    };
    struct SolidSlot {
        bool solid = false;
        SDL_Color color{};
        std::uint64_t version = 0;
    };
    static SDL_Surface* ToArgb(const Pixmap& p);
    // The picture at exactly w × h, whole or as a nine-slice.
    static Pixmap Resample(const Pixmap& p, int border, int w, int h, bool sliced);
    static std::string Key(const std::string& name, int w, int h, bool sliced);
    static SDL_Texture* Upload(SDL_Renderer* renderer, const Pixmap& p);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Slot> slots_;
    LruCache<TextureCopy> sized_;
    LruCache<SurfaceCopy> surfaces_;
    // Resampled pictures the tints are made from, and the tinted surfaces.
    LruCache<PixmapCopy> resampled_;
    LruCache<SurfaceCopy> tinted_;
    std::unordered_map<std::string, SolidSlot> solid_;
};

}  // namespace engine
