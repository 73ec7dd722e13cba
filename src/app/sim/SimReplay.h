#pragma once

#include <string>

#include "app/sim/SimScenario.h"

namespace pipfold::app {

// `pipfold sim --scenario`: sets up the scripted board, makes its moves through
// the pointer and writes one JSON line per game event and a last line with the
// final state.
class SimReplay {
  public:
    // Returns the exit status; a game that stops answering is reported in `err`.
    static int Play(const SimScenario& scenario, std::string& out, std::string& err);
};

}  // namespace pipfold::app
