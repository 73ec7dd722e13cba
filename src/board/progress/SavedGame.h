#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pipfold {

// An unfinished game as it stood after its last settled move: everything a
// continued game needs to play on exactly as it would have. Kept as one
// versioned text value under one key, so a single write replaces it whole.
struct SavedGame {
    static constexpr const char* KEY = "savedGame";
    // 2 adds the deal's state; a game saved as 1 still continues, dealing on
    // from wherever the deal stands.
    static constexpr int VERSION = 2;
    static constexpr int TILES = 25;
    // What the rules let the value range reach: the top starts at 2 in every
    // game and rises to the highest value, 7.
    static constexpr int FIRST_TOP = 2;
    static constexpr int HIGHEST = 7;
    static constexpr int FIRST_PRICE = 20;

    std::vector<int> tiles;  // board order, 0 for an empty tile
    std::vector<int> piece;  // the waiting dice, in the piece's order
    int turn = 0;            // quarter turns of the piece
    int score = 0;
    int merges = 0;
    int bombs = 0;
    int hammerPrice = 0;
    int trashPrice = 0;
    int drawTop = 0;       // highest value a new die may draw now
    int maximumValue = 0;  // value a merge turns into a bomb above
    int lastDrawn = 0;     // no two draws in a row repeat
    bool watchedAd = false;
    // The state of the stream the pieces are dealt from; none in a version 1 save.
    std::optional<std::array<std::uint32_t, 4>> deal;

    [[nodiscard]] std::string ToText() const;
    // Empty, with `why` filled in, when the text is not a saved game of a known
    // version or holds what no game can reach (a board without a free tile, a
    // value range the rules never give): continuing such a game could not play.
    [[nodiscard]] static std::optional<SavedGame> FromText(const std::string& text,
                                                           std::string* why = nullptr);

    bool operator==(const SavedGame&) const = default;

    // The saved game in the preference store; one that cannot be read is
    // dropped there with a log line.
    [[nodiscard]] static std::optional<SavedGame> Load();
    void Store() const;
    static void Clear();
};

}  // namespace pipfold
