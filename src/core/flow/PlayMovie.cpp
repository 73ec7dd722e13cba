/*
 * Starts the logo movie full screen and asks for the "Loading" scene straight after, or hands the
 * logo to a DrawnLogo component on the same object.
 */
#include "core/flow/PlayMovie.h"

#include "base/engine/GameObject.h"
#include "base/engine/Handheld.h"
#include "base/engine/SceneManager.h"
#include "base/engine/Task.h"
#include "core/flow/DrawnLogo.h"

namespace pipfold {

void PlayMovie::Start() {
    if (drawLogo) {
        gameObject()->AddComponent<DrawnLogo>();
        // On this path neither the movie nor the "Loading" scene is requested here.
        return;
    }
    StartCoroutine(GotoStartLevel());
    engine::SceneManager::LoadScene("Loading");
}

engine::Task PlayMovie::GotoStartLevel() {
    engine::Handheld::PlayFullScreenMovie(movie, engine::Color::white(),
                                          engine::FullScreenMovieControlMode::Hidden,
                                          engine::FullScreenMovieScalingMode::AspectFit);
    co_await engine::EndOfFrame{};
}

}  // namespace pipfold
