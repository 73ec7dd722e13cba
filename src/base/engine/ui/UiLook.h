#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/engine/Color.h"

namespace engine {

// How the player asked the interface to be drawn: texts larger by a factor,
// and a theme given as colour swaps. Colours are matched on their RGB bytes
// and keep their own alpha. With the factor 1 and no swaps everything is
// drawn exactly as its components say.
class UiLook {
  public:
    using Swaps = std::vector<std::pair<Color, Color>>;

    [[nodiscard]] static float TextScale();
    // Clamped to 0.5 … 3.
    static void SetTextScale(float scale);

    // `surfaces` recolour images, sprites and the camera's background;
    // `texts` recolour texts.
    // `world` recolours the world's sprites before `surfaces` is tried.
    static void SetSwaps(Swaps surfaces, Swaps texts, Swaps world = {});
    [[nodiscard]] static Color Surface(Color c);
    [[nodiscard]] static Color WorldSurface(Color c);
    [[nodiscard]] static Color TextColor(Color c);
    // One-colour pictures (icons) drawn untinted are drawn in `ink` instead,
    // as the theme's texts are; empty: as given.
    static void SetIconInk(std::vector<std::string> sprites, Color ink);
    // The colour an image of `sprite` tinted `tint` is drawn in: `drawn`, or
    // the ink (with the alpha and state of `drawn`) for an untinted icon.
    [[nodiscard]] static Color Icon(const std::string& sprite, Color tint, Color drawn);

    // The ISO 639 code of the language the texts are in ("ja", "zh", …): the
    // characters several languages share are drawn in the shapes of this one.
    [[nodiscard]] static const std::string& TextLanguage();
    static void SetTextLanguage(std::string code);

    // Rises at every change, for caches that keep what the look decided.
    [[nodiscard]] static std::uint64_t Generation();
};

}  // namespace engine
