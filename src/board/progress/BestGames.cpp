/*
 * Keeps a short ranking as lines of text under one preference key. Load parses, sorts and trims
 * the list; Record loads it, inserts the new game in order and writes the whole text back. Parse
 * guards both directions, so a line that Load would refuse is not written either.
 */
#include "board/progress/BestGames.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <sstream>

#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"

namespace pipfold {

namespace {

// One game a line: "score date". Digits and dashes only, so no value can
// break the list apart.
bool Parse(const std::string& line, BestGames::Entry& out) {
    const auto space = line.find(' ');
    if (space == std::string::npos || space == 0) return false;
    int score = 0;
    auto [end, ec] = std::from_chars(line.data(), line.data() + space, score);
    // The number must fill everything before the space: "250 2027-01-03" gives 250, while "25x
    // 2027-01-03" stops early and is refused.
    if (ec != std::errc{} || end != line.data() + space || score <= 0) return false;
    std::string date = line.substr(space + 1);
    // Checks the shape only, ten characters with dashes at 4 and 7; a month of 13 would pass.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (std::size_t i = 0; i < date.size(); ++i) {
        if (i == 4 || i == 7) continue;
        if (date[i] < '0' || date[i] > '9') return false;
    }
    out = {score, std::move(date)};
    return true;
}

void Save(const std::vector<BestGames::Entry>& entries) {
    std::string text;
    for (const auto& e : entries) text += std::to_string(e.score) + " " + e.date + "\n";
    engine::PlayerPrefs::SetString(BestGames::kKey, text);
}

}  // namespace

std::vector<BestGames::Entry> BestGames::Load() {
    std::vector<Entry> out;
    std::istringstream in(engine::PlayerPrefs::GetString(kKey, ""));
    std::string line;
    int unreadable = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        Entry e;
        if (Parse(line, e)) {
            out.push_back(std::move(e));
        } else {
            ++unreadable;
        }
    }
    if (unreadable > 0) {
        engine::Log::Warning("best games: " + std::to_string(unreadable) +
                             " unreadable entries left out");
    }
    // Stable, so games with equal scores keep their stored order, which Record relies on.
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    if (out.size() > kKept) out.resize(kKept);
    return out;
}

void BestGames::Record(int score, const std::string& date) {
    if (score <= 0) return;
    Entry e{score, date};
    std::string line = std::to_string(score) + " " + date;
    // Runs the new line through the reader first, so a badly shaped date is dropped here.
    if (!Parse(line, e)) return;
    std::vector<Entry> entries = Load();
    // After the equal scores already kept: the earlier game stays first.
    auto at = std::find_if(entries.begin(), entries.end(),
                           [score](const Entry& x) { return x.score < score; });
    // With 300, 200, 200, 100 kept, a new 200 goes in at index 3. A score below a full list lands
    // at the end and is cut off by the resize.
    entries.insert(at, std::move(e));
    if (entries.size() > kKept) entries.resize(kKept);
    Save(entries);
}

std::string BestGames::Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

}  // namespace pipfold
