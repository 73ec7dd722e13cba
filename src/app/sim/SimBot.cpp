/*
 * Plays whole games without a person, either through the loaded scene or on the rules alone, and
 * writes the results to a string. Both loops ask the same Choose for a decision, which ranks
 * placements by touching equal dice and breaks ties with the bot's own generator. Move carries a
 * choice into the scene by turning and dropping the piece, while the rules loop hands the chosen
 * cells to the game directly. An event writer tells both loops when a game is over.
 */
#include "app/sim/SimBot.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/sim/SeededRun.h"
#include "app/sim/SimEventWriter.h"
#include "app/sim/SimWorld.h"
#include "base/engine/RandomStream.h"
#include "board/GridTile.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/GameManager.h"
#include "rules/Game.h"
#include "ui/screens/AccountGameOver.h"

namespace pipfold::app {

namespace {

// A placement of the waiting piece: where the first die goes, with how many turns.
struct Placement {
    int row, col, turns, gain;
};

// Counts the side neighbours of a cell that show the value, from 0 to 4. Contains is tested before
// At, so cells on the rim do not read outside the board.
int Matches(const rules::Board& board, int row, int col, int value) {
    int n = 0;
    const int dr[] = {0, 0, -1, 1};
    const int dc[] = {-1, 1, 0, 0};
    for (int k = 0; k < 4; ++k) {
        const rules::Cell c{row + dr[k], col + dc[k]};
        if (rules::Board::Contains(c) && board.At(c) == value) ++n;
    }
    return n;
}

bool Free(const rules::Board& board, int row, int col) {
    return rules::Board::Contains({row, col}) && board.IsEmpty({row, col});
}

// Lists the placements row by row; a pair is tried in two orientations, with the second die right
// of the first or above it. Each gain is read from the board before the drop, so two equal dice in
// the pair do not count each other.
std::vector<Placement> Placements(const rules::Board& board, const std::vector<int>& values) {
    std::vector<Placement> out;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (!Free(board, r, c)) continue;
            if (values.size() == 1) {
                out.push_back({r, c, 0, Matches(board, r, c, values[0])});
                continue;
            }
            // Flat: the second die to the right. One turn: the first die below the second.
            if (Free(board, r, c + 1)) {
                out.push_back(
                    {r, c, 0,
                     Matches(board, r, c, values[0]) + Matches(board, r, c + 1, values[1])});
            }
            if (Free(board, r - 1, c)) {
                out.push_back(
                    {r, c, 1,
                     Matches(board, r, c, values[0]) + Matches(board, r - 1, c, values[1])});
            }
        }
    }
    return out;
}

// The deal's stream, as the scene deals from it.
class StreamSource : public rules::RandomSource {
  public:
    explicit StreamSource(std::uint32_t seed) : stream_(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        return stream_.Range(minInclusive, maxExclusive);
    }

  private:
    engine::RandomStream stream_;
};

// The board as the scene's tiles hold it.
rules::Board SceneBoard() {
    rules::Board board;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (GridTile* t = SimWorld::TileAt(r, c)) board.Set({r, c}, t->tileValue);
        }
    }
    return board;
}

}  // namespace

// Has to agree with Placements: one turn puts the second die at row - 1, so a choice at row 3,
// column 2 gives (3,2) and (2,2).
std::vector<rules::Cell> SimBot::Choice::Cells(size_t dice) const {
    std::vector<rules::Cell> cells{{row, col}};
    if (dice > 1)
        cells.push_back(turns == 0 ? rules::Cell{row, col + 1} : rules::Cell{row - 1, col});
    return cells;
}

