/*
 * Turns an unfinished game into one line of JSON and back, and keeps it in the preference store.
 * Reading is strict: each field is checked for type and range, then Reachable checks the fields
 * against each other, and one failure rejects the whole text with a reason. ToText and FromText
 * must stay in step, since a key missing on one side makes saved games unreadable.
 */
#include "board/progress/SavedGame.h"

#include <nlohmann/json.hpp>

#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/util/JsonHelper.h"

namespace pipfold {
namespace {

// 1073741824, which fits a 32-bit int, so ReadInt's narrowing cast loses nothing.
constexpr int kLargest = 1 << 30;

bool ReadInt(const Json& j, const char* key, int low, int& out, std::string& why,
             int high = kLargest) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) {
        why = std::string("no whole number \"") + key + "\"";
        return false;
    }
    // Read wide and compared before narrowing, so a number such as 4294967297 is refused instead
    // of wrapping to 1.
    const auto v = it->get<long long>();
    if (v < low || v > high) {
        why = std::string("\"") + key + "\" out of range";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Both the counts and the value bounds are inclusive. On a bad value the list holds the elements
// before it; FromText then discards the whole game.
bool ReadList(const Json& j, const char* key, size_t lowCount, size_t highCount, int low, int high,
              std::vector<int>& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < lowCount || it->size() > highCount) {
        why = std::string("bad list \"") + key + "\"";
        return false;
    }
    out.clear();
    for (const auto& e : *it) {
        if (!e.is_number_integer() || e.get<long long>() < low || e.get<long long>() > high) {
            why = std::string("bad value in \"") + key + "\"";
            return false;
        }
        out.push_back(e.get<int>());
    }
    return true;
}

bool ReadDeal(const Json& j, std::array<std::uint32_t, 4>& out, std::string& why) {
    auto it = j.find("deal");
    if (it == j.end() || !it->is_array() || it->size() != out.size()) {
        why = "bad list \"deal\"";
        return false;
    }
    bool zero = true;
    for (size_t i = 0; i < out.size(); ++i) {
        const Json& e = (*it)[i];
        // Negative and fractional numbers fail the unsigned test; the upper bound keeps each word
        // within 32 bits before the cast.
        if (!e.is_number_unsigned() || e.get<unsigned long long>() > 0xFFFFFFFFull) {
            why = "bad value in \"deal\"";
            return false;
        }
        out[i] = static_cast<std::uint32_t>(e.get<unsigned long long>());
        zero = zero && out[i] == 0;
    }
    // One nonzero word is enough: 0, 0, 5, 0 is accepted.
    if (zero) why = "a deal that stays at zero";
    return !zero;
}

// Whether the rules could have left this game: the value range as dealing
// keeps it, and room on the board for the waiting piece (a piece is dealt
// only while it fits, and until it is dropped the board only loses dice).
bool Reachable(const SavedGame& g, std::string& why) {
    if (g.maximumValue != SavedGame::HIGHEST) {
        why = "highest value " + std::to_string(g.maximumValue);
        return false;
    }
    if (g.drawTop < SavedGame::FIRST_TOP || g.drawTop > SavedGame::HIGHEST) {
        why = "top value " + std::to_string(g.drawTop);
        return false;
    }
    // The last draw may equal the top: with a top of 4, a last draw of 4 passes and 5 is refused.
    // Zero passes too.
    if (g.lastDrawn > g.drawTop) {
        why = "last drawn " + std::to_string(g.lastDrawn) + " above the top value";
        return false;
    }
    if (g.hammerPrice < SavedGame::FIRST_PRICE || g.trashPrice < SavedGame::FIRST_PRICE) {
        why = "a tool price below its first";
        return false;
    }
    // Positions off the board count as not empty, so the neighbour tests below need no edge
    // checks. Tiles lie row by row: row 2, column 3 is index 13.
    auto empty = [&g](int r, int c) {
        return r >= 0 && r < 5 && c >= 0 && c < 5 && g.tiles[static_cast<size_t>(r * 5 + c)] == 0;
    };
    bool one = false;
    bool two = false;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (!empty(r, c)) continue;
            one = true;
            // Looking right and down is enough, since an adjacent pair is met from its left or
            // upper tile.
            two = two || empty(r, c + 1) || empty(r + 1, c);
        }
    }
    // A single die needs one free tile; a pair needs two free tiles side by side or one above the
    // other, so free tiles touching only at a corner are refused.
    if (!one || (g.piece.size() > 1 && !two)) {
        why = one ? "no room for the pair" : "no free tile";
        return false;
    }
    return true;
}

}  // namespace

