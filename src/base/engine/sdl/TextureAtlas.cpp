/*
 * Turns the sprite library's pictures into SDL textures and surfaces and keeps them for reuse. Get
 * holds one full-size texture per name; the other calls build resized, nine-sliced or tinted
 * copies and keep them in four LRU caches. Each kept item records the version of the picture it
 * was made from and is rebuilt when the library's version has moved on. What is returned stays
 * owned by the atlas, so callers must not free it.
 */
#include "base/engine/sdl/TextureAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>

#include "base/engine/Log.h"
#include "base/engine/ui/SpriteLibrary.h"

namespace engine {

TextureAtlas::TextureAtlas(SDL_Renderer* renderer)
    : renderer_(renderer),
      sized_(kCopyCacheBytes, kCopyCacheEntries),
      surfaces_(kCopyCacheBytes, kCopyCacheEntries),
      resampled_(kCopyCacheBytes, kCopyCacheEntries),
      tinted_(kCopyCacheBytes, kCopyCacheEntries) {}

// Only the full-size textures are raw pointers; the cached copies are held by owning wrappers. The
// renderer must still be alive here, since SDL frees a renderer's textures along with it.
TextureAtlas::~TextureAtlas() {
    for (auto& [name, slot] : slots_) {
        if (slot.tex.texture) SDL_DestroyTexture(slot.tex.texture);
    }
}

size_t TextureAtlas::copyBytes() const {
    return sized_.bytes() + surfaces_.bytes() + resampled_.bytes() + tinted_.bytes();
}

size_t TextureAtlas::copyEntries() const {
    return sized_.size() + surfaces_.size() + resampled_.size() + tinted_.size();
}

size_t TextureAtlas::copyByteLimit() const {
    return sized_.maxBytes() + surfaces_.maxBytes() + resampled_.maxBytes() + tinted_.maxBytes();
}

// Each cache gets the whole amount, so the four together may hold four times `bytes`.
void TextureAtlas::SetCopyByteLimit(size_t bytes) {
    sized_.SetMaxBytes(bytes);
    surfaces_.SetMaxBytes(bytes);
    resampled_.SetMaxBytes(bytes);
    tinted_.SetMaxBytes(bytes);
}

namespace {

size_t PixelBytes(int w, int h) {
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

}  // namespace

// The first surface only borrows the pixmap's memory, and is only read, hence the const_cast. The
// converted one has its own pixels, so it may outlive `p`; the caller frees it. Null when either
// step fails.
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

// The sides are checked before the area, so the product is at most 4096 * 4096 = 16777216, which
// fits even a 32-bit long.
bool TextureAtlas::Fits(int w, int h) {
    return w > 0 && h > 0 && w <= 4096 && h <= 4096 &&
           static_cast<long>(w) * static_cast<long>(h) <= kMaxCopyPixels;
}

// A picture "panel" at 64 by 32 gives "panel@64x32", or "panel@64x32/9" when sliced, so the
// stretched and the sliced copy of one size never share an entry.
std::string TextureAtlas::Key(const std::string& name, int w, int h, bool sliced) {
    return name + "@" + std::to_string(w) + "x" + std::to_string(h) + (sliced ? "/9" : "");
}

Pixmap TextureAtlas::Resample(const Pixmap& p, int border, int w, int h, bool sliced) {
    if (!sliced || border <= 0) {
        return w == p.width() && h == p.height() ? p : p.Resized(w, h);
    }
    // The same cuts as the renderer's nine pieces: corners kept, edges and middle stretched.
    int b = std::min(border, std::min(p.width(), p.height()) / 2);
    // Target corners shrink when the target is too small for them. A 30x30 picture with border 10
    // drawn at 100x12 has b = 10 and db = min(10, 50, 6) = 6: dx is 0, 6, 94, 100 and dy is 0, 6,
    // 6, 12, so the middle row has no height and is skipped below.
    int db = std::min({b, w / 2, h / 2});
    const int sx[] = {0, b, p.width() - b, p.width()};
    const int sy[] = {0, b, p.height() - b, p.height()};
    const int dx[] = {0, db, w - db, w};
    const int dy[] = {0, db, h - db, h};
    Pixmap out(w, h);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            int sw = sx[col + 1] - sx[col];
            int sh = sy[row + 1] - sy[row];
            int dw = dx[col + 1] - dx[col];
            int dh = dy[row + 1] - dy[row];
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            Pixmap piece(sw, sh);
            for (int y = 0; y < sh; ++y) {
                // Copied row by row because a row of the piece is sw pixels long, while one of the
                // source is p.width().
                std::memcpy(piece.data() + static_cast<size_t>(y) * sw * 4,
                            p.data() + (static_cast<size_t>(sy[row] + y) * p.width() + sx[col]) * 4,
                            static_cast<size_t>(sw) * 4);
            }
            if (dw != sw || dh != sh) piece = piece.Resized(dw, dh);
            for (int y = 0; y < dh; ++y) {
                std::memcpy(out.data() + (static_cast<size_t>(dy[row] + y) * w + dx[col]) * 4,
                            piece.data() + static_cast<size_t>(y) * dw * 4,
                            static_cast<size_t>(dw) * 4);
            }
        }
    }
    return out;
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
    // At the picture's own size the full texture itself serves, with no copy made and no size
    // limit applied.
    if (w == full.width && h == full.height) return full.texture;
    // Huge targets would cost more memory than scaling saves.
    if (!Fits(w, h)) return nullptr;
    // Not checked for null: Get has a texture only for a name the library knows.
    const SpriteLibrary::Entry* e = SpriteLibrary::Instance().Get(name);
    std::string key = Key(name, w, h, false);
    // A copy of an older version counts as a miss, and the new one is put under the same key.
    if (TextureCopy* hit = sized_.Find(key); hit && hit->version == e->version) {
        return hit->texture.get();
    }
    OwnedTexture t(Upload(renderer_, e->pixmap.Resized(w, h)));
    if (!t) return nullptr;
    return sized_.Put(key, {std::move(t), e->version}, PixelBytes(w, h)).texture.get();
}

