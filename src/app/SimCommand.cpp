/*
 * Plays the real game without a window, either many games by a simple bot or one scripted
 * scenario, and reports in JSON lines. Both modes build a SimWorld, hang their listeners on
 * GameEvents, load the scene and press Play, then repeat one cycle: step frames until the game
 * waits for a move, and make that move with taps and drags on the screen. Results come back
 * through the listeners and through the game's singletons, which the helpers read directly.
 * Because of those singletons and the one shared listener, two worlds must not exist at once. Text
 * is collected in strings and printed by the outer Run at the end.
 */
#include "app/SimCommand.h"

#include "app/SimScenario.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "board/GridMap.h"
#include "board/GridRowsContainer.h"
#include "board/GridTile.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/anim/Tween.h"
#include "engine/headless/EngineDriver.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameEvents.h"
#include "flow/GameManager.h"
#include "merge/Merger.h"
#include "pieces/Dice.h"
#include "pieces/DiceCompound.h"
#include "pieces/DiceCompoundSpawner.h"
#include "pieces/DicePointHandler.h"
#include "platform/Reachability.h"
#include "platform/Services.h"
#include "platform/SocialService.h"
#include "progress/ScoreHandler.h"
#include "scenes/GameScene.h"
#include "screens/AccountGameOver.h"
#include "screens/InGameGUI.h"
#include "tools/ExplodeSkill.h"

namespace pipfold::app {

namespace {

using Json = nlohmann::ordered_json;
using engine::Vector3;

using Scenario = SimScenario;
using Move = SimScenario::Move;
using ScenarioError = SimScenario::Error;

// A tile is written as [row, column], both counted from 0.
Json CellJson(const GridTile* t) {
    return Json::array({t->rowIndex, t->tileIndex});
}

// One headless engine with the game scene, a fresh preference store and a
// pointer the driver moves like a player's finger.
class SimWorld {
  public:
    SimWorld() {
        engine::Log::SetEchoToStderr(false);
        // The same lines on every machine: prices must not follow this machine's network.
        platform::Services::SetNetwork(std::make_shared<platform::FixedReachability>(true));
        // Both services are set before the driver exists and taken away only after it is gone, so
        // the engine's whole life runs on these two.
        platform::Services::SetSocial(std::make_shared<platform::SilentSocialService>());
        engine::EngineDriver::Options options;
        options.tempPrefix = "pipfold-sim-";
        driver_ = std::make_unique<engine::EngineDriver>(std::move(options));
        GameScene::Register();
    }
    ~SimWorld() {
        // The listeners capture locals that PlayGames and PlayScenario declare after the world,
        // and those are destroyed before it. Clearing the listeners first keeps an event fired
        // during the engine's teardown from reaching them.
        GameEvents::listener() = {};
        driver_.reset();
        platform::Services::SetNetwork(nullptr);
        platform::Services::SetSocial(nullptr);
    }
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

    // Listeners and preferences must be in place before this call, so that the scene starts with
    // them. The two frames let the new scene run before the first tap.
    void Load() {
        driver_->engine().LoadSceneNow(GameScene::kName);
        Step(2);
    }

    void Step(int frames = 1) { driver_->Step(frames); }
    [[nodiscard]] long frames() const { return driver_->frames(); }

    void Press(Vector3 s) {
        driver_->PressScreen({s.x, s.y});
        // Release has no position of its own: it lets go where the last Press or MoveTo left the
        // pointer.
        pointer_ = s;
    }
    void MoveTo(Vector3 s) {
        driver_->MoveScreen({s.x, s.y});
        pointer_ = s;
    }
    void Release() { driver_->ReleaseScreen({pointer_.x, pointer_.y}); }
    void Tap(Vector3 s) {
        Press(s);
        Release();
    }

    static Vector3 ToScreen(Vector3 world) {
        engine::Vector2 s = engine::EngineDriver::WorldToScreen(world);
        return {s.x, s.y, 0};
    }
    static float PixelsPerUnit() {
        engine::Camera* cam = engine::Camera::main();
        return 1 / cam->UnitsPerPixel();
    }

