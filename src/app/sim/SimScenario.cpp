/*
 * Reads a scenario's JSON text into a SimScenario, checking each value before it is stored. Parse
 * first refuses unknown top-level keys, then reads the board, the optional settings and the moves.
 * Two helpers do the range checks and build messages from the field path they are given, so an
 * error points at a place such as moves[2].at[1]. The first problem throws, so a caller gets
 * either a whole scenario or an Error.
 */
#include "app/sim/SimScenario.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

namespace pipfold::app {

namespace {

using Json = nlohmann::ordered_json;
using Error = SimScenario::Error;
using Move = SimScenario::Move;

// Both bounds are inclusive. The value is read as long long so that a number like 3000000000 can
// be compared with the range before it is narrowed to int. A bomb row of 9 in the first move gives
// "moves[0].bomb: 9 is outside 0..4". A number written as 2.0 is not an integer here and is
// refused.
int IntIn(const Json& j, const std::string& field, int lo, int hi) {
    if (!j.is_number_integer()) throw Error(field + ": expected an integer");
    auto v = j.get<long long>();
    if (v < lo || v > hi) {
        throw Error(field + ": " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
                    std::to_string(hi));
    }
    return static_cast<int>(v);
}

std::pair<int, int> Cell(const Json& j, const std::string& field) {
    if (!j.is_array() || j.size() != 2) throw Error(field + ": expected [row,col]");
    // A braced list is evaluated left to right, so when both numbers are bad the row is the one
    // reported.
    return {IntIn(j[0], field + "[0]", 0, 4), IntIn(j[1], field + "[1]", 0, 4)};
}

}  // namespace

SimScenario SimScenario::Parse(const std::string& text) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const std::exception& e) {
        // Rethrown as Error so that callers handle one exception type for bad syntax and bad
        // fields alike.
        throw Error(std::string("scenario: not JSON: ") + e.what());
    }
    if (!doc.is_object()) throw Error("scenario: expected a JSON object");
    SimScenario s;
    // Refusing unknown keys turns a misspelt optional field into an error instead of a silent
    // default.
    for (const auto& [key, value] : doc.items()) {
        if (key != "board" && key != "topValue" && key != "coins" && key != "prefs" &&
            key != "moves" && key != "seed") {
            throw Error(key + ": unknown field");
        }
    }
    // Tested before the lookup because operator[] on a non-const object would insert a null for a
    // missing key.
    if (!doc.contains("board")) throw Error("board: missing");
    const Json& board = doc["board"];
    if (!board.is_array() || board.size() != 5) {
        throw Error("board: expected five strings of five numbers");
    }
    for (size_t r = 0; r < 5; ++r) {
        std::string field = "board[" + std::to_string(r) + "]";
        if (!board[r].is_string()) throw Error(field + ": expected a string");
        std::istringstream in(board[r].get<std::string>());
        std::vector<int> row;
        std::string tok;
        // Splitting on whitespace lets columns be padded with extra spaces.
        while (in >> tok) {
            char* end = nullptr;
            long v = std::strtol(tok.c_str(), &end, 10);
            // strtol stops at the first character it cannot use, so "3x" leaves end on the x and
            // is refused. A number too large for long comes back as the largest or smallest long
            // and fails the range check below.
            if (*end != '\0' || tok.empty())
                throw Error(field + ": \"" + tok + "\" is not a number");
            if (v < 0 || v > 7) throw Error(field + ": " + tok + " is outside 0..7");
            row.push_back(static_cast<int>(v));
        }
        if (row.size() != 5) throw Error(field + ": expected five numbers");
        s.board.push_back(row);
    }
    if (doc.contains("seed")) s.seed = IntIn(doc["seed"], "seed", 0, INT32_MAX);
    if (doc.contains("topValue")) s.topValue = IntIn(doc["topValue"], "topValue", 1, 7);
    if (doc.contains("coins")) s.coins = IntIn(doc["coins"], "coins", 0, 1000000000);
    if (doc.contains("prefs")) {
        const Json& prefs = doc["prefs"];
        if (!prefs.is_object()) throw Error("prefs: expected an object");
        for (const auto& [key, value] : prefs.items()) {
            if (!value.is_number_integer() && !value.is_string()) {
                throw Error("prefs." + key + ": expected an integer or a string");
            }
            // Called only for its check; the result is dropped. It has to come before get<int>()
            // below, which would narrow without complaint.
            if (value.is_number_integer()) IntIn(value, "prefs." + key, INT32_MIN, INT32_MAX);
            if (value.is_string()) {
                s.prefs.emplace_back(key, value.get<std::string>());
            } else {
                s.prefs.emplace_back(key, value.get<int>());
            }
        }
    }
    if (doc.contains("moves")) {
        const Json& moves = doc["moves"];
        if (!moves.is_array()) throw Error("moves: expected a list");
        for (size_t i = 0; i < moves.size(); ++i) {
            std::string field = "moves[" + std::to_string(i) + "]";
            const Json& m = moves[i];
            if (!m.is_object()) throw Error(field + ": expected an object");
            Move mv;
            // The first key found in the order bomb, hammer, trash decides the kind. A move with
            // both "bomb" and "hammer" is therefore read as a bomb and refused by the size check.
            if (m.contains("bomb")) {
                mv.kind = Move::Kind::Bomb;
                mv.row = IntIn(m["bomb"], field + ".bomb", 0, 4);
                if (m.size() != 1) throw Error(field + ": \"bomb\" takes no other field");
            } else if (m.contains("hammer")) {
                mv.kind = Move::Kind::Hammer;
                std::tie(mv.row, mv.col) = Cell(m["hammer"], field + ".hammer");
                if (m.size() != 1) throw Error(field + ": \"hammer\" takes no other field");
            } else if (m.contains("trash")) {
                mv.kind = Move::Kind::Trash;
                // The value carries no information, so anything but true, even false, is an error.
                if (!m["trash"].is_boolean() || !m["trash"].get<bool>()) {
                    throw Error(field + ".trash: expected true");
                }
                if (m.size() != 1) throw Error(field + ": \"trash\" takes no other field");
            } else {
                // A move with no tool key is a drop. For example,
                // {"piece":[3,5],"at":[2,1],"turns":1} gives piece {3,5}, row 2, column 1 and one
                // turn. An empty object also gets here and fails on the missing "at".
                mv.kind = Move::Kind::Drop;
                for (const auto& [key, value] : m.items()) {
                    if (key != "piece" && key != "at" && key != "turns") {
                        throw Error(field + "." + key + ": unknown field");
                    }
                }
                if (!m.contains("at")) throw Error(field + ".at: missing");
                std::tie(mv.row, mv.col) = Cell(m["at"], field + ".at");
                if (m.contains("piece")) {
                    const Json& p = m["piece"];
                    if (!p.is_array() || p.empty() || p.size() > 2) {
                        throw Error(field + ".piece: expected [v] or [left,right]");
                    }
                    for (size_t k = 0; k < p.size(); ++k) {
                        mv.piece.push_back(
                            IntIn(p[k], field + ".piece[" + std::to_string(k) + "]", 1, 7));
                    }
                }
                if (m.contains("turns")) mv.turns = IntIn(m["turns"], field + ".turns", 0, 64);
            }
            s.moves.push_back(mv);
        }
    }
    return s;
}

}  // namespace pipfold::app
