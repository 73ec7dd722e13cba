// pipfold: the game, and the command-line tools built on it.
//   pipfold                      start the game
//   pipfold --screenshot FILE …  render a scene to a PNG and exit
//   pipfold sim …                play games headless (QA and balancing)
//   pipfold drive SCRIPT …       play the game from a script of taps and checks
//   pipfold net REQUEST …        send one server request by hand
#include <cstring>
#include <iostream>
#include <string>

#include "app/Commands.h"
#include "app/options/GameOptions.h"
#include "base/engine/Log.h"

int main(int argc, char** argv) {
    std::string first = argc > 1 ? argv[1] : "";
    for (const auto& command : pipfold::app::Commands()) {
        if (command.matches(first)) return command.run(argc, argv);
    }
    if (!first.empty() && first != "--game" && first.rfind("--", 0) != 0) {
        std::cerr << "pipfold: unknown command \"" << first << "\"\n"
                  << pipfold::app::GameOptions::Usage();
        return 2;
    }
    return pipfold::app::RunGame(argc, argv);
}
