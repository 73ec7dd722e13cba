#include "engine/sdl/TextureAtlas.h"

#include "engine/Log.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {

TextureAtlas::~TextureAtlas() {
    for (auto& [name, slot] : slots_) {
        if (slot.tex.texture) SDL_DestroyTexture(slot.tex.texture);
    }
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
