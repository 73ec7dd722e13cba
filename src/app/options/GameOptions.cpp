/*
 * Turns the game's command line into a GameOptions value and holds the usage text for it. Parse
 * walks the arguments once, left to right, and reports trouble through the error field instead of
 * throwing. What was read before a bad argument stays set, so error has to be looked at too.
 */
#include "app/options/GameOptions.h"

namespace pipfold::app {

GameOptions GameOptions::Parse(int argc, char** argv) {
    GameOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--game" && i == 1) {
            // Accepted only as the first argument; anywhere later it ends in the unknown option
            // error.
            continue;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--config") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                o.error = "--config needs a file";
                break;
            }
            // The value is taken as it stands: --config --help reads --help as the file name.
            o.configPath = argv[++i];
        } else {
            o.error = "unknown option \"" + a + "\"";
            break;
        }
    }
    return o;
}

std::string GameOptions::Usage() {
    return "usage: pipfold [--verbose] [--config FILE]   start the game\n"
           "       pipfold --screenshot FILE [--scene NAME] [--frames N]\n"
           "       pipfold sim | drive | net ...           tools for testing (each prints "
           "its usage)\n"
           "       pipfold --help | --version\n"
           "  --verbose      print every log line on the console, not only the player's\n"
           "  --config FILE  read the configuration from FILE (else $PIPFOLD_CONFIG,\n"
           "                 else the one shipped with the game)\n";
}

}  // namespace pipfold::app
