#pragma once

#include <functional>
#include <string>

#include "base/engine/Color.h"

namespace engine {

enum class FullScreenMovieControlMode { Full, Minimal, CancelOnInput, Hidden };
enum class FullScreenMovieScalingMode { None, AspectFit, AspectFill, Fill };

// Full-screen movie playback. The game is paused while a movie plays: the call
// returns once the movie has ended (or was skipped).
class Handheld {
  public:
    struct Movie {
        std::string path;  // resolved in the assets folder
        Color background;
        FullScreenMovieControlMode controls;
        FullScreenMovieScalingMode scaling;
    };
    // The backend's player; false when it could not play the movie.
    using Player = std::function<bool(const Movie&)>;
    static void SetPlayer(Player player);

    // Plays `file` from the assets folder. A missing file or player skips the
    // movie with one log line; the game goes on.
    static bool PlayFullScreenMovie(const std::string& file, Color background,
                                    FullScreenMovieControlMode controls,
                                    FullScreenMovieScalingMode scaling);
};

}  // namespace engine
