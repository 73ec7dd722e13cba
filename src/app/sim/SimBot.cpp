#include "app/sim/SimBot.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/sim/SeededRun.h"
#include "app/sim/SimEventWriter.h"
#include "app/sim/SimWorld.h"
#include "board/GridMap.h"
#include "board/GridTile.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/GameManager.h"
#include "ui/screens/AccountGameOver.h"

namespace pipfold::app {

namespace {

// A placement of the waiting piece: where the first die goes, with how many turns.
struct Placement {
    int row, col, turns, gain;
};

int Matches(int row, int col, int value) {
    int n = 0;
    const int dr[] = {0, 0, -1, 1};
    const int dc[] = {-1, 1, 0, 0};
    for (int k = 0; k < 4; ++k) {
        GridTile* t = SimWorld::TileAt(row + dr[k], col + dc[k]);
        if (t && t->tileValue == value) ++n;
    }
    return n;
}

bool Free(int row, int col) {
    GridTile* t = SimWorld::TileAt(row, col);
    return t && t->tileValue == 0;
}

std::vector<Placement> Placements() {
    std::vector<Placement> out;
    DiceCompound* piece = DiceCompound::instance;
    std::vector<int> values;
    for (const auto& d : piece->dices) values.push_back(d->diceValue);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (!Free(r, c)) continue;
            if (values.size() == 1) {
                out.push_back({r, c, 0, Matches(r, c, values[0])});
                continue;
            }
            // Flat: the second die to the right. One turn: the first die below the second.
            if (Free(r, c + 1)) {
                out.push_back({r, c, 0, Matches(r, c, values[0]) + Matches(r, c + 1, values[1])});
            }
            if (Free(r - 1, c)) {
                out.push_back({r, c, 1, Matches(r, c, values[0]) + Matches(r - 1, c, values[1])});
            }
        }
    }
    return out;
}

}  // namespace

void SimBot::Move(SimWorld& world) {
    GameManager* gm = SimWorld::Game();
    int freeTiles = 0;
    for (const auto& t : GridMap::instance->tiles) freeTiles += t->tileValue == 0;
    if (gm->skillCount > 0 && gm->canDragSkill && freeTiles <= 5) {
        int bestRow = 0, bestCount = -1;
        for (int r = 0; r < 5; ++r) {
            int n = 0;
            for (int c = 0; c < 5; ++c) n += !Free(r, c);
            if (n > bestCount) bestCount = n, bestRow = r;
        }
        world.BombRow(bestRow);
        return;
    }
    std::vector<Placement> options = Placements();
    if (options.empty()) {
        // No pair fits: wait for the game to deal again or end.
        world.Step();
        return;
    }
    int best = 0;
    for (const auto& p : options) best = std::max(best, p.gain);
    std::vector<Placement> top;
    for (const auto& p : options) {
        if (p.gain == best) top.push_back(p);
    }
    // The generator's own numbers, not a library's distribution: the same
    // seed picks the same placements with every standard library.
    Placement pick = top[random_() % top.size()];
    world.TurnPiece((pick.turns - SimWorld::QuarterTurns() + 4) % 4);
    world.DropPieceAt(pick.row, pick.col);
}

int SimBot::PlayGames(int games, int seed, std::string& out) {
    SimWorld world;
    SeededRun::Seed(static_cast<std::uint32_t>(seed));
    SimBot bot(static_cast<std::uint32_t>(seed));
    SimEventWriter writer(out, SimEventWriter::Mode::Tally);
    world.Load();
    auto started = std::chrono::steady_clock::now();
    for (int g = 0; g < games; ++g) {
        writer.StartGame();
        if (g > 0) {
            AccountGameOver::instance->CloseAccountGUI();
            // The panel leaves with its closing clip before the menu can be pressed.
            world.StepUntil([] { return !AccountGameOver::instance->gameObject()->activeSelf(); },
                            600);
            world.LeaveResults();
        }
        world.StartGameFromMenu();
        const long startFrame = world.frames();
        while (!writer.over()) {
            if (!world.StepUntil([&] { return writer.over() || SimWorld::ReadyForMove(); }, 3000)) {
                writer.WriteError("the game stopped responding");
                return 1;
            }
            if (writer.over()) break;
            bot.Move(world);
        }
        writer.WriteGame(g, world.frames() - startFrame);
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    writer.WriteSummary(games, seconds);
    return 0;
}

}  // namespace pipfold::app
