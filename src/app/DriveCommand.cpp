/*
 * Runs a script of steps against the game, either headless or in a real window, and returns an
 * exit status. Run first checks the arguments and reads the input files, so a mistake there is
 * reported before an engine exists. It then fixes what could differ between runs (network state,
 * player service, random seed), creates the driver, registers the scenes and lets DriveRunner play
 * the steps. Screenshots come from the window's own pixels or from an offscreen renderer. The
 * services are replaced before the driver is made and released after it is gone.
 */
#include "app/DriveCommand.h"

#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "LocalSandbox.h"
#include "app/DemoScene.h"
#include "app/LastDropSetup.h"
#include "app/drive/DriveRunner.h"
#include "app/drive/DriveScript.h"
#include "app/launcher/SandboxLauncher.h"
#include "app/sim/SeededRun.h"
#include "app/webview/DesktopWebView.h"
#include "base/engine/Engine.h"
#include "base/engine/FrameSystem.h"
#include "base/engine/Log.h"
#include "base/engine/headless/EngineDriver.h"
#include "base/engine/sdl/OffscreenBackend.h"
#include "base/engine/sdl/SdlBackend.h"
#include "base/engine/ui/PngEncoder.h"
#include "base/platform/HttpClient.h"
#include "base/platform/Reachability.h"
#include "base/platform/Services.h"
#include "base/platform/SocialService.h"
#include "base/platform/webview/ScriptedWebHost.h"
#include "base/platform/webview/WebViews.h"
#include "base/util/GameConfig.h"
#include "board/progress/ScoreHandler.h"
#include "play/SceneContext.h"
#include "scenes/GameScene.h"
#include "scenes/StartUpScenes.h"
#include "scenes/showcase/ShowcaseScenes.h"

