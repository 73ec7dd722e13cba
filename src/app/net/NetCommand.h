#pragma once

#include <string>
#include <vector>

namespace pipfold::app {

// `pipfold net REQUEST [name=value …] [-- key=value …] [--get|--post] [--config FILE]`:
// sends one request of the game-server or payment-center catalogue by its class
// name, with the constructor's arguments by name and extra parameters after
// "--", through the configured server and the real transport; prints the parsed
// answer as JSON. Exit 0 when answered, 2 for an unknown request or a bad
// argument, 3 when the request was dropped or never answered.
class NetCommand {
  public:
    static bool Matches(const std::string& firstArgument);
    static int Run(int argc, char** argv);
    // The same with the arguments after "net"; the answer goes to `out`, messages to `err`.
    static int Run(const std::vector<std::string>& args, std::string& out, std::string& err);
};

}  // namespace pipfold::app
