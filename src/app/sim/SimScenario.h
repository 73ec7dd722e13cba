#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pipfold::app {

// A scripted board and its moves for `pipfold sim --scenario`. Reading it needs
// no engine, so a malformed file is refused before any game starts.
struct SimScenario {
    // A malformed scenario: the message names the field.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    struct Move {
        enum class Kind { Drop, Bomb, Hammer, Trash } kind = Kind::Drop;
        std::vector<int> piece;
        int row = 0;
        int col = 0;
        int turns = 0;
    };

    // Seeds the deal: pieces the moves do not name come out the same on every run.
    static constexpr int DEFAULT_SEED = 1;

    std::vector<std::vector<int>> board;  // [row][col]
    int seed = DEFAULT_SEED;
    std::optional<int> topValue;
    std::optional<int> coins;
    // Written to the preference store before the game starts, in the file's order.
    std::vector<std::pair<std::string, std::variant<int, std::string>>> prefs;
    std::vector<Move> moves;

    // The scenario of a JSON text; throws Error naming the first field at fault.
    [[nodiscard]] static SimScenario Parse(const std::string& text);
};

}  // namespace pipfold::app
