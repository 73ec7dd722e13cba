/*
 * Turns library pictures into SDL textures and surfaces and keeps them in three caches: full-size
 * textures, resized textures and resized surfaces. A request for a size goes through Get first,
 * which brings the full-size texture up to date, and is then looked up by name and size. Entries
 * carry the picture's version, so a replaced picture is remade at its next request. The atlas owns
 * what it hands out: callers must not free it, nor keep a pointer past a later request, which may
 * remake or drop it.
 */
#include "engine/sdl/TextureAtlas.h"

#include "engine/Log.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {

// Must run before the renderer is destroyed, because SDL_DestroyRenderer frees that renderer's
// textures itself. No texture sits in both maps: Sized returns the full-size one without storing
// it.
TextureAtlas::~TextureAtlas() {
    for (auto* map : {&slots_, &sized_}) {
        for (auto& [name, slot] : *map) {
            if (slot.tex.texture) SDL_DestroyTexture(slot.tex.texture);
        }
    }
    for (auto& [key, slot] : surfaces_) SDL_FreeSurface(slot.surface);
}

// The first surface only borrows the pixmap's memory, in rows of width * 4 bytes, so `p` must live
// until the conversion has copied it. The caller frees the result.
SDL_Surface* TextureAtlas::ToArgb(const Pixmap& p) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.data()), p.width(),
                                           p.height(), 32, p.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // The surfaces we draw into are ARGB8888: same-format blits skip a conversion per pixel.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return argb;
}

SDL_Texture* TextureAtlas::Upload(SDL_Renderer* renderer, const Pixmap& p) {
    SDL_Surface* argb = ToArgb(p);
    if (!argb) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, argb);
    SDL_FreeSurface(argb);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

SDL_Texture* TextureAtlas::Sized(const std::string& name, int w, int h) {
    const Texture& full = Get(name);
    if (!full.texture || w <= 0 || h <= 0) return nullptr;
    if (w == full.width && h == full.height) return full.texture;
    // Huge targets would cost more memory than scaling saves.
    if (w > 1024 || h > 1024) return nullptr;
    const SpriteLibrary::Entry* e = SpriteLibrary::Instance().Get(name);
    std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    auto [it, fresh] = sized_.try_emplace(key);
    Slot& slot = it->second;
    if (!fresh && slot.version == e->version) return slot.tex.texture;
    if (slot.tex.texture) SDL_DestroyTexture(slot.tex.texture);
    // Keep the cache bounded: sizes change every frame while something scales up.
    if (sized_.size() > 256) {
        // Only a new key can take the count to 257, so a stale texture destroyed above is not met
        // again here. clear() invalidates `it` and `slot`, hence the second emplace.
        for (auto& [k, s] : sized_) {
            if (s.tex.texture) SDL_DestroyTexture(s.tex.texture);
        }
        sized_.clear();
        auto [again, unused] = sized_.try_emplace(key);
        (void)unused;
        it = again;
    }
    Slot& target = it->second;
    // Stored even when the upload fails: null is then returned until the picture changes, with no
    // retry each frame.
    target.version = e->version;
    target.tex.texture = Upload(renderer_, e->pixmap.Resized(w, h));
    target.tex.width = w;
    target.tex.height = h;
    return target.tex.texture;
}

SDL_Surface* TextureAtlas::SizedSurface(const std::string& name, int w, int h) {
    const Texture& full = Get(name);
    if (!full.texture || w <= 0 || h <= 0 || w > 1024 || h > 1024) return nullptr;
    const SpriteLibrary::Entry* e = SpriteLibrary::Instance().Get(name);
    std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    auto it = surfaces_.find(key);
    if (it != surfaces_.end() && it->second.version == e->version) return it->second.surface;
    if (it != surfaces_.end()) {
        SDL_FreeSurface(it->second.surface);
        surfaces_.erase(it);
    }
    // Bounded like the sized textures.
    if (surfaces_.size() >= 256) {
        for (auto& [k, slot] : surfaces_) SDL_FreeSurface(slot.surface);
        surfaces_.clear();
    }
    bool same = w == e->pixmap.width() && h == e->pixmap.height();
    SDL_Surface* s = same ? ToArgb(e->pixmap) : ToArgb(e->pixmap.Resized(w, h));
    if (!s) return nullptr;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    // Run-length encoding lets SDL skip runs of transparent pixels when it blits.
    SDL_SetSurfaceRLE(s, 1);
    surfaces_[key] = {s, e->version};
    return s;
}

const TextureAtlas::Texture& TextureAtlas::Get(const std::string& name) {
    auto [it, fresh] = slots_.try_emplace(name);
    Slot& slot = it->second;
    const SpriteLibrary::Entry* e = SpriteLibrary::Instance().Get(name);
    if (!e) {
        if (fresh) Log::Warning("sprites: no picture named \"" + name + "\"");
        return slot.tex;
    }
    if (!fresh && slot.version == e->version) return slot.tex;
    if (slot.tex.texture) SDL_DestroyTexture(slot.tex.texture);
    slot.tex = {};
    // Recorded before the steps that can fail, so an empty or failed picture keeps its null
    // texture until the version changes.
    slot.version = e->version;
    const Pixmap& p = e->pixmap;
    if (p.width() <= 0 || p.height() <= 0) return slot.tex;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.data()), p.width(),
                                           p.height(), 32, p.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return slot.tex;
    slot.tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!slot.tex.texture) {
        Log::Error("sprites: cannot make a texture for \"" + name + "\": " + SDL_GetError());
        return slot.tex;
    }
    SDL_SetTextureBlendMode(slot.tex.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot.tex.texture, SDL_ScaleModeLinear);
    slot.tex.width = p.width();
    slot.tex.height = p.height();
    slot.tex.border = e->border;
    return slot.tex;
}

}  // namespace engine
