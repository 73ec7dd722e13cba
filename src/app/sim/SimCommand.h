#pragma once

#include <string>
#include <vector>

namespace pipfold::app {

// `pipfold sim`: plays games headless through the real pointer path.
//   sim --games N --seed S   a bot plays N games; one JSON line per game and a summary
//   sim --scenario FILE      replays the moves of a scripted board; one JSON line per event
class SimCommand {
  public:
    static bool Matches(const std::string& firstArgument);
    static int Run(int argc, char** argv);
    // The same with the arguments after "sim", writing lines to `out` and
    // messages to `err`; returns the exit status.
    static int Run(const std::vector<std::string>& args, std::string& out, std::string& err);
};

}  // namespace pipfold::app
