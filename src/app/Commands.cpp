#include "app/Commands.h"

namespace pipfold::app {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        // Each tool adds its entry here: {matches, run}.
    };
    return commands;
}

}  // namespace pipfold::app
