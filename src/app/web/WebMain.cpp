// The game in a browser page. The page gives the canvas (Module.canvas) and
// the packed files (assets, configuration, fonts); the browser calls one
// engine step per display frame.
#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/web/WebBackend.h"
#include "scenes/GameScene.h"
#include "scenes/StartUpScenes.h"
#include "social/LinkFailureNotice.h"

namespace {

void Step(void* engine) {
    static_cast<engine::Engine*>(engine)->Step();
}

}  // namespace

int main() {
    engine::Log::SetConsoleLines(engine::ConsoleLines::Every);
    std::string error;
    auto backend = engine::WebBackend::Create(error);
    if (!backend) {
        engine::Log::Error("pipfold: " + error, engine::LogAudience::Player);
        return 1;
    }
    // Lives as long as the page: main returns, the frames go on.
    auto* engine = new engine::Engine(std::move(backend));
    pipfold::LinkFailureNotice::Install(*engine);
    pipfold::GameScene::Register();
    pipfold::StartUpScenes::Register();
    engine->LoadSceneNow(pipfold::StartUpScenes::kFirst);
    emscripten_set_main_loop_arg(Step, engine, 0, false);
    return 0;
}