std::string SavedGame::ToText() const {
    // Written by hand, as the JSON library would write it: the game saves after
    // every settled move, and building a document first cost that frame more
    // than the rest of its work.
    std::string out;
    out.reserve(256);
    auto key = [&out](const char* name) {
        // The empty buffer marks the first key, which opens the object; later keys get a comma.
        // Nothing may be appended to the text before the first key.
        out += out.empty() ? "{\"" : ",\"";
        out += name;
        out += "\":";
    };
    auto number = [&](const char* name, int value) {
        key(name);
        out += std::to_string(value);
    };
    auto list = [&](const char* name, const std::vector<int>& values) {
        key(name);
        out += '[';
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) out += ',';
            out += std::to_string(values[i]);
        }
        out += ']';
    };
    // Without the deal's state it is a game of the first version.
    number("version", deal ? VERSION : 1);
    list("tiles", tiles);
    list("piece", piece);
    number("turn", turn);
    number("score", score);
    number("merges", merges);
    number("bombs", bombs);
    number("hammerPrice", hammerPrice);
    number("trashPrice", trashPrice);
    number("drawTop", drawTop);
    number("maximumValue", maximumValue);
    number("lastDrawn", lastDrawn);
    key("watchedAd");
    out += watchedAd ? "true" : "false";
    // Must follow the same test as the version number above: FromText demands this list in a
    // version 2 text and does not look for it in version 1.
    if (deal) {
        key("deal");
        out += '[';
        for (size_t i = 0; i < deal->size(); ++i) {
            if (i > 0) out += ',';
            out += std::to_string((*deal)[i]);
        }
        out += ']';
    }
    out += '}';
    return out;
}

std::optional<SavedGame> SavedGame::FromText(const std::string& text, std::string* why) {
    std::string reason;
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested first below.
    Json j = Json::parse(text, nullptr, false);
    SavedGame g;
    int version = 0;
    // Wrapped in a lambda so that a failed check can return early while the reporting of the
    // reason stays in one place.
    const bool ok = [&] {
        if (j.is_discarded() || !j.is_object()) {
            reason = "not a JSON object";
            return false;
        }
        if (!ReadInt(j, "version", 0, version, reason)) return false;
        if (version != 1 && version != VERSION) {
            reason = "version " + std::to_string(version);
            return false;
        }
        if (version == VERSION) {
            // The optional must hold an array before ReadDeal can fill it through the dereference.
            g.deal.emplace();
            if (!ReadDeal(j, *g.deal, reason)) return false;
        }
        auto ad = j.find("watchedAd");
        if (ad == j.end() || !ad->is_boolean()) {
            reason = "no \"watchedAd\"";
            return false;
        }
        g.watchedAd = ad->get<bool>();
        // The chain stops at the first failure, so the reason names that field. Reachable has to
        // come last: it indexes 25 tiles and compares values that the earlier reads have filled
        // in.
        return ReadList(j, "tiles", TILES, TILES, 0, HIGHEST, g.tiles, reason) &&
               ReadList(j, "piece", 1, 2, 1, HIGHEST, g.piece, reason) &&
               ReadInt(j, "turn", 0, g.turn, reason, 3) &&
               ReadInt(j, "score", 0, g.score, reason) &&
               ReadInt(j, "merges", 0, g.merges, reason) &&
               ReadInt(j, "bombs", 0, g.bombs, reason) &&
               ReadInt(j, "hammerPrice", 0, g.hammerPrice, reason) &&
               ReadInt(j, "trashPrice", 0, g.trashPrice, reason) &&
               ReadInt(j, "drawTop", 1, g.drawTop, reason) &&
               ReadInt(j, "maximumValue", 1, g.maximumValue, reason) &&
               ReadInt(j, "lastDrawn", 0, g.lastDrawn, reason) && Reachable(g, reason);
    }();
    if (!ok) {
        if (why) *why = reason;
        return std::nullopt;
    }
    return g;
}

std::optional<SavedGame> SavedGame::Load() {
    if (!engine::PlayerPrefs::HasKey(KEY)) return std::nullopt;
    std::string why;
    auto g = FromText(engine::PlayerPrefs::GetString(KEY), &why);
    if (!g) {
        engine::Log::Warning("Dropped an unreadable saved game: " + why);
        // Deleting the key keeps the same bad text from being parsed and logged again on the next
        // load.
        Clear();
    }
    return g;
}

void SavedGame::Store() const {
    engine::PlayerPrefs::SetString(KEY, ToText());
}

void SavedGame::Clear() {
    engine::PlayerPrefs::DeleteKey(KEY);
}

}  // namespace pipfold
