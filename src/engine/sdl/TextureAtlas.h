#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

// Textures of the SpriteLibrary's pictures for one renderer, made the first
// time a sprite is drawn and remade when game code replaces the picture.
class TextureAtlas {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int border = 0;
    };

    explicit TextureAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // A texture with null `texture` for an unknown name (logged once).
    const Texture& Get(const std::string& name);

  private:
    struct Slot {
        Texture tex;
        std::uint64_t version = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Slot> slots_;
};

}  // namespace engine
