// The game in a browser page. The page gives the canvas (Module.canvas) and
// the packed files (assets, configuration, fonts); the browser calls one
// engine step per display frame. What the game keeps (its preferences and
// log) lives in /data, a folder the browser keeps across visits (IndexedDB):
// read back before the game starts, written back in the frame of every
// commit and when the page is hidden or left.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/LastDropSetup.h"
#include "app/drive/DriveRunner.h"
#include "app/drive/DriveScript.h"
#include "app/sim/SeededRun.h"
#include "base/engine/Engine.h"
#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/PrefsStore.h"
#include "base/engine/headless/EngineDriver.h"
#include "base/engine/ui/PngEncoder.h"
#include "base/engine/web/WebBackend.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/Reachability.h"
#include "base/platform/Services.h"
#include "base/platform/SocialService.h"
#include "base/platform/webview/FrameWebHost.h"
#include "base/platform/webview/WebViews.h"
#include "base/util/GameConfig.h"
#include "core/flow/PlayMovie.h"
#include "scenes/GameScene.h"
#include "scenes/StartUpScenes.h"
#include "ui/social/LinkFailureNotice.h"

namespace {

constexpr const char* kDataDir = "/data";

// clang-format off
// Mounts the kept folder and reads it back, then starts the game.
EM_JS(void, pipfold_mount_data, (const char* dir), {
    var path = UTF8ToString(dir);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    var flushing = false, again = false;
    // One write-back at a time; a commit during one asks for another after it.
    Module.pipfoldFlushData = function () {
        if (flushing) { again = true; return; }
        flushing = true;
        FS.syncfs(false, function (err) {
            flushing = false;
            if (err) console.warn('[warning] data: not kept by the browser: ' + err);
            Module.pipfoldFlushedAt = performance.now();
            if (again) { again = false; Module.pipfoldFlushData(); }
        });
    };
    var hidden = function () { if (document.visibilityState === 'hidden') Module.pipfoldFlushData(); };
    document.addEventListener('visibilitychange', hidden);
    window.addEventListener('pagehide', function () { Module.pipfoldFlushData(); });
    var start = function () {
        FS.syncfs(true, function (err) {
            if (err) console.warn('[warning] data: cannot read what the browser kept: ' + err);
            // The store's first requests (a pending order asked about) are signed
            // with this visit's key, so it comes first; offline there is none.
            Promise.resolve(Module.pipfoldFirstVisitKey).then(function () { _pipfold_start(); });
        });
    };
    // One game per browser profile, as one per data folder on the desktop: a
    // second tab says so and leaves the kept folder alone. The lock lasts as
    // long as the tab.
    if (!navigator.locks) {
        console.warn('[warning] pipfold: this page cannot tell a second tab (no Web Locks); starting anyway');
        start();
        return;
    }
    navigator.locks.request('pipfold-data', {ifAvailable: true}, function (lock) {
        if (!lock) {
            var text = 'Pipfold is already open in another tab of this browser. Close it to play here.';
            console.error('[error] pipfold: ' + text);
            if (Module.onSecondCopy) Module.onSecondCopy(text);
            return;
        }
        start();
        return new Promise(function () {});
    });
});

// The page's "seed" parameter (?seed=N): the same pieces on every visit, as
// `pipfold drive` plays them; -1 without one.
EM_JS(int, pipfold_page_seed, (), {
    var seed = new URLSearchParams(window.location.search).get('seed');
    var n = Number(seed);
    return seed !== null && seed !== "" && Number.isInteger(n) && n >= 0 && n < 1e9 ? n : -1;
});

// The page's origin ("https://host:port"): the servers that served it.
EM_JS(char*, pipfold_page_origin, (), {
    var origin = window.location.origin;
    var size = lengthBytesUTF8(origin) + 1;
    var p = _malloc(size);
    stringToUTF8(origin, p, size);
    return p;
});

EM_JS(void, pipfold_flush_data, (), {
    Module.pipfoldFlushData();
});

// The visit's key (see pipfold-page.js): which one it is, the key itself
// (freed by the caller), and whether the game waits for a new one.
EM_JS(int, pipfold_visit_generation, (), {
    return Module.pipfoldVisit ? Module.pipfoldVisit.generation : 0;
});
EM_JS(char*, pipfold_visit_key, (), {
    var key = Module.pipfoldVisit ? Module.pipfoldVisit.key : "";
    var size = lengthBytesUTF8(key) + 1;
    var p = _malloc(size);
    stringToUTF8(key, p, size);
    return p;
});
EM_JS(int, pipfold_visit_hold, (), {
    return Module.pipfoldVisit && Module.pipfoldVisit.hold ? 1 : 0;
});
// The page's "drive" parameter (?drive): the page plays `pipfold drive`
// scripts handed to Module.pipfoldDrive instead of starting the game.
EM_JS(int, pipfold_page_drive, (), {
    return new URLSearchParams(window.location.search).has('drive') ? 1 : 0;
});

// Module.pipfoldDrive(script, scene) runs a script and resolves to its report:
// the JSON lines and the shots it took (base64 PNGs by name). One at a time.
EM_JS(void, pipfold_offer_drive, (), {
    Module.pipfoldDrive = function (script, scene) {
        if (Module.pipfoldDriveDone) return Promise.reject(new Error('a script is already running'));
        return new Promise(function (resolve) {
            Module.pipfoldDriveDone = function (lines, status, shotList) {
                Module.pipfoldDriveDone = null;
                var shots = {};
                shotList.split('\n').filter(Boolean).forEach(function (name) {
                    var bytes = FS.readFile(name);
                    var text = "";
                    for (var i = 0; i < bytes.length; i += 0x8000)
                        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
                    shots[name] = btoa(text);
                });
                resolve({status: status, lines: lines.split('\n').filter(Boolean), shots: shots});
            };
            var put = function (text) {
                var size = lengthBytesUTF8(text) + 1;
                var p = _malloc(size);
                stringToUTF8(text, p, size);
                return p;
            };
            var a = put(script), b = put(scene || "");
            _pipfold_drive(a, b);
            _free(a);
            _free(b);
        });
    };
    Module.pipfoldDriveReady = true;
});

EM_JS(void, pipfold_drive_done, (const char* lines, int status, const char* shots), {
    Module.pipfoldDriveDone(UTF8ToString(lines), status, UTF8ToString(shots));
});
// clang-format on

struct Game {
    std::unique_ptr<engine::Engine> engine;
    long flushedCommits = 0;
    int visitGeneration = 0;
};

// The page's requests are signed with its visit's key wherever the desktop
// signs with the secrets, which the page never has.
void TakeVisitKey(int& taken) {
    const int generation = pipfold_visit_generation();
    if (generation == taken) return;
    taken = generation;
    std::unique_ptr<char, decltype(&std::free)> raw(pipfold_visit_key(), &std::free);
    const std::string key = raw ? raw.get() : "";
    pipfold::GameConfig::SetRunSecrets(key, key, key);
    if (auto* hub = pipfold::FunctionDefine::Instance()) {
        hub->payCenterAppSecret = key;
        hub->messageEncryptKey = key;
        hub->authKey = key;
    }
}

void Step(void* arg) {
    auto* game = static_cast<Game*>(arg);
    TakeVisitKey(game->visitGeneration);
    if (pipfold_visit_hold()) return;
    game->engine->Step();
    // A move settled or money committed in this frame reaches the browser's store now.
    long commits = engine::PlayerPrefs::Store().commits();
    if (commits != game->flushedCommits) {
        game->flushedCommits = commits;
        pipfold_flush_data();
    }
}

// The payment center and the game server are the ones that served the page.
void UsePageServers() {
    if (char* origin = pipfold_page_origin()) {
        pipfold::GameConfig::SetRunServerUrl(origin);
        std::free(origin);
    }
}

// A script played on the page: the runner as `pipfold drive` has it, over
// the page's own backend, one engine frame per frame of the page.
struct Drive {
    std::unique_ptr<engine::EngineDriver> driver;
    std::unique_ptr<pipfold::app::DriveRunner> runner;
    std::optional<engine::FramePlan> plan;
    std::ostringstream out;
    std::string shots;   // the files shots wrote, one a line
    size_t printed = 0;  // of `out`, on the page's console so far
    int status = 1;
    int visitGeneration = 0;
};

// The frame the page shows, as a PNG in the page's memory file system.
bool SaveShot(Drive& drive, const std::string& file, std::string& error) {
    engine::Backend& backend = drive.driver->engine().backend();
    const int w = backend.ScreenWidth();
    const int h = backend.ScreenHeight();
    std::vector<std::uint8_t> rgba;
    if (!backend.ReadPixels(0, 0, w, h, rgba)) {
        error = "the page keeps no picture of its frame";
        return false;
    }
    std::vector<std::uint8_t> png = engine::PngEncoder::Encode(w, h, [&](int y, std::uint8_t* row) {
        const auto* from = rgba.data() + static_cast<ptrdiff_t>(y) * w * 4;
        for (int x = 0; x < w * 4; ++x) row[x] = (x % 4 == 3) ? 255 : from[x];
    });
    std::ofstream file_out(file, std::ios::binary | std::ios::trunc);
    file_out.write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    file_out.close();
    if (png.empty() || !file_out) {
        error = "cannot write " + file;
        return false;
    }
    drive.shots += file + "\n";
    return true;
}

void DriveStepFrame(void* arg) {
    auto* drive = static_cast<Drive*>(arg);
    TakeVisitKey(drive->visitGeneration);
    if (pipfold_visit_hold()) return;
    const bool more = drive->plan->Next();
    // Each step's line on the console as it ends, for a run watched as it goes.
    const std::string text = drive->out.str();
    if (text.size() > drive->printed) {
        std::cout << text.substr(drive->printed) << std::flush;
        drive->printed = text.size();
    }
    if (more) {
        drive->driver->Step();
        return;
    }
    emscripten_cancel_main_loop();
    engine::Log::CloseFile();
    // The page's next script starts afresh; this one's game stays on screen.
    const std::string lines = drive->out.str();
    const std::string shots = drive->shots;
    const int status = drive->status;
    pipfold_drive_done(lines.c_str(), status, shots.c_str());
}

Drive* current_drive = nullptr;

}  // namespace

