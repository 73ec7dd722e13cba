/*
 * On start, asks LoadingSceneManager to load the scene it holds.
 */
#include "core/flow/Loading.h"

#include "core/flow/LoadingSceneManager.h"

namespace pipfold {

void Loading::Start() {
    LoadingSceneManager::LoadScene(LoadingSceneManager::_sceneToLoad);
}

}  // namespace pipfold
