/*
 * Moves on to the loading screen as soon as its scene starts.
 */
#include "flow/Loading.h"

#include "flow/LoadingSceneManager.h"

namespace pipfold {

void Loading::Start() {
    LoadingSceneManager::LoadScene(LoadingSceneManager::_sceneToLoad);
}

}  // namespace pipfold