// Plays `script` on `scene` (the first scene when empty); the report reaches
// the page's Module.pipfoldDriveDone when the script ends.
extern "C" EMSCRIPTEN_KEEPALIVE void pipfold_drive(const char* scriptText, const char* sceneName) {
    using pipfold::app::DriveScript;
    const std::string scene = sceneName && *sceneName ? sceneName : pipfold::StartUpScenes::kFirst;
    DriveScript script = pipfold::app::ParseDriveScript(scriptText ? scriptText : "");
    if (!script.error.empty()) {
        pipfold_drive_done(("drive: " + script.error + "\n").c_str(), 2, "");
        return;
    }
    // The last script's game goes before the next one's starts.
    delete current_drive;
    current_drive = nullptr;
    std::string error;
    auto backend = engine::WebBackend::Create(error);
    if (!backend) {
        pipfold_drive_done(("drive: " + error + "\n").c_str(), 1, "");
        return;
    }
    auto* drive = new Drive;
    engine::EngineDriver::Options options;
    options.backend = std::move(backend);
    options.tempPrefix = "pipfold-drive-";
    drive->driver = std::make_unique<engine::EngineDriver>(std::move(options));
    engine::Engine& engine = drive->driver->engine();
    engine::Log::OpenFile(drive->driver->dataDir() + "/pipfold.log");
    UsePageServers();
    // As on the desktop: the same script gives the same lines on every run.
    platform::Services::SetNetwork(std::make_shared<platform::FixedReachability>(true));
    platform::Services::SetSocial(std::make_shared<platform::SilentSocialService>());
    pipfold::LinkFailureNotice::Install(engine);
    platform::WebViews::SetHost(std::make_shared<platform::FrameWebHost>());
    pipfold::GameScene::Register();
    pipfold::StartUpScenes::Register();
    pipfold::app::LastDropSetup::Register();
    pipfold::app::SeededRun::Seed(1);
    if (!engine.HasScene(scene)) {
        delete drive;
        pipfold_drive_done(("drive: no scene named \"" + scene + "\"\n").c_str(), 2, "");
        return;
    }
    current_drive = drive;
    TakeVisitKey(drive->visitGeneration);
    drive->runner = std::make_unique<pipfold::app::DriveRunner>(
        *drive->driver,
        [drive](const std::string& file, std::string& why) { return SaveShot(*drive, file, why); });
    engine.LoadSceneNow(scene);
    drive->plan.emplace(drive->runner->Plan(std::move(script.steps), drive->out, drive->status));
    emscripten_set_main_loop_arg(DriveStepFrame, drive, 0, false);
}

