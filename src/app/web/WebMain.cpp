// The game in a browser page. The page gives the canvas (Module.canvas) and
// the packed files (assets, configuration, fonts); the browser calls one
// engine step per display frame. What the game keeps (its preferences and
// log) lives in /data, a folder the browser keeps across visits (IndexedDB):
// read back before the game starts, written back in the frame of every
// commit and when the page is hidden or left.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/sim/SeededRun.h"
#include "base/engine/Engine.h"
#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/PrefsStore.h"
#include "base/engine/web/WebBackend.h"
#include "base/payment/FunctionDefine.h"
#include "base/platform/webview/FrameWebHost.h"
#include "base/platform/webview/WebViews.h"
#include "base/util/GameConfig.h"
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
// clang-format on

struct Game {
    std::unique_ptr<engine::Engine> engine;
    long flushedCommits = 0;
    int visitGeneration = 0;
};

// The page's requests are signed with its visit's key wherever the desktop
// signs with the secrets, which the page never has.
void TakeVisitKey(Game& game) {
    const int generation = pipfold_visit_generation();
    if (generation == game.visitGeneration) return;
    game.visitGeneration = generation;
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
    TakeVisitKey(*game);
    if (pipfold_visit_hold()) return;
    game->engine->Step();
    // A move settled or money committed in this frame reaches the browser's store now.
    long commits = engine::PlayerPrefs::Store().commits();
    if (commits != game->flushedCommits) {
        game->flushedCommits = commits;
        pipfold_flush_data();
    }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pipfold_start() {
    std::string error;
    auto backend = engine::WebBackend::Create(error);
    if (!backend) {
        engine::Log::Error("pipfold: " + error, engine::LogAudience::Player);
        return;
    }
    // Lives as long as the page.
    auto* game = new Game{std::make_unique<engine::Engine>(std::move(backend))};
    engine::Log::OpenFile(std::string(kDataDir) + "/pipfold.log");
    // The payment center and the game server are the ones that served the page.
    if (char* origin = pipfold_page_origin()) {
        pipfold::GameConfig::SetRunServerUrl(origin);
        std::free(origin);
    }
    pipfold::LinkFailureNotice::Install(*game->engine);
    // Payment pages open in a frame over the game.
    platform::WebViews::SetHost(std::make_shared<platform::FrameWebHost>());
    pipfold::GameScene::Register();
    pipfold::StartUpScenes::Register();
    if (int seed = pipfold_page_seed(); seed >= 0) {
        pipfold::app::SeededRun::Seed(static_cast<std::uint32_t>(seed));
    }
    TakeVisitKey(*game);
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
