// The game window on a real X server without a window manager (Xvfb, started
// here on a display of its own), the bare desktop a first player may have.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "base/engine/Camera.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "base/engine/Log.h"
#include "base/engine/Paths.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/sdl/SdlBackend.h"
#include "engine_sdl/LoadedLibraries.h"
#include "engine_sdl/RootPicture.h"
#include "support/TempDir.h"

extern char** environ;

namespace pipfold::test {
namespace {

constexpr int kScreenW = 1366;
constexpr int kScreenH = 768;

// One Xvfb for the whole program; its root window is white, so what the game
// covers shows. It must not reset when the last window closes: the next one
// would find no server for a moment.
class XServer : public ::testing::Environment {
  public:
    void SetUp() override {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::string fd = std::to_string(fds[1]);
        std::string screen = std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              screen.c_str(), "-nolisten",  "tcp",      "-wr",     nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) pid_ = -1;
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start (the xvfb package is missing?)";
        setenv("DISPLAY", (":" + number).c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Video stays up between the windows, as in the game, where it lives until exit:
        // a fresh start of SDL's X11 driver right after a close now and then finds no server.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

  private:
    pid_t pid_ = -1;
};

const auto* const kXServer = ::testing::AddGlobalTestEnvironment(new XServer);

struct Colour {
    int r, g, b;
    friend bool operator==(const Colour&, const Colour&) = default;
};
std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kGreen{0, 255, 0};
constexpr Colour kRed{255, 0, 0};

Colour At(const RootPicture& screen, int x, int y) {
    std::uint32_t p = screen.At(x, y);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

struct Window {
    TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    engine::SdlBackend* backend = nullptr;

    Window() { engine::Paths::SetDataDirOverride(dir.path()); }
    ~Window() {
        engine.reset();
        engine::Paths::ClearDataDirOverride();
    }
    bool Open() {
        std::string error;
        auto b = engine::SdlBackend::Create(error, dir.File("window.json"));
        EXPECT_TRUE(b) << error;
        if (!b) return false;
        KeepLoadedLibrariesLoaded();
        backend = b.get();
        engine::EngineOptions o;
        o.prefsPath = dir.File("prefs.sqlite3");
        engine = std::make_unique<engine::Engine>(std::move(b), o);
        return true;
    }
    void Close() {
        engine.reset();
        backend = nullptr;
    }
    [[nodiscard]] engine::WindowRect Rect() const {
        engine::WindowRect r;
        SDL_GetWindowPosition(backend->window(), &r.x, &r.y);
        SDL_GetWindowSize(backend->window(), &r.w, &r.h);
        return r;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
        SDL_Delay(20);
        engine->Step();
    }
};

void PressF11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

// Where the game sees the pointer moved to the window pixel (x, y).
engine::Vector3 PointerAt(Window& w, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(w.backend->window());
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    w.engine->Step();
    return engine::Input::mousePosition();
}

// A green board with a red square in its middle.
void Board() {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = {0, 1, 0, 1};
    camera->orthographicSize = 10;  // 96 design pixels a unit
    engine::GameObject* go = engine::GameObject::Create("Square");
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = {"white", {2, 2}};  // 192 × 192 design pixels
    r->color = {1, 0, 0, 1};
}

// The centred 9:16 window a 1366 × 768 screen holds with its title bar.
constexpr engine::WindowRect kFirstPlace{480, 40, 405, 720};

// Xvfb has no direct rendering: OpenGL there is Mesa drawing on the CPU through
// LLVM (tens of megabytes before the first frame) for what SDL's own software
// renderer draws as well.
TEST(WindowOnX, WithoutDirectRenderingTheWindowDrawsInSoftwareWithoutLoadingGl) {
    Window w;
    ASSERT_TRUE(w.Open());
    w.Steps(1);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(w.backend->renderer(), &info), 0) << SDL_GetError();
    EXPECT_STREQ(info.name, "software");
    std::vector<std::string> gl;
    ForEachLoadedLibrary([&](const std::string& name) {
        if (name.find("libLLVM") != std::string::npos || name.find("_dri.so") != std::string::npos)
            gl.push_back(name);
    });
    EXPECT_TRUE(gl.empty()) << gl.front();
}

TEST(WindowOnX, OpensAtTheLargestPortraitSizeAndComesBackWhereItWasLeft) {
    Window w;
    ASSERT_TRUE(w.Open());
    EXPECT_EQ(w.Rect(), kFirstPlace);
    SDL_SetWindowPosition(w.backend->window(), 50, 60);
    SDL_SetWindowSize(w.backend->window(), 360, 640);
    w.Steps(2);
    w.Close();
    ASSERT_TRUE(std::ifstream(w.dir.File("window.json")));

    ASSERT_TRUE(w.Open());
    EXPECT_EQ(w.Rect(), (engine::WindowRect{50, 60, 360, 640}));
    // Left in full screen, it comes back as the window it was before.
    PressF11();
    w.Steps(2);
    EXPECT_EQ(w.Rect().w, kScreenW);
    w.Close();
    ASSERT_TRUE(w.Open());
    EXPECT_EQ(w.Rect(), (engine::WindowRect{50, 60, 360, 640}));
    w.Close();

    {
        std::ofstream(w.dir.File("window.json")) << "{\"x\": 50, \"y\"";
        engine::LogCapture log;
        ASSERT_TRUE(w.Open());
        EXPECT_EQ(w.Rect(), kFirstPlace);
        EXPECT_TRUE(log.Contains("window.json is damaged"));
        w.Close();
    }
    std::ofstream(w.dir.File("window.json")) << R"({"x":3000,"y":60,"w":360,"h":640})";
    ASSERT_TRUE(w.Open());
    EXPECT_EQ(w.Rect(), kFirstPlace) << "a place on no screen is not used";
}

// The place follows the window without a clean close, once it has stood
// still; the signals that end the game close it as the player would.
TEST(WindowOnX, ThePlaceIsKeptWhenTheWindowSettlesAndWhenTheGameIsStopped) {
    Window w;
    ASSERT_TRUE(w.Open());
    const std::string file = w.dir.File("window.json");
    const std::vector<engine::WindowRect> screen = {{0, 0, kScreenW, kScreenH}};
    w.backend->SetPlacementSettleSeconds(0);
    SDL_SetWindowPosition(w.backend->window(), 50, 60);
    SDL_SetWindowSize(w.backend->window(), 360, 640);
    w.Steps(2);
    EXPECT_EQ(engine::WindowPlacement::Restore(file, screen),
              (engine::WindowRect{50, 60, 360, 640}))
        << "kept while the game still runs";

    const struct {
        int signal;
        engine::WindowRect to;
    } stops[] = {{SIGTERM, {70, 80, 360, 640}}, {SIGINT, {90, 40, 405, 720}}};
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.signal);
        // A signal the test was started ignoring (SIGINT in a background job)
        // is left ignored by SDL, and by the game with it.
        struct sigaction now {};
        sigaction(stop.signal, nullptr, &now);
        if (now.sa_handler == SIG_IGN) continue;
        if (!w.engine) {
            ASSERT_TRUE(w.Open());
        }
        // Never settled by itself: only the way out can keep this place.
        w.backend->SetPlacementSettleSeconds(1e9);
        const engine::WindowRect before = w.Rect();
        SDL_SetWindowPosition(w.backend->window(), stop.to.x, stop.to.y);
        SDL_SetWindowSize(w.backend->window(), stop.to.w, stop.to.h);
        w.Steps(2);
        EXPECT_EQ(engine::WindowPlacement::Restore(file, screen), before);
        raise(stop.signal);
        w.Steps(1);
        EXPECT_TRUE(w.backend->QuitRequested());
        w.Close();
        EXPECT_EQ(engine::WindowPlacement::Restore(file, screen), stop.to);
    }
}

TEST(WindowOnX, F11FillsTheScreenWithTheBoardCentredAndGivesTheWindowBack) {
    Window w;
    ASSERT_TRUE(w.Open());
    Board();
    w.Steps(2);

    PressF11();
    w.Steps(3);
    {
        RootPicture screen;
        ASSERT_TRUE(screen.ok());
        // 768 rows high, the picture is 432 wide from x 467: bars on both sides.
        const struct {
            int x, y;
            Colour colour;
        } full[] = {
            {683, 384, kRed},    {683, 2, kGreen},   {683, 765, kGreen}, {471, 384, kGreen},
            {895, 384, kGreen},  {462, 384, kBlack}, {904, 384, kBlack}, {4, 4, kBlack},
            {1361, 763, kBlack}, {640, 384, kGreen}, {726, 384, kGreen},
        };
        for (const auto& p : full) {
            EXPECT_EQ(At(screen, p.x, p.y), p.colour) << "full screen at " << p.x << "," << p.y;
        }
    }
    // The pointer lands where the picture is: 43 and 77 pixels into it at 0.4 a design pixel.
    engine::Vector3 at = PointerAt(w, 467 + 43, 77);
    EXPECT_NEAR(at.x, 107.5f, 1.5f);
    EXPECT_NEAR(at.y, 1920 - 192.5f, 1.5f);

    PressF11();
    w.Steps(3);
    EXPECT_EQ(w.Rect(), kFirstPlace);
    {
        RootPicture screen;
        ASSERT_TRUE(screen.ok());
        // The window again: 405 × 720 at (480, 40), the square 72 pixels across its middle.
        const struct {
            int x, y;
            Colour colour;
        } windowed[] = {
            {682, 400, kRed},   {484, 44, kGreen},  {880, 755, kGreen}, {4, 4, kWhite},
            {470, 400, kWhite}, {895, 400, kWhite}, {640, 400, kGreen}, {724, 400, kGreen},
        };
        for (const auto& p : windowed) {
            EXPECT_EQ(At(screen, p.x, p.y), p.colour) << "window at " << p.x << "," << p.y;
        }
    }
    at = PointerAt(w, 40, 75);  // at 0.375 a design pixel
    EXPECT_NEAR(at.x, 106.7f, 1.5f);
    EXPECT_NEAR(at.y, 1920 - 200.f, 1.5f);
}

// In software only the rectangles that changed go up to the window: what
// moved must show at its new place and be gone from the old.
TEST(WindowOnX, InSoftwareAMovedSquareShowsWhereItWentAndLeavesNothingBehind) {
    Window w;
    ASSERT_TRUE(w.Open());
    Board();
    w.Steps(2);
    {
        RootPicture screen;
        ASSERT_TRUE(screen.ok());
        EXPECT_EQ(At(screen, 682, 400), kRed);
    }
    // Three units right: 288 design pixels, 108 in the 405-pixel window.
    engine::GameObject::Find("Square")->transform()->SetPosition({3, 0, 0});
    w.Steps(2);
    RootPicture screen;
    ASSERT_TRUE(screen.ok());
    EXPECT_EQ(At(screen, 682, 400), kGreen);
    EXPECT_EQ(At(screen, 790, 400), kRed);
}

}  // namespace
}  // namespace pipfold::test
