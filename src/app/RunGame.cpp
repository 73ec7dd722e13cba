#include <memory>
#include <string>

#include "SandboxServer.h"
#include "app/Commands.h"
#include "app/DemoScene.h"
#include "app/SandboxLauncher.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/sdl/SdlBackend.h"
#include "progress/ScoreHandler.h"
#include "scenes/GameScene.h"
#include "scenes/StartUpScenes.h"

namespace pipfold::app {

int RunGame(int /*argc*/, char** /*argv*/) {
    engine::Log::OpenFile(engine::Paths::DataDir() + "/pipfold.log");
    std::string error;
    auto backend = engine::SdlBackend::Create(error);
    if (!backend) {
        engine::Log::Error(
            "pipfold: " + error +
            ". Start it from a desktop session (or under xvfb-run), or take a picture "
            "without a display: pipfold --screenshot FILE");
        return 1;
    }
    auto sandbox =
        SandboxLauncher::StartIfConfigured();  // serves the store until the window closes
    engine::Engine engine(std::move(backend));
    DemoScene::Register(engine);
    GameScene::Register();
    StartUpScenes::Register();
    engine.LoadSceneNow(StartUpScenes::kFirst);
    engine.Run();
    // Every preference write is already committed; the best score of a game
    // left half-way is the one thing worth writing once more on the way out.
    if (ScoreHandler::instance) ScoreHandler::instance->saveHighScoreToPrefs();
    engine::Log::Info("pipfold: window closed");
    return 0;
}

}  // namespace pipfold::app