    // Steps until `done` holds; false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // test after the loop catches one that came true on the last frame.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Presses at `grab`, then steers the pointer until `tracked` sits on
    // `target`, and lets go: how a player aims the lifted piece or bomb.
    void DragOnto(Vector3 grab, const std::function<Vector3()>& tracked, Vector3 target,
                  const std::function<bool()>& settled) {
        Press(grab);
        // A small first step, still within reach, as a finger starts a drag.
        MoveTo(grab + Vector3(0, 10, 0));
        // The pointer works in pixels and the target is in world units, so each correction is the
        // error times pixels per unit. With 100 pixels to a unit, a piece 0.2 units left of its
        // target moves the pointer 20 pixels right.
        Vector3 p = grab;
        const float ppu = PixelsPerUnit();
        // A first guess one lift below the target, then corrections.
        p = p + Vector3((target.x - tracked().x) * ppu, (target.y - tracked().y - 1) * ppu, 0);
        MoveTo(p);
        for (int i = 0; i < 60; ++i) {
            Vector3 at = tracked();
            Vector3 err{target.x - at.x, target.y - at.y, 0};
            // Position alone is not enough: the piece is still rising above the finger at first
            // and could cross the target on its way. `settled` says that the lift is complete.
            // After 60 corrections the pointer lets go wherever the piece is.
            if (std::abs(err.x) < 0.01f && std::abs(err.y) < 0.01f && settled()) break;
            p = p + Vector3(err.x * ppu, err.y * ppu, 0);
            MoveTo(p);
        }
        // One still frame: the bomb's row highlight follows it a frame late.
        MoveTo(p);
        Release();
    }

