/*
 * Plays a movie through a function the backend registers once with SetPlayer and which is kept for
 * the whole process. A request is checked first for its file, then for a player, and either check
 * failing returns false.
 */
#include "base/engine/Handheld.h"

#include <filesystem>

#include "base/engine/Log.h"
#include "base/engine/Paths.h"

namespace engine {
namespace {
Handheld::Player& CurrentPlayer() {
    static Handheld::Player player;
    return player;
}
}  // namespace

void Handheld::SetPlayer(Player player) {
    CurrentPlayer() = std::move(player);
}

bool Handheld::PlayFullScreenMovie(const std::string& file, Color background,
                                   FullScreenMovieControlMode controls,
                                   FullScreenMovieScalingMode scaling) {
    std::string path = Paths::AssetsDir() + "/" + file;
    std::error_code ec;
    // The error_code overload reports a failed lookup as absent instead of throwing. Any name
    // containing two dots in a row is refused, even "a..b".
    if (file.find("..") != std::string::npos || !std::filesystem::exists(path, ec)) {
        Log::Info("movie " + file + " skipped: no such file in the assets");
        return false;
    }
    if (!CurrentPlayer()) {
        Log::Info("movie " + file + " skipped: this build plays no movies");
        return false;
    }
    return CurrentPlayer()({path, background, controls, scaling});
}

}  // namespace engine
