/*
 * Runs one scripted game from start to finish in a headless world. It seeds the deal and stores
 * the preferences, loads the scene, starts a game from the menu, and then overwrites coins, board
 * and top value. Each move waits until the game is ready, and the event writer reports what
 * happens along the way. The replay ends early on a game over, or with status 1 when the game does
 * not become ready for a move.
 */
#include "app/sim/SimReplay.h"

#include <algorithm>
#include <cstdint>
#include <variant>

#include "app/sim/SeededRun.h"
#include "app/sim/SimEventWriter.h"
#include "app/sim/SimWorld.h"
#include "base/engine/GameObject.h"
#include "base/engine/PlayerPrefs.h"
#include "board/DicePointHandler.h"
#include "board/progress/ScoreHandler.h"
#include "play/DiceCompoundSpawner.h"
#include "ui/screens/AccountGameOver.h"

namespace pipfold::app {

int SimReplay::Play(const SimScenario& sc, std::string& out, std::string& err) {
    using Move = SimScenario::Move;
    // Declared before the writer, so it is destroyed after it. It also has to exist before the
    // preferences are set, and those must be in place before Load.
    SimWorld world;
    SeededRun::Seed(static_cast<std::uint32_t>(sc.seed));
    for (const auto& [key, value] : sc.prefs) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            engine::PlayerPrefs::SetString(key, *text);
        } else {
            engine::PlayerPrefs::SetInt(key, std::get<int>(value));
        }
    }
    SimEventWriter writer(out, SimEventWriter::Mode::EachEvent);
    world.Load();
    world.StartGameFromMenu();
    if (sc.coins) {
        ScoreHandler* sh = SimWorld::Score();
        // Zeroed first so that the balance the game started with does not add to the scripted
        // amount.
        sh->specialPoints = 0;
        sh->increaseSpecialPoints(*sc.coins);
    }
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (sc.board[r][c] > 0) SimWorld::PlaceDie(r, c, sc.board[r][c]);
        }
    }
    if (sc.topValue) {
        DicePointHandler* h = DicePointHandler::instance;
        // The scenario allows 1 to 7, but the handler's own limits win: with a minimum of 3, a
        // scripted 1 becomes 3.
        h->DiceScore = std::clamp(*sc.topValue, h->minumDiceScore, h->MaximumDiceScore);
    }
    world.Step();
    // A tool pressed with too few coins opens the store, as the rules say: the
    // replay tells so, closes it and goes on with the next move.
    auto settle = [&] {
        while (true) {
            const bool ready = world.StepUntil(
                [&] { return writer.over() || SimWorld::StoreOpen() || SimWorld::ReadyForMove(); },
                3000);
            // True means ready for a move or game over, so callers must check over() as well.
            // False means 3000 frames passed without either.
            if (!ready || writer.over() || !SimWorld::StoreOpen()) return ready;
            writer.WriteStoreOpened();
            world.CloseStore();
            if (SimWorld::StoreOpen()) return false;
        }
    };
    for (size_t i = 0; i < sc.moves.size() && !writer.over(); ++i) {
        const Move& m = sc.moves[i];
        if (!settle()) {
            err += "sim: the game did not get ready for moves[" + std::to_string(i) + "]\n";
            return 1;
        }
        // The loop condition ran before settle(), and the game may have ended while it was
        // waiting.
        if (writer.over()) break;
        switch (m.kind) {
            case Move::Kind::Drop:
                // Without a named piece, the one the game dealt is dropped.
                if (!m.piece.empty()) {
                    DiceCompoundSpawner::instance->SpawnDicesWithValues(m.piece);
                    world.Step();
                }
                world.TurnPiece(m.turns);
                world.DropPieceAt(m.row, m.col);
                break;
            case Move::Kind::Bomb:
                world.BombRow(m.row);
                break;
            case Move::Kind::Hammer:
                world.HammerTile(m.row, m.col);
                break;
            case Move::Kind::Trash:
                world.Trash();
                break;
        }
    }
    settle();
    // Lets a game over that the last move caused finish its bookkeeping.
    if (!writer.over() && AccountGameOver::instance &&
        AccountGameOver::instance->gameObject()->activeSelf()) {
        world.StepUntil([&] { return writer.over(); }, 600);
    }
    writer.WriteFinalState();
    return 0;
}

}  // namespace pipfold::app
