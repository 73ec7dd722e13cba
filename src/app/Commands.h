#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pipfold::app {

// A command of the pipfold binary, chosen by its first argument.
struct Command {
    std::function<bool(const std::string& firstArgument)> matches;
    std::function<int(int argc, char** argv)> run;
};

// Every command but the game itself, in the order they are tried.
const std::vector<Command>& Commands();

// Starts the game (the default when no command is given).
int RunGame(int argc, char** argv);

}  // namespace pipfold::app