  private:
    std::unique_ptr<engine::EngineDriver> driver_;
    Vector3 pointer_;
};

GridTile* TileAt(int row, int col) {
    GameManager* gm = GameManager::instance;
    // Null also stands for a game that is not built yet. Matches and Free ask for neighbours past
    // the board's edge and take null as no tile.
    return gm && gm->gridRowsContainer ? gm->gridRowsContainer->TileAt(row, col) : nullptr;
}

// The game waits for the next move: a dealt piece at home, nothing moving.
bool ReadyForMove() {
    // Every check must pass in the same frame. A move made while the piece is dropping, sliding
    // home or being dealt would act on a state that is about to change.
    DiceCompound* piece = DiceCompound::instance;
    GameManager* gm = GameManager::instance;
    if (!piece || !gm || gm->gamePaused) return false;
    if (piece->isDropping || !piece->canDrop) return false;
    if (Vector3::Distance(piece->transform()->position(), piece->HomeWorldPosition()) > 0.01f) {
        return false;
    }
    if (engine::Tween::IsTweening(piece->gameObject())) return false;
    if (piece->dices.empty()) return false;
    // Each die needs a value and must still hang from the piece; a die that has left it belongs to
    // the drop before.
    for (const auto& d : piece->dices) {
        if (!d || d->diceValue == 0 || !d->transform()->IsChildOf(piece->transform())) return false;
    }
    return true;
}

Vector3 ButtonCenter(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    // A path that finds no object gives the point (0, 0), so a tap meant for that button lands
    // there.
    if (!go) return {};
    auto* rt = go->GetComponent<engine::RectTransform>();
    engine::Vector2 c = rt->CanvasRect().center();
    return {c.x, c.y, 0};
}

// Drags the waiting piece so that its first die lands on the tile.
void DropPieceAt(SimWorld& world, int row, int col) {
    DiceCompound* piece = DiceCompound::instance;
    GridTile* tile = TileAt(row, col);
    // A Ref is kept instead of a plain pointer because the lambda below asks on each correction
    // whether the die still exists.
    engine::Ref<Dice> first = piece->dices.front();
    Vector3 grab = SimWorld::ToScreen(first->transform()->position());
    Vector3 target = tile->transform()->position();
    world.DragOnto(
        grab, [first] { return first ? first->transform()->position() : Vector3{}; }, target,
        [piece] {
            // The lift ends at the fixed offset plus the height at which the piece was grabbed
            // above its start. With an offset of 1 and a grab 0.5 above the start, the piece
            // counts as settled at 1.5.
            float goal = piece->dragUpperOffset +
                         (piece->grabStartingMousePosition.y - piece->compoundStartPosition.y);
            return piece->dragOffset >= goal;
        });
}

// Quarter turns the waiting piece has now.
int QuarterTurns() {
    float z = DiceCompound::instance->targetRotation.z;
    // C++ keeps the sign in a remainder, so 4 is added to bring the result into 0..3. A rotation
    // of -90 gives -1, then 3.
    return ((static_cast<int>(std::lround(z / 90)) % 4) + 4) % 4;
}

void TurnPiece(SimWorld& world, int turns) {
    // One tap is one quarter turn, and each must finish before the next tap. The piece is looked
    // up again on each round, and a turn gets at most 120 frames.
    for (int i = 0; i < turns; ++i) {
        DiceCompound* piece = DiceCompound::instance;
        world.Tap(SimWorld::ToScreen(piece->HomeWorldPosition()));
        // The turn starts on the next frame; wait until it has run its course.
        world.Step();
        world.StepUntil(
            [] {
                DiceCompound* p = DiceCompound::instance;
                return p->canDrop &&
                       Vector3::Distance(p->rotationVector, p->targetRotation) < 1e-3f;
            },
            120);
    }
}

void BombRow(SimWorld& world, int row) {
    GameManager* gm = GameManager::instance;
    // A bomb just awarded may not be ready to drag yet. The wait ends early when there is no bomb
    // at all, and after 200 frames in either case.
    world.StepUntil([gm] { return gm->skillCount == 0 || gm->canDragSkill; }, 200);
    ExplodeSkill* skill = ExplodeSkill::instance;
    // Column 2 is the middle of the five: the bomb is aimed at a row, so one tile is enough to
    // stand for it.
    GridTile* tile = TileAt(row, 2);
    if (!skill || !tile) return;
    engine::Ref<ExplodeSkill> s = skill;
    Vector3 grab = SimWorld::ToScreen(skill->transform()->position());
    world.DragOnto(
        grab, [s] { return s ? s->transform()->position() : Vector3{}; },
        tile->transform()->position(),
        [s] {
            float goal = s->dragUpperOffset +
                         (s->grabStartingMousePosition.y - s->skillButtonStartPosition.y);
            return s->dragOffset >= goal;
        });
}

void HammerTile(SimWorld& world, int row, int col) {
    // Two taps: the first picks up the hammer, the second chooses the tile it hits.
    world.Tap(ButtonCenter("HammerButton"));
    world.Tap(SimWorld::ToScreen(TileAt(row, col)->transform()->position()));
}

// Puts a die on the board without a drag. Die and tile must agree: the tile keeps both the die and
// its value, and the helpers here read only the tile's value. The depth is that of a dropped
// piece, so the waiting piece must exist.
void PlaceDie(GridTile* tile, int value) {
    engine::GameObject* go = engine::Object::Instantiate("Dice");
    Dice* die = go->GetComponent<Dice>();
    die->presetValue = value;
    die->diceValue = value;
    Vector3 at = tile->transform()->position();
    go->transform()->SetPosition({at.x, at.y, DiceCompound::instance->dropZoffset});
    go->SetTag("Dice");
    tile->placedDice = die;
    tile->tileValue = value;
}

// One row as text with 0 for a free tile, such as "0 3 0 0 5".
std::string BoardRow(int r) {
    std::string s;
    for (int c = 0; c < 5; ++c) {
        if (c) s += ' ';
        GridTile* t = TileAt(r, c);
        s += std::to_string(t ? t->tileValue : 0);
    }
    return s;
}

void StartGameFromMenu(SimWorld& world) {
    world.Tap(ButtonCenter("PlayButton"));
    world.Step();
}

// What the listeners learn about the game in play. PlayGames resets it in place between games,
// since the listeners hold a reference to this one object.
struct GameTally {
    int merges = 0;
    int drops = 0;
    int bombs = 0;
    bool over = false;
    int score = 0;
    int reward = 0;
};

// A placement of the waiting piece: where the first die goes, with how many turns.
struct Placement {
    // `gain` is the number of equal neighbours the dice would touch, not points.
    int row, col, turns, gain;
};

// Counts equal tiles to the left, right, above and below, from 0 to 4. A 3 with 3s on its left and
// above it gives 2.
int Matches(int row, int col, int value) {
    int n = 0;
    const int dr[] = {0, 0, -1, 1};
    const int dc[] = {-1, 1, 0, 0};
    for (int k = 0; k < 4; ++k) {
        GridTile* t = TileAt(row + dr[k], col + dc[k]);
        if (t && t->tileValue == value) ++n;
    }
    return n;
}

bool Free(int row, int col) {
    GridTile* t = TileAt(row, col);
    return t && t->tileValue == 0;
}

// Lists the legal places for the waiting piece with their gain. A single die needs no turn. A pair
// is tried in two of its four directions, and each half is counted by itself, so two equal dice in
// one pair add nothing to the gain.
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

int PlayGames(int games, int seed, std::string& out) {
    SimWorld world;
    engine::Random::InitState(seed);
    // The bot draws from a generator of its own, so its choices do not use up numbers from the
    // stream that the game draws from.
    std::mt19937 bot(static_cast<std::uint32_t>(seed));
    GameTally tally;
    auto& l = GameEvents::listener();
    l.onDrop = [&](const std::vector<GridTile*>&) { ++tally.drops; };
    l.onMerge = [&](GridTile*, const std::vector<GridTile*>&, int, int) { ++tally.merges; };
    l.onBombAward = [&](int) { ++tally.bombs; };
    l.onGameOver = [&](int score, int reward) {
        tally.over = true;
        tally.score = score;
        tally.reward = reward;
    };
    world.Load();
    long long totalScore = 0;
    // The clock starts after the scene is loaded, so the speed in the summary covers play only.
    auto started = std::chrono::steady_clock::now();
    for (int g = 0; g < games; ++g) {
        // Must come before the new game starts: `over` is still true from the last one and would
        // end the loop below at once.
        tally = {};
        if (g == 0) {
            StartGameFromMenu(world);
        } else {
            AccountGameOver::instance->CloseAccountGUI();
            // The panel leaves with its closing clip before the menu can be pressed.
            world.StepUntil([] { return !AccountGameOver::instance->gameObject()->activeSelf(); },
                            600);
            StartGameFromMenu(world);
        }
        const long startFrame = world.frames();
        while (!tally.over) {
            // A game that is neither over nor ready after 3000 frames counts as stuck. The run
            // then ends with status 1 and without a summary line.
            if (!world.StepUntil([&] { return tally.over || ReadyForMove(); }, 3000)) {
                out += "{\"error\":\"the game stopped responding\"}\n";
                return 1;
            }
            if (tally.over) break;
            GameManager* gm = GameManager::instance;
            int freeTiles = 0;
            // Each comparison adds 1 for a free tile and 0 for a taken one.
            for (const auto& t : GridMap::instance->tiles) freeTiles += t->tileValue == 0;
            // The bot saves its bombs until at most 5 of the 25 tiles are free, then clears the
            // fullest row. A tie goes to the lowest row number, because only a higher count
            // replaces the best.
            if (gm->skillCount > 0 && gm->canDragSkill && freeTiles <= 5) {
                int bestRow = 0, bestCount = -1;
                for (int r = 0; r < 5; ++r) {
                    int n = 0;
                    for (int c = 0; c < 5; ++c) n += !Free(r, c);
                    if (n > bestCount) bestCount = n, bestRow = r;
                }
                BombRow(world, bestRow);
                continue;
            }
            std::vector<Placement> options = Placements();
            if (options.empty()) {
                // No pair fits: wait for the game to deal again or end.
                world.Step();
                continue;
            }
            int best = 0;
            // Gains are not negative, so starting from 0 still finds the true best, and `top`
            // below holds at least one placement.
            for (const auto& p : options) best = std::max(best, p.gain);
            std::vector<Placement> top;
            for (const auto& p : options) {
                if (p.gain == best) top.push_back(p);
            }
            // The distribution includes both ends, hence the size less one.
            Placement pick = top[std::uniform_int_distribution<size_t>(0, top.size() - 1)(bot)];
            // Turns go one way only, so the difference is taken modulo 4. A piece at 3 quarter
            // turns that should be at 0 needs (0 - 3 + 4) % 4 = 1 tap.
            TurnPiece(world, (pick.turns - QuarterTurns() + 4) % 4);
            DropPieceAt(world, pick.row, pick.col);
        }
        totalScore += tally.score;
        Json line;
        line["game"] = g;
        line["score"] = tally.score;
        line["merges"] = tally.merges;
        line["drops"] = tally.drops;
        line["bombs"] = tally.bombs;
        line["frames"] = world.frames() - startFrame;
        out += line.dump() + "\n";
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Json summary;
    summary["games"] = games;
    // With no games the mean is 0 instead of a division by zero. The speed comes from the wall
    // clock, so this line differs between runs even with the same seed.
    summary["mean_score"] = games > 0 ? static_cast<double>(totalScore) / games : 0.0;
    summary["games_per_second"] = seconds > 0 ? games / seconds : 0.0;
    out += summary.dump() + "\n";
    return 0;
}

int PlayScenario(const Scenario& sc, std::string& out, std::string& err) {
    SimWorld world;
    // The seed is fixed, so dice the scenario does not name are dealt from the same stream on each
    // run.
    engine::Random::InitState(1);
    // Preferences are stored before the scene loads, so that its start-up code can find them. A
    // value that is not a string is stored as an integer.
    for (const auto& [key, value] : sc.prefs) {
        if (value.is_string()) {
            engine::PlayerPrefs::SetString(key, value.get<std::string>());
        } else {
            engine::PlayerPrefs::SetInt(key, value.get<int>());
        }
    }
    bool over = false;
    auto emit = [&out](const Json& j) { out += j.dump() + "\n"; };
    auto& l = GameEvents::listener();
    l.onDrop = [&](const std::vector<GridTile*>& tiles) {
        Json j{{"event", "drop"}, {"tiles", Json::array()}};
        for (GridTile* t : tiles) j["tiles"].push_back(CellJson(t));
        emit(j);
    };
    l.onRefused = [&] { emit(Json{{"event", "refused"}}); };
    l.onMerge = [&](GridTile* root, const std::vector<GridTile*>& tiles, int value, int result) {
        Json j{{"event", "merge"}, {"root", CellJson(root)}, {"tiles", Json::array()}};
        for (GridTile* t : tiles) j["tiles"].push_back(CellJson(t));
        j["value"] = value;
        j["result"] = result;
        emit(j);
    };
    l.onBombAward = [&](int count) { emit(Json{{"event", "bomb_award"}, {"count", count}}); };
    l.onRowCleared = [&](int row, int gained) {
        emit(Json{{"event", "row_cleared"}, {"row", row}, {"gained", gained}});
    };
    l.onHammer = [&](GridTile* t) { emit(Json{{"event", "hammer"}, {"tile", CellJson(t)}}); };
    l.onTrash = [&] { emit(Json{{"event", "trash"}}); };
    l.onGameOver = [&](int score, int reward) {
        over = true;
        emit(Json{{"event", "gameover"}, {"score", score}, {"reward", reward}});
    };
    world.Load();
    StartGameFromMenu(world);
    ScoreHandler* sh = ScoreHandler::instance;
    if (sc.coins) {
        // The balance is emptied first so that the scenario's number is the total, not an addition
        // to what was there.
        sh->specialPoints = 0;
        sh->increaseSpecialPoints(*sc.coins);
    }
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            // Tiles with 0 are skipped, which leaves them as the started game has them.
            if (sc.board[r][c] > 0) PlaceDie(TileAt(r, c), sc.board[r][c]);
        }
    }
    if (sc.topValue) {
        DicePointHandler* h = DicePointHandler::instance;
        // A value outside the handler's limits is moved to the nearer one instead of being
        // refused.
        h->DiceScore = std::clamp(*sc.topValue, h->minumDiceScore, h->MaximumDiceScore);
    }
    world.Step();
    // True means that the game is over or waits for a move, so callers that want to move must
    // still look at `over`.
    auto settle = [&] { return world.StepUntil([&] { return over || ReadyForMove(); }, 3000); };
    // A game over ends the loop. Moves left in the list are not played, and the final report still
    // follows with status 0.
    for (size_t i = 0; i < sc.moves.size() && !over; ++i) {
        const Move& m = sc.moves[i];
        if (!settle()) {
            err += "sim: the game did not get ready for moves[" + std::to_string(i) + "]\n";
            return 1;
        }
        if (over) break;
        switch (m.kind) {
            case Move::Kind::Drop:
                // A move may name its own dice, which take the place of the piece the game dealt.
                // The frame after it lets the new piece appear before it is turned.
                if (!m.piece.empty()) {
                    DiceCompoundSpawner::instance->SpawnDicesWithValues(m.piece);
                    world.Step();
                }
                // Here the turns are counted from the way the piece lies now, while PlayGames
                // first takes off the turns it already has.
                TurnPiece(world, m.turns);
                DropPieceAt(world, m.row, m.col);
                break;
            case Move::Kind::Bomb:
                BombRow(world, m.row);
                break;
            case Move::Kind::Hammer:
                HammerTile(world, m.row, m.col);
                break;
            case Move::Kind::Trash:
                world.Tap(ButtonCenter("TrashButton"));
                break;
        }
    }
    // The result is not used: the last report is written even when the game does not come to rest
    // in time.
    settle();
    // Lets a game over that the last move caused finish its bookkeeping.
    if (!over && AccountGameOver::instance &&
        AccountGameOver::instance->gameObject()->activeSelf()) {
        world.StepUntil([&] { return over; }, 600);
    }
    Json fin;
    fin["board"] = Json::array();
    for (int r = 0; r < 5; ++r) fin["board"].push_back(BoardRow(r));
    fin["score"] = sh->score;
    fin["merges"] = sh->secondaryScore;
    fin["coins"] = sh->specialPoints;
    fin["bombs"] = GameManager::instance->skillCount;
    fin["highScore"] = sh->highScore;
    emit(fin);
    return 0;
}

}  // namespace