namespace pipfold::app {

namespace {

const char* kUsage =
    "usage: pipfold drive SCRIPT [--window] [--scene NAME] [--data-dir DIR] [--config FILE] "
    "[--fps N] [--web-page RULES]\n";

// Returns the exit status as well, so a caller can report and leave in one statement. Status 2
// means bad input; a window that cannot be opened gives 1.
int Usage(const std::string& problem) {
    std::cerr << "drive: " << problem << "\n" << kUsage;
    return 2;
}

// A headless frame takes no time of its own, so an answer on its way could
// never arrive within a step's time-out: while a request is out, each frame
// waits for it up to the frame's own length, as a frame of the game would.
class NetworkPace : public engine::FrameSystem {
  public:
    [[nodiscard]] engine::FramePhase phase() const override { return engine::FramePhase::Network; }
    void Tick(float /*deltaTime*/, float /*unscaledDeltaTime*/) override {
        // With no request out there is no wait, so headless frames otherwise run as fast as they
        // can.
        platform::HttpClient& http = platform::Services::Http();
        if (http.InFlight() > 0) http.Wait(frameMilliseconds);
    }
    // Run replaces this with the length that follows from --fps.
    int frameMilliseconds = 16;
};

// The window's last frame as a PNG.
bool SaveWindowFrame(engine::Backend& backend, const std::string& file, std::string& error) {
    const int w = backend.ScreenWidth();
    const int h = backend.ScreenHeight();
    std::vector<std::uint8_t> rgba;
    if (!backend.ReadPixels(0, 0, w, h, rgba)) {
        error = "the window keeps no picture of its frame";
        return false;
    }
    std::vector<std::uint8_t> png = engine::PngEncoder::Encode(w, h, [&](int y, std::uint8_t* row) {
        // Rows are packed at four bytes a pixel, so at width 1280 row 2 starts at byte 10240. The
        // cast comes before the multiplication so that the offset is computed as a long.
        std::copy_n(rgba.begin() + static_cast<long>(y) * w * 4, static_cast<long>(w) * 4, row);
        // Alpha is forced to opaque, so whatever the frame left in that channel cannot make the
        // picture see-through.
        for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
    });
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the stream, so the test below also catches a write that fails only at that
    // point, as well as a file that never opened.
    out.close();
    if (png.empty() || !out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace

bool DriveCommand::Matches(const std::string& firstArgument) {
    return firstArgument == "drive";
}

int DriveCommand::Run(int argc, char** argv) {
    std::string scriptPath;
    std::string scene = StartUpScenes::kFirst;
    std::string dataDir;
    std::string configPath;
    std::string webPagePath;
    bool window = false;
    int fps = 60;
    // Index 0 is the program and index 1 the word "drive", so the command's own arguments begin at
    // 2.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--window") {
            window = true;
        } else if (a == "--scene" || a == "--data-dir" || a == "--config" || a == "--fps" ||
                   a == "--web-page") {
            if (!hasValue) return Usage(a + " needs a value");
            // Advancing i here uses up the value, so the loop does not take it for the script's
            // path.
            std::string v = argv[++i];
            if (a == "--scene") scene = v;
            if (a == "--data-dir") dataDir = v;
            if (a == "--config") configPath = v;
            if (a == "--web-page") webPagePath = v;
            if (a == "--fps") {
                // The end pointer must reach the end of the text, so "60x" is refused although 60
                // was read from it. The range keeps both uses of fps sound: the division never
                // meets zero, and at 1000 a frame still lasts a whole millisecond.
                auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), fps);
                if (ec != std::errc{} || end != v.data() + v.size() || fps < 1 || fps > 1000) {
                    return Usage("--fps needs a whole number from 1 to 1000, not \"" + v + "\"");
                }
            }
        } else if (a.rfind("--", 0) == 0 || !scriptPath.empty()) {
            // Catches an unknown option as well as a second plain argument, since only one script
            // is run.
            return Usage("unexpected argument \"" + a + "\"");
        } else {
            scriptPath = a;
        }
    }
    if (scriptPath.empty()) return Usage("no script given");

    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) return Usage("cannot read " + scriptPath);
    std::stringstream text;
    text << in.rdbuf();
    // The whole script is parsed before anything starts, so a faulty line near its end stops the
    // run before the first step.
    DriveScript script = ParseDriveScript(text.str());
    if (!script.error.empty()) {
        std::cerr << "drive: " << script.error << "\n";
        return 2;
    }
    if (!configPath.empty()) {
        if (!std::filesystem::is_regular_file(configPath)) {
            return Usage("--config: no file " + configPath);
        }
        // Every reader of the configuration (store, sandbox, links) takes it from here.
        setenv(GameConfig::kConfigEnv, configPath.c_str(), 1);
    }
    if (!dataDir.empty()) {
        std::error_code ec;
        // The error code keeps this from throwing. Success is judged by whether the folder exists
        // afterwards, so one that was already there is accepted.
        std::filesystem::create_directories(dataDir, ec);
        if (!std::filesystem::is_directory(dataDir)) {
            return Usage("--data-dir: cannot make the folder " + dataDir);
        }
    }

    // Without a window, pages are scripted: how they answer comes from this file.
    platform::ScriptedWebRules webRules;
    if (!webPagePath.empty()) {
        // The rules are handed only to the scripted host, which a run with a window does not
        // install.
        if (window) return Usage("--web-page is for runs without --window");
        std::ifstream rulesIn(webPagePath, std::ios::binary);
        if (!rulesIn) return Usage("cannot read " + webPagePath);
        std::stringstream rulesText;
        rulesText << rulesIn.rdbuf();
        std::string error;
        webRules = platform::ScriptedWebRules::Parse(rulesText.str(), error);
        if (!error.empty()) return Usage("--web-page " + webPagePath + ": " + error);
    }

    engine::EngineDriver::Options options;
    engine::Backend* windowBackend = nullptr;  // the driver wraps it; the browser needs it
    options.frameSeconds = 1.0 / fps;
    options.dataDir = dataDir;
    options.tempPrefix = "pipfold-drive-";
    if (window) {
        std::string error;
        auto backend = engine::SdlBackend::Create(error);
        if (!backend) {
            std::cerr << "drive: " << error << "\n";
            return 1;
        }
        // Taken before the move, which leaves the local pointer empty. The driver owns the backend
        // from then on, so this pointer is usable only while the driver lives.
        windowBackend = backend.get();
        options.backend = std::move(backend);
    }
    // The same script gives the same lines on every machine: the network counts
    // as reachable (it sets prices) and the player service signs in at once.
    platform::Services::SetNetwork(std::make_shared<platform::FixedReachability>(true));
    platform::Services::SetSocial(std::make_shared<platform::SilentSocialService>());
    int status = 0;
    {
        // The inner block ends the driver's life before the services are put back below, while
        // status is declared outside to survive it.
        engine::EngineDriver driver(std::move(options));
        engine::Log::SetEchoToStderr(false);
        engine::Log::OpenFile(driver.dataDir() + "/pipfold.log");
        if (window) {
            // A window paces its frames by the clock; a headless run has only the wait for
            // requests to slow it.
            driver.engine().time().targetFrameRate = fps;
        } else {
            // First of its phase, so the answers it waited for are polled in the same frame.
            driver.engine().System<NetworkPace>().frameMilliseconds = std::max(1, 1000 / fps);
        }
        // Started after --config has set the environment variable it reads, and held in a local
        // until the block ends.
        auto sandbox = SandboxLauncher::StartIfConfigured();
        if (windowBackend) {
            DesktopWebView::Use(*windowBackend);
        } else {
            platform::WebViews::SetHost(std::make_shared<platform::ScriptedWebHost>(webRules));
        }
        DemoScene::Register(driver.engine());
        GameScene::Register();
        ShowcaseScenes::Register();
        LastDropSetup::Register();
        StartUpScenes::Register();
        // The same pieces on every run.
        SeededRun::Seed(1);
        // Asked only after all the registrations above, since a scene is known by name from then
        // on.
        if (!driver.engine().HasScene(scene)) {
            engine::Log::CloseFile();
            std::cerr << "drive: no scene named \"" << scene << "\"\n";
            // Sets the status instead of returning, so the cleanup after this branch still runs.
            status = 2;
        } else {
            // Made by the first headless screenshot and reused by later ones; a script that takes
            // none never creates a renderer.
            std::unique_ptr<engine::OffscreenBackend> offscreen;
            auto shot = [&](const std::string& file, std::string& error) {
                if (window) return SaveWindowFrame(driver.engine().backend(), file, error);
                // Headless frames are not drawn; the offscreen renderer draws this one.
                if (!offscreen) offscreen = engine::OffscreenBackend::Create(error);
                if (!offscreen) return false;
                offscreen->Render(driver.engine());
                return offscreen->SavePng(file, error);
            };
            DriveRunner runner(driver, shot);
            // The scene is loaded before the first step, so the script starts with its objects in
            // place.
            driver.engine().LoadSceneNow(scene);
            status = runner.Run(script.steps, std::cout);
            // As the game does on the way out: a best score of a game left half-way.
            if (SceneContext* game = SceneContext::Of(driver.engine());
                game && game->scoreHandler) {
                // Skipped when the scene at the end has no game context or score handler.
                game->scoreHandler->saveHighScoreToPrefs();
            }
            engine::Log::CloseFile();
        }
        // Stands after both branches but inside the block, so it runs for an unknown scene too and
        // while the engine still exists.
        DesktopWebView::Undo();
    }
    // Released only now, so the driver's own shutdown still finds the fixed services in place.
    platform::Services::SetNetwork(nullptr);
    platform::Services::SetSocial(nullptr);
    return status;
}

}  // namespace pipfold::app
