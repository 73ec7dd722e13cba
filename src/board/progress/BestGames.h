#pragma once

#include <string>
#include <vector>

namespace pipfold {

// The player's own best games, kept in the preferences: what the menu's
// Ranking shows, as the leaderboard keeps nothing.
struct BestGames {
    struct Entry {
        int score = 0;
        std::string date;  // local calendar day, "2027-01-03"
    };

    static constexpr const char* kKey = "BEST_GAMES";
    static constexpr std::size_t kKept = 10;

    // Best first; an equal score keeps the earlier game first. Entries that
    // cannot be read are left out (logged), the readable ones kept.
    [[nodiscard]] static std::vector<Entry> Load();
    // Adds a finished game (a score of 0 is no game worth keeping) and saves.
    static void Record(int score, const std::string& date);
    // Today's local date, as Record keeps it.
    [[nodiscard]] static std::string Today();
};

}  // namespace pipfold
