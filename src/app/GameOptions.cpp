/*
 * Reads the game's arguments from left to right and stops at the first one it doesn't know,
 * leaving a message in `error`.
 */
#include "app/GameOptions.h"

namespace pipfold::app {

GameOptions GameOptions::Parse(int argc, char** argv) {
    GameOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--game" && i == 1) {
            // Accepted only as the first argument; later on it is an unknown option.
            continue;
        } else {
            o.error = "unknown option \"" + a +
                      "\"; start the game with pipfold [--verbose], the tools with pipfold sim, "
                      "drive, net or --screenshot";
            break;
        }
    }
    return o;
}

}  // namespace pipfold::app