extern "C" EMSCRIPTEN_KEEPALIVE void pipfold_start() {
    if (pipfold_page_drive()) {
        pipfold_offer_drive();
        return;
    }
    std::string error;
    auto backend = engine::WebBackend::Create(error);
    if (!backend) {
        engine::Log::Error("pipfold: " + error, engine::LogAudience::Player);
        return;
    }
    // Lives as long as the page.
    auto* game = new Game{std::make_unique<engine::Engine>(std::move(backend))};
    engine::Log::OpenFile(std::string(kDataDir) + "/pipfold.log");
    UsePageServers();
    pipfold::LinkFailureNotice::Install(*game->engine);
    // Payment pages open in a frame over the game.
    platform::WebViews::SetHost(std::make_shared<platform::FrameWebHost>());
    pipfold::GameScene::Register();
    pipfold::StartUpScenes::Register();
    // No movie player in the browser: the logo is drawn by the game.
    pipfold::PlayMovie::drawLogo = true;
    if (int seed = pipfold_page_seed(); seed >= 0) {
        pipfold::app::SeededRun::Seed(static_cast<std::uint32_t>(seed));
    }
    TakeVisitKey(game->visitGeneration);
    game->engine->LoadSceneNow(pipfold::StartUpScenes::kFirst);
    game->flushedCommits = engine::PlayerPrefs::Store().commits();
    emscripten_set_main_loop_arg(Step, game, 0, false);
}

int main() {
    engine::Log::SetConsoleLines(engine::ConsoleLines::Every);
    setenv("PIPFOLD_DATA_DIR", kDataDir, 1);
    pipfold_mount_data(kDataDir);
    return 0;
}