// Unlike Sized, this makes a converted copy even at the picture's own size, since the full-size
// slot holds a texture and not a surface.
SDL_Surface* TextureAtlas::SizedSurface(const std::string& name, int w, int h, bool sliced) {
    const Texture& full = Get(name);
    if (!full.texture || !Fits(w, h)) return nullptr;
    const SpriteLibrary::Entry* e = SpriteLibrary::Instance().Get(name);
    std::string key = Key(name, w, h, sliced);
    if (SurfaceCopy* hit = surfaces_.Find(key); hit && hit->version == e->version) {
        return hit->surface.get();
    }
    OwnedSurface s(ToArgb(Resample(e->pixmap, e->border, w, h, sliced)));
    if (!s) return nullptr;
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    return surfaces_.Put(key, {std::move(s), e->version}, PixelBytes(w, h)).surface.get();
}

SDL_Surface* TextureAtlas::TintedSurface(const std::string& name, int w, int h, SDL_Color tint,
                                         bool sliced) {
    // White leaves every channel as it is, so the untinted copy is shared instead of keeping a
    // second one under a tinted key.
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
        return SizedSurface(name, w, h, sliced);
    }
    const Texture& full = Get(name);
    if (!full.texture || !Fits(w, h)) return nullptr;
    const SpriteLibrary::Entry* e = SpriteLibrary::Instance().Get(name);
    std::string sized = Key(name, w, h, sliced);
    // Exactly enough room: '#', eight hex digits and the terminating zero.
    char code[10];
    std::snprintf(code, sizeof code, "#%02x%02x%02x%02x", tint.r, tint.g, tint.b, tint.a);
    std::string key = sized + code;
    if (SurfaceCopy* hit = tinted_.Find(key); hit && hit->version == e->version) {
        return hit->surface.get();
    }

    // A colour that fades changes every frame: keep the resampled picture so
    // each new shade costs one pass over its pixels, not a resample.
    PixmapCopy* base = resampled_.Find(sized);
    if (!base || base->version != e->version) {
        base = &resampled_.Put(sized, {Resample(e->pixmap, e->border, w, h, sliced), e->version},
                               PixelBytes(w, h));
    }
    // Counts the shades made from this picture at this size; a shade found in tinted_ returns
    // earlier and is not counted. BlitSurface reads the count.
    ++base->tints;
    // Tinted in the converted copy itself: no second copy of the picture on the way.
    OwnedSurface s(ToArgb(base->pixmap));
    if (!s) return nullptr;
    // ARGB8888 words: blue in the low byte, alpha in the high one.
    const unsigned mod[4] = {tint.b, tint.g, tint.r, tint.a};
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch, in bytes, as SDL may pad them beyond w * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                     static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t px = row[x];
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                // Each channel is scaled by mod / 255, with 127 added to round to nearest: 200
                // under a tint of 128 gives (25600 + 127) / 255 = 100. Alpha is scaled the same
                // way.
                out |= ((px >> (8 * c) & 0xFF) * mod[c] + 127) / 255 << (8 * c);
            }
            row[x] = out;
        }
    }
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    return tinted_.Put(key, {std::move(s), e->version}, PixelBytes(w, h)).surface.get();
}

