#pragma once

#include <string>

namespace pipfold::app {

// The command line of the game itself:
// `pipfold [--game] [--verbose] [--config FILE]`, `pipfold --help`, `pipfold --version`.
struct GameOptions {
    // Every log line on the console, not only what the player should know.
    bool verbose = false;
    bool help = false;
    bool version = false;
    std::string configPath;  // --config: the configuration instead of the shipped one
    std::string error;       // set when an argument is not understood

    [[nodiscard]] static GameOptions Parse(int argc, char** argv);
    // What --help prints (and an unknown option after its error).
    [[nodiscard]] static std::string Usage();
};

}  // namespace pipfold::app
