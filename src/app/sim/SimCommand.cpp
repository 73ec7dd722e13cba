/*
 * Reads the arguments of the simulator command and starts one of three runs: a scenario replay,
 * seeded games through the scene, or seeded games on the rules alone. The options are parsed first
 * and their combinations checked afterwards, so their order does not matter. Bad input returns 2
 * with a message in err, and a standard exception that escapes a run returns 1.
 */
#include "app/sim/SimCommand.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/sim/SimBot.h"
#include "app/sim/SimReplay.h"
#include "app/sim/SimScenario.h"

namespace pipfold::app {

bool SimCommand::Matches(const std::string& firstArgument) {
    return firstArgument == "sim";
}

int SimCommand::Run(int argc, char** argv) {
    // Skips the program name and the command word; the min keeps the start within argv when argc
    // is below 2.
    std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
    std::string out;
    std::string err;
    int status = Run(args, out, err);
    std::cout << out << std::flush;
    std::cerr << err << std::flush;
    return status;
}

int SimCommand::Run(const std::vector<std::string>& args, std::string& out, std::string& err) {
    const char* usage =
        "usage: pipfold sim --games N --seed S [--rules-only]\n"
        "       pipfold sim --scenario FILE\n";
    std::optional<long long> games;
    std::optional<long long> seed;
    std::optional<std::string> scenario;
    bool rulesOnly = false;
    // Accepts decimal text only when strtoll consumes all of it: "12" passes, "12x" and an empty
    // text do not. strtoll clamps values that are too large, and for --games the range check below
    // then refuses them.
    auto number = [&](const std::string& name,
                      const std::string& text) -> std::optional<long long> {
        char* end = nullptr;
        long long v = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0') {
            err += "sim: " + name + ": \"" + text + "\" is not an integer\n";
            return std::nullopt;
        }
        return v;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Checked here for the three options that take a value, so args[++i] below stays in range.
        if ((a == "--games" || a == "--seed" || a == "--scenario") && i + 1 >= args.size()) {
            err += "sim: " + a + " needs a value\n" + usage;
            return 2;
        }
        if (a == "--games") {
            games = number("--games", args[++i]);
            if (!games) return 2;
        } else if (a == "--seed") {
            seed = number("--seed", args[++i]);
            if (!seed) return 2;
        } else if (a == "--scenario") {
            scenario = args[++i];
        } else if (a == "--rules-only") {
            rulesOnly = true;
        } else {
            err += "sim: unknown argument \"" + a + "\"\n" + usage;
            return 2;
        }
    }
    try {
        if (scenario) {
            if (games || seed) {
                err += std::string("sim: --scenario does not take --games or --seed\n") + usage;
                return 2;
            }
            if (rulesOnly) {
                err += std::string("sim: a scenario plays through the scene, not --rules-only\n") +
                       usage;
                return 2;
            }
            std::ifstream in(*scenario, std::ios::binary);
            if (!in) {
                err += "sim: cannot read " + *scenario + "\n";
                return 2;
            }
            std::stringstream text;
            text << in.rdbuf();
            SimScenario sc;
            // Caught here so that a malformed scenario counts as bad input with 2; an exception
            // while playing reaches the outer catch and gives 1.
            try {
                sc = SimScenario::Parse(text.str());
            } catch (const SimScenario::Error& e) {
                err += std::string("sim: ") + e.what() + "\n";
                return 2;
            }
            return SimReplay::Play(sc, out, err);
        }
        if (!games || !seed) {
            err += usage;
            return 2;
        }
        // The range lets the count fit an int below; 0 is accepted and plays no game.
        if (*games < 0 || *games > 1000000) {
            err += "sim: --games: expected 0..1000000\n";
            return 2;
        }
        if (rulesOnly) {
            return SimBot::PlayRulesGames(static_cast<int>(*games), static_cast<int>(*seed), out);
        }
        return SimBot::PlayGames(static_cast<int>(*games), static_cast<int>(*seed), out);
    } catch (const std::exception& e) {
        err += std::string("sim: ") + e.what() + "\n";
        return 1;
    }
}

}  // namespace pipfold::app
