/*
 * Turns board events into JSON lines appended to the caller's string, or into counts for one game
 * at a time. The constructor fills the first slot of board events with callbacks, and the mode
 * decides whether they write a line at once or only raise a counter. Counts can also come from
 * rule events handed in directly, so both ways of playing fill the same tally. Writing a game's
 * line adds its score to a running total that the summary averages, so the summary comes last. The
 * slots are shared by the whole process: a second writer takes them from the first.
 */
#include "app/sim/SimEventWriter.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimWorld.h"
#include "board/GridTile.h"
#include "board/progress/ScoreHandler.h"
#include "core/BoardEvents.h"
#include "play/GameManager.h"
#include "rules/Event.h"

namespace pipfold::app {

namespace {

using Json = nlohmann::ordered_json;

Json CellJson(const GridTile* t) {
    return Json::array({t->rowIndex, t->tileIndex});
}

Json CellsJson(const std::vector<GridTile*>& tiles) {
    Json cells = Json::array();
    for (GridTile* t : tiles) cells.push_back(CellJson(t));
    return cells;
}

// A missing tile prints as 0, just like an empty one, so the row keeps five numbers, such as "0 3
// 0 0 1". This is the space-separated form that a scenario's board strings use.
std::string BoardRow(int r) {
    std::string s;
    for (int c = 0; c < 5; ++c) {
        if (c) s += ' ';
        GridTile* t = SimWorld::TileAt(r, c);
        s += std::to_string(t ? t->tileValue : 0);
    }
    return s;
}

}  // namespace

// The simulator hears the board first, before any component of the game.
void SimEventWriter::StopListening() {
    BoardEvents::Drop.first() = {};
    BoardEvents::Refused.first() = {};
    BoardEvents::Merge.first() = {};
    BoardEvents::BombAward.first() = {};
    BoardEvents::RowCleared.first() = {};
    BoardEvents::Hammer.first() = {};
    BoardEvents::Trash.first() = {};
    BoardEvents::GameOver.first() = {};
}

SimEventWriter::SimEventWriter(std::string& out, Mode mode) : out_(out) {
    // Tally mode fills only four of the eight slots. Clearing them first keeps the other four from
    // holding callbacks of an earlier writer.
    StopListening();
    if (mode == Mode::Tally) {
        // The callback holds this writer's address, which is why the class cannot be copied and
        // its destructor empties the slots. One drop counts once, however many dice it lays down.
        BoardEvents::Drop.first() = [this](const std::vector<GridTile*>&) { ++tally_.drops; };
        BoardEvents::Merge.first() = [this](GridTile*, const std::vector<GridTile*>&, int, int) {
            ++tally_.merges;
        };
        BoardEvents::BombAward.first() = [this](int) { ++tally_.bombs; };
        BoardEvents::GameOver.first() = [this](int score, int) {
            tally_.over = true;
            tally_.score = score;
        };
        return;
    }
    // Each callback below keeps its own copy of this lambda, since the local one ends with the
    // constructor.
    auto emit = [this](const Json& j) { out_ += j.dump() + "\n"; };
    BoardEvents::Drop.first() = [emit](const std::vector<GridTile*>& tiles) {
        emit(Json{{"event", "drop"}, {"tiles", CellsJson(tiles)}});
    };
    BoardEvents::Refused.first() = [emit] { emit(Json{{"event", "refused"}}); };
    BoardEvents::Merge.first() = [emit](GridTile* root, const std::vector<GridTile*>& tiles,
                                        int value, int result) {
        Json j{{"event", "merge"}, {"root", CellJson(root)}, {"tiles", CellsJson(tiles)}};
        j["value"] = value;
        j["result"] = result;
        emit(j);
    };
    BoardEvents::BombAward.first() = [emit](int count) {
        emit(Json{{"event", "bomb_award"}, {"count", count}});
    };
    BoardEvents::RowCleared.first() = [emit](int row, int gained) {
        emit(Json{{"event", "row_cleared"}, {"row", row}, {"gained", gained}});
    };
    BoardEvents::Hammer.first() = [emit](GridTile* t) {
        emit(Json{{"event", "hammer"}, {"tile", CellJson(t)}});
    };
    BoardEvents::Trash.first() = [emit] { emit(Json{{"event", "trash"}}); };
    BoardEvents::GameOver.first() = [this, emit](int score, int reward) {
        // The flag is kept in this mode too, because a replay polls over() to know when to stop.
        tally_.over = true;
        tally_.score = score;
        emit(Json{{"event", "gameover"}, {"score", score}, {"reward", reward}});
    };
}

SimEventWriter::~SimEventWriter() {
    StopListening();
}

void SimEventWriter::Count(const rules::Event& event) {
    using K = rules::Event::Kind;
    switch (event.kind) {
        case K::placed:
            ++tally_.drops;
            break;
        case K::merged:
            ++tally_.merges;
            break;
        case K::bombEarned:
            ++tally_.bombs;
            break;
        case K::gameOver:
            tally_.over = true;
            tally_.score = event.value;
            break;
        default:
            break;
    }
}

void SimEventWriter::WriteGame(int game, std::optional<long> frames) {
    // The total grows here, so call this once per finished game. The tally itself stays as it is
    // until StartGame clears it.
    totalScore_ += tally_.score;
    Json line;
    line["game"] = game;
    line["score"] = tally_.score;
    line["merges"] = tally_.merges;
    line["drops"] = tally_.drops;
    line["bombs"] = tally_.bombs;
    if (frames) line["frames"] = *frames;
    out_ += line.dump() + "\n";
}

void SimEventWriter::WriteSummary(int games, double seconds) {
    Json summary;
    summary["games"] = games;
    // The cast keeps the fraction: a total of 10 over 4 games gives 2.5, not 2. With no games the
    // mean is written as 0.
    summary["mean_score"] = games > 0 ? static_cast<double>(totalScore_) / games : 0.0;
    summary["games_per_second"] = seconds > 0 ? games / seconds : 0.0;
    out_ += summary.dump() + "\n";
}

void SimEventWriter::WriteFinalState() {
    // Used without a null check, so the scene must still be loaded when the final state is
    // written.
    ScoreHandler* sh = SimWorld::Score();
    Json fin;
    fin["board"] = Json::array();
    for (int r = 0; r < 5; ++r) fin["board"].push_back(BoardRow(r));
    fin["score"] = sh->score;
    fin["merges"] = sh->secondaryScore;
    fin["coins"] = sh->specialPoints;
    fin["bombs"] = SimWorld::Game()->skillCount;
    fin["highScore"] = sh->highScore;
    out_ += fin.dump() + "\n";
}

void SimEventWriter::WriteStoreOpened() {
    ScoreHandler* sh = SimWorld::Score();
    Json j{{"event", "store_opened"}};
    if (sh) j["coins"] = sh->specialPoints;
    out_ += j.dump() + "\n";
}

void SimEventWriter::WriteError(const std::string& message) {
    out_ += Json{{"error", message}}.dump() + "\n";
}

}  // namespace pipfold::app
