#pragma once

#include <string>

namespace pipfold::app {

// The command line of the game itself: `pipfold [--game] [--verbose]`.
struct GameOptions {
    // Every log line on the console, not only what the player should know.
    bool verbose = false;
    std::string error;  // set when an argument is not understood

    [[nodiscard]] static GameOptions Parse(int argc, char** argv);
};

}  // namespace pipfold::app