SimBot::Choice SimBot::Choose(const rules::Board& board, const std::vector<int>& piece,
                              bool bombReady) {
    Choice choice;
    // The bomb goes before any placement, even when the piece would still fit. The strict
    // comparison below keeps the lower index on a tie: rows holding 3, 5, 4, 5 and 3 dice leave
    // five cells empty and pick row 1.
    if (bombReady && board.EmptyCount() <= 5) {
        int bestRow = 0, bestCount = -1;
        for (int r = 0; r < 5; ++r) {
            int n = 0;
            for (int c = 0; c < 5; ++c) n += !Free(board, r, c);
            if (n > bestCount) bestCount = n, bestRow = r;
        }
        choice.kind = Choice::Kind::Bomb;
        choice.row = bestRow;
        return choice;
    }
    std::vector<Placement> options = Placements(board, piece);
    // No pair fits: wait for the game to deal again or end.
    if (options.empty()) return choice;
    int best = 0;
    for (const auto& p : options) best = std::max(best, p.gain);
    std::vector<Placement> top;
    for (const auto& p : options) {
        if (p.gain == best) top.push_back(p);
    }
    // The generator's own numbers, not a library's distribution: the same
    // seed picks the same placements with every standard library.
    Placement pick = top[random_() % top.size()];
    choice.kind = Choice::Kind::Drop;
    choice.row = pick.row;
    choice.col = pick.col;
    choice.turns = pick.turns;
    return choice;
}

void SimBot::Move(SimWorld& world) {
    GameManager* gm = SimWorld::Game();
    std::vector<int> piece;
    for (const auto& d : SimWorld::Piece()->dices) piece.push_back(d->diceValue);
    const Choice choice = Choose(SceneBoard(), piece, gm->skillCount > 0 && gm->canDragSkill);
    switch (choice.kind) {
        case Choice::Kind::Bomb:
            world.BombRow(choice.row);
            return;
        case Choice::Kind::Wait:
            world.Step();
            return;
        case Choice::Kind::Drop:
            // The piece may already be turned, so only the difference is applied, and adding 4
            // keeps it from going negative. Wanting 0 with the piece at 1 gives (0 - 1 + 4) % 4 =
            // 3 more turns.
            world.TurnPiece((choice.turns - SimWorld::QuarterTurns() + 4) % 4);
            world.DropPieceAt(choice.row, choice.col);
            return;
    }
}

int SimBot::PlayGames(int games, int seed, std::string& out) {
    SimWorld world;
    // Seeded before Load, because the scene deals a die as it opens. The bot gets the seed for a
    // generator of its own, so its tie draws do not shift the deal.
    SeededRun::Seed(static_cast<std::uint32_t>(seed));
    SimBot bot(static_cast<std::uint32_t>(seed));
    SimEventWriter writer(out, SimEventWriter::Mode::Tally);
    world.Load();
    auto started = std::chrono::steady_clock::now();
    for (int g = 0; g < games; ++g) {
        writer.StartGame();
        // Each game after the first begins at the results panel of the one before, which has to be
        // closed and left before the menu can start another.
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
            // Waits for a movable piece or the end of the game; reaching the limit ends the whole
            // run with status 1 and no summary.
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

int SimBot::PlayRulesGames(int games, int seed, std::string& out) {
    // As the scene is made for a simulated game: the network there, so prices rise by 25.
    rules::Game game(rules::GameSettings{});
    // Deal and bot each own a generator made from the same seed, so the bot's draws do not change
    // which pieces come.
    StreamSource deal(static_cast<std::uint32_t>(seed));
    SimBot bot(static_cast<std::uint32_t>(seed));
    SimEventWriter writer(out, SimEventWriter::Mode::Tally);
    auto count = [&writer](const std::vector<rules::Event>& events) {
        for (const rules::Event& e : events) writer.Count(e);
    };
    // The scene deals one die when it opens, before the first game restarts it.
    count(game.Deal(deal, rules::Game::kSingle));
    auto started = std::chrono::steady_clock::now();
    for (int g = 0; g < games; ++g) {
        writer.StartGame();
        count(game.Restart(deal));
        while (!writer.over()) {
            const Choice choice =
                bot.Choose(game.board, game.piece, game.charges > 0 && !game.bombLocked);
            // In the scene a wait lets a frame pass, but here nothing changes between two choices,
            // so waiting would loop forever.
            if (choice.kind == Choice::Kind::Wait) {
                writer.WriteError("no move fits the waiting piece");
                return 1;
            }
            if (choice.kind == Choice::Kind::Bomb) {
                count(game.Bomb(choice.row));
            } else {
                count(game.Play(deal, choice.Cells(game.piece.size())));
            }
            // Without frames a bomb's flight is over by the next move.
            game.BombLanded();
        }
        writer.WriteGame(g, std::nullopt);
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    writer.WriteSummary(games, seconds);
    return 0;
}

}  // namespace pipfold::app
