// `pipfold sim --scenario` files. A scenario is refused with SimScenario::Error
// or read into a 5 x 5 board of values 0 to 7 and moves inside the board.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/sim/SimScenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using pipfold::app::SimScenario;
    SimScenario s;
    try {
        s = SimScenario::Parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const SimScenario::Error&) {
        return 0;
    }
    if (s.board.size() != 5) std::abort();
    for (const auto& row : s.board) {
        if (row.size() != 5) std::abort();
        for (int v : row) {
            if (v < 0 || v > 7) std::abort();
        }
    }
    if (s.topValue && (*s.topValue < 1 || *s.topValue > 7)) std::abort();
    for (const auto& m : s.moves) {
        if (m.row < 0 || m.row > 4 || m.col < 0 || m.col > 4 || m.turns < 0) std::abort();
        if (m.piece.size() > 2) std::abort();
        for (int v : m.piece) {
            if (v < 1 || v > 7) std::abort();
        }
    }
    return 0;
}
