#pragma once

#include <SDL.h>

#include <memory>

namespace engine {

// SDL surfaces and textures owned like any other value: the cache that drops
// one frees it.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;
using OwnedTexture = std::unique_ptr<SDL_Texture, TextureFree>;

}  // namespace engine
