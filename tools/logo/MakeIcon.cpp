// pipfold-make-icon FILE.png SIZE: the desktop icon, the game's own four-pip
// die scaled to SIZE pixels on a clear background. The build runs it for the package.
#include <cstdio>
#include <cstdlib>

#include "core/GameSprites.h"
#include "engine/ui/Pixmap.h"
#include "engine/ui/PngEncoder.h"
#include "engine/ui/SpriteLibrary.h"

int main(int argc, char** argv) {
    int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (size <= 0) {
        std::fprintf(stderr, "usage: pipfold-make-icon FILE.png SIZE\n");
        return 2;
    }
    pipfold::GameSprites::Register();
    const engine::Pixmap& die = engine::SpriteLibrary::Instance().Get("dice4")->pixmap;
    engine::Pixmap icon(size, size);
    std::uint8_t* out = icon.data();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Nearest pixel of the die, stretched to the square.
            engine::Color c = die.At(x * die.width() / size, y * die.height() / size);
            std::uint8_t* p = out + (static_cast<size_t>(y) * size + x) * 4;
            p[0] = static_cast<std::uint8_t>(c.r * 255);
            p[1] = static_cast<std::uint8_t>(c.g * 255);
            p[2] = static_cast<std::uint8_t>(c.b * 255);
            p[3] = static_cast<std::uint8_t>(c.a * 255);
        }
    }
    if (!engine::PngEncoder::Write(icon, argv[1])) {
        std::fprintf(stderr, "pipfold-make-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
