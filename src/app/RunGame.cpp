#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "LocalSandbox.h"
#include "app/Commands.h"
#include "app/DemoScene.h"
#include "app/launcher/SandboxLauncher.h"
#include "app/options/GameOptions.h"
#include "app/webview/DesktopWebView.h"
#include "base/engine/DataDirLock.h"
#include "base/engine/Engine.h"
#include "base/engine/Log.h"
#include "base/engine/Paths.h"
#include "base/engine/sdl/SdlBackend.h"
#include "base/engine/sdl/SdlMessageBox.h"
#include "base/util/GameConfig.h"
#include "board/progress/ScoreHandler.h"
#include "play/SceneContext.h"
#include "scenes/GameScene.h"
#include "scenes/StartUpScenes.h"
#include "ui/social/LinkFailureNotice.h"

namespace pipfold::app {
namespace {

// The log and the one before it stay under 2 MB together.
constexpr long long kLogCapBytes = 1 << 20;

}  // namespace

int RunGame(int argc, char** argv) {
    const GameOptions options = GameOptions::Parse(argc, argv);
    if (!options.error.empty()) {
        std::cerr << "pipfold: " << options.error << "\n" << GameOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << GameOptions::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "pipfold " << PIPFOLD_VERSION << "\n";
        return 0;
    }
    // Every reader of the configuration (store, sandbox, links) takes it from here.
    if (!options.configPath.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(options.configPath, ec)) {
            std::cerr << "pipfold: --config: no file " << options.configPath << "\n";
            return 2;
        }
        setenv(GameConfig::kConfigEnv, options.configPath.c_str(), 1);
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
        // Started from the desktop menu, nobody reads the console.
        engine::SdlMessageBox::ShowError(
            "Pipfold",
            "Pipfold is already running: switch to its window, or close it before "
            "starting it again.\n\n(" +
                lock.reason() + ")");
        return 1;
    }
    // Only the copy that holds the folder moves older files to their new places.
    if (lock.held()) engine::Paths::MoveToBaseDirectories();
    engine::Log::OpenFile(engine::Paths::StateDir() + "/pipfold.log", kLogCapBytes);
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
    if (SceneContext* scene = SceneContext::Of(engine); scene && scene->scoreHandler) {
        scene->scoreHandler->saveHighScoreToPrefs();
    }
    engine::Log::Info("pipfold: window closed");
    return 0;
}

}  // namespace pipfold::app