bool SimCommand::Matches(const std::string& firstArgument) {
    return firstArgument == "sim";
}

int SimCommand::Run(int argc, char** argv) {
    // Skips the program and the command name. With fewer than two arguments the range is empty and
    // does not start past the end.
    std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
    std::string out;
    std::string err;
    int status = Run(args, out, err);
    std::cout << out << std::flush;
    std::cerr << err << std::flush;
    return status;
}

// Status 2 means that the arguments or the scenario were refused, 1 that play failed, 0 that it
// ran to its end.
int SimCommand::Run(const std::vector<std::string>& args, std::string& out, std::string& err) {
    const char* usage =
        "usage: pipfold sim --games N --seed S\n"
        "       pipfold sim --scenario FILE\n";
    std::optional<long long> games;
    std::optional<long long> seed;
    std::optional<std::string> scenario;
    auto number = [&](const std::string& name,
                      const std::string& text) -> std::optional<long long> {
        char* end = nullptr;
        long long v = std::strtoll(text.c_str(), &end, 10);
        // The whole text must be used up: "12x" stops at the x and is refused, and so is an empty
        // value.
        if (text.empty() || *end != '\0') {
            err += "sim: " + name + ": \"" + text + "\" is not an integer\n";
            return std::nullopt;
        }
        return v;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Checked before the options are told apart, so each `++i` below stays inside the list.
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
            std::ifstream in(*scenario, std::ios::binary);
            if (!in) {
                err += "sim: cannot read " + *scenario + "\n";
                return 2;
            }
            std::stringstream text;
            text << in.rdbuf();
            Scenario sc;
            try {
                sc = SimScenario::Parse(text.str());
            } catch (const ScenarioError& e) {
                // Caught here rather than by the outer handler, so that a malformed scenario gives
                // 2 and not 1.
                err += std::string("sim: ") + e.what() + "\n";
                return 2;
            }
            return PlayScenario(sc, out, err);
        }
        if (!games || !seed) {
            err += usage;
            return 2;
        }
        // The range is checked while the number is still a long long, before it is narrowed to
        // int.
        if (*games < 0 || *games > 1000000) {
            err += "sim: --games: expected 0..1000000\n";
            return 2;
        }
        return PlayGames(static_cast<int>(*games), static_cast<int>(*seed), out);
    } catch (const std::exception& e) {
        // Lines already added to `out` stay there, so the games finished before the failure are
        // still printed.
        err += std::string("sim: ") + e.what() + "\n";
        return 1;
    }
}

}  // namespace pipfold::app
