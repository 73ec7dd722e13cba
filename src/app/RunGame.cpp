#include <memory>
#include <string>

#include "LocalSandbox.h"
#include "app/Commands.h"
#include "app/DemoScene.h"
#include "app/DesktopWebView.h"
#include "app/GameOptions.h"
#include "app/SandboxLauncher.h"
#include "engine/DataDirLock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/sdl/SdlBackend.h"
#include "progress/ScoreHandler.h"
#include "scenes/GameScene.h"
#include "scenes/StartUpScenes.h"
#include "social/LinkFailureNotice.h"

namespace pipfold::app {

int RunGame(int argc, char** argv) {
    const GameOptions options = GameOptions::Parse(argc, argv);
    if (!options.error.empty()) {
        engine::Log::Error("pipfold: " + options.error, engine::LogAudience::Player);
        return 2;
    }
    // The log file keeps every line; the console only what the player can act on.
    engine::Log::SetConsoleLines(options.verbose ? engine::ConsoleLines::Every
                                                 : engine::ConsoleLines::ForThePlayer);
    const std::string dataDir = engine::Paths::DataDir();
    // One game per data folder, held until the process ends; the tools that
    // only touch a key, or work in folders of their own, do not take it.
    engine::DataDirLock lock(dataDir);
    if (lock.state() == engine::DataDirLock::State::HeldByAnother) {
        engine::Log::Error("pipfold: " + lock.reason(), engine::LogAudience::Player);
        return 1;
    }
    engine::Log::OpenFile(dataDir + "/pipfold.log");
    if (!lock.held()) {
        engine::Log::Warning("pipfold: " + lock.reason() + "; starting anyway",
                             engine::LogAudience::Player);
    }
    std::string error;
    auto backend = engine::SdlBackend::Create(error, dataDir + "/window.json");
    if (!backend) {
        engine::Log::Error(
            "pipfold: " + error +
                ". Start it from a desktop session (or under xvfb-run), or take a picture "
                "without a display: pipfold --screenshot FILE",
            engine::LogAudience::Player);
        return 1;
    }
    auto sandbox =
        SandboxLauncher::StartIfConfigured();  // serves the store until the window closes
    engine::Engine engine(std::move(backend));
    LinkFailureNotice::Install(engine);
    DemoScene::Register(engine);
    GameScene::Register();
    StartUpScenes::Register();
    DesktopWebView::Use(engine.backend());
    engine.LoadSceneNow(StartUpScenes::kFirst);
    engine.Run();
    DesktopWebView::Undo();  // the browser closes with the window
    // Every preference write is already committed; the best score of a game
    // left half-way is the one thing worth writing once more on the way out.
    if (ScoreHandler::instance) ScoreHandler::instance->saveHighScoreToPrefs();
    engine::Log::Info("pipfold: window closed");
    return 0;
}

}  // namespace pipfold::app
