/*
 * Starts the logo movie through a coroutine, then requests the "Loading" scene in the same Start
 * call, without awaiting the movie.
 */
#include "flow/PlayMovie.h"

#include "engine/Handheld.h"
#include "engine/SceneManager.h"

namespace pipfold {

void PlayMovie::Start() {
    StartCoroutine(GotoStartLevel());
    engine::SceneManager::LoadScene("Loading");
}

engine::Task PlayMovie::GotoStartLevel() {
    // Hidden shows no playback controls; AspectFit keeps the picture's proportions.
    engine::Handheld::PlayFullScreenMovie(movie, engine::Color::white(),
                                          engine::FullScreenMovieControlMode::Hidden,
                                          engine::FullScreenMovieScalingMode::AspectFit);
    co_await engine::EndOfFrame{};
}

}  // namespace pipfold