// `tint` is both input and output: what it holds on return is the colour the caller still has to
// apply. It turns white when the colour is already in the pixels, which keeps it from being
// applied twice, and stays unchanged when the untinted surface or null is returned.
SDL_Surface* TextureAtlas::BlitSurface(const std::string& name, int w, int h, SDL_Color& tint,
                                       bool sliced) {
    const SDL_Color white{255, 255, 255, 255};
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
        return SizedSurface(name, w, h, sliced);
    }
    const SpriteLibrary::Entry* e = SpriteLibrary::Instance().Get(name);
    if (!e || !Fits(w, h)) return nullptr;
    std::string sized = Key(name, w, h, sliced);
    PixmapCopy* base = resampled_.Find(sized);
    // A picture tinted this often at one size is probably fading, and each new shade would cost a
    // pass over its pixels and a cache entry. From here on the plain copy is returned and the tint
    // left to the blit.
    if (base && base->version == e->version && base->tints >= kTintsBeforeBlitTinting) {
        return SizedSurface(name, w, h, sliced);
    }
    SDL_Surface* s = TintedSurface(name, w, h, tint, sliced);
    if (s) tint = white;
    return s;
}

const TextureAtlas::Texture& TextureAtlas::Get(const std::string& name) {
    auto [it, fresh] = slots_.try_emplace(name);
    Slot& slot = it->second;
    // The library never drops an entry: the one found last time is still
    // there, and only needs asking again once it waits to be painted anew.
    const SpriteLibrary::Entry* e =
        slot.entry && slot.entry->painted ? slot.entry : SpriteLibrary::Instance().Get(name);
    slot.entry = e;
    if (!e) {
        // The slot stays behind for an unknown name, so the warning comes once and not on every
        // draw.
        if (fresh) Log::Warning("sprites: no picture named \"" + name + "\"");
        return slot.tex;
    }
    if (!fresh && slot.version == e->version) return slot.tex;
    // A repainted picture gets a new texture, so a texture pointer kept from an earlier call is no
    // longer valid after this.
    if (slot.tex.texture) SDL_DestroyTexture(slot.tex.texture);
    slot.tex = {};
    // Recorded before the upload is tried: a picture that is empty or fails to upload is not tried
    // again until its version changes.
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
    slot.tex.round = e->round;
    slot.tex.solid = Solid(name) != nullptr;
    slot.tex.version = e->version;
    slot.tex.nameHash = std::hash<std::string>{}(name);
    return slot.tex;
}

// Gives the one colour a picture consists of, or null when it is unknown, empty or mixed. The
// verdict is kept per version, a negative one too, so the pixels are scanned once for each
// repaint.
const SDL_Color* TextureAtlas::Solid(const std::string& name) {
    const SpriteLibrary::Entry* e = SpriteLibrary::Instance().Get(name);
    if (!e) return nullptr;
    auto [it, fresh] = solid_.try_emplace(name);
    SolidSlot& slot = it->second;
    if (fresh || slot.version != e->version) {
        slot.version = e->version;
        const Pixmap& p = e->pixmap;
        size_t n = static_cast<size_t>(p.width()) * static_cast<size_t>(p.height());
        const std::uint8_t* px = p.data();
        slot.solid = n > 0;
        for (size_t i = 1; slot.solid && i < n; ++i) {
            // All four bytes must match the first pixel, so fully transparent pixels with
            // different colour bytes still count as mixed. A single pixel skips the loop and is
            // solid.
            slot.solid = std::memcmp(px, px + i * 4, 4) == 0;
        }
        if (slot.solid) slot.color = {px[0], px[1], px[2], px[3]};
    }
    return slot.solid ? &slot.color : nullptr;
}

}  // namespace engine
