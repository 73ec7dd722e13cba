#pragma once

#include <string>
#include <vector>

namespace pipfold::app {

// `pipfold drive SCRIPT [--window] [--scene NAME] [--data-dir DIR] [--config FILE] [--fps N]`:
// plays the real game from a script of taps, drags, keys, waits and checks,
// headless at a fixed frame time unless --window asks for the real window in
// real time. One JSON line per step, then the totals. Exit 0 when every step
// passed, 1 at the first that failed, 2 for a malformed script or an unknown scene.
class DriveCommand {
  public:
    static bool Matches(const std::string& firstArgument);
    static int Run(int argc, char** argv);
};

}  // namespace pipfold::app
