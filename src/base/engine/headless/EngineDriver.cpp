/*
 * Drives an engine with scripted input, frame by frame. The constructor picks a data folder and a
 * backend, then builds the engine on them. Input is queued on the headless backend, or on an
 * Injector wrapped around a given one, and reaches the engine when it polls for events. Gestures
 * are written as coroutine plans that queue events and yield wherever a frame is due; Play steps
 * those frames, and most of the blocking calls just play the matching plan. Find looks objects up
 * by path.
 */
#include "base/engine/headless/EngineDriver.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/engine/Camera.h"
#include "base/engine/Paths.h"
#include "base/engine/Transform.h"

namespace engine {

// Adds the scripted events after the ones another backend reports.
class EngineDriver::Injector : public Backend {
  public:
    explicit Injector(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}
    void Queue(InputEvent event) { queued_.push_back(std::move(event)); }

    [[nodiscard]] double Now() override { return inner_->Now(); }
    std::vector<InputEvent> PollEvents() override {
        std::vector<InputEvent> events = inner_->PollEvents();
        // Real events come first and scripted ones keep their queue order. The queue is emptied,
        // so an event is delivered once.
        for (auto& e : queued_) events.push_back(std::move(e));
        queued_.clear();
        return events;
    }
    [[nodiscard]] int ScreenWidth() const override { return inner_->ScreenWidth(); }
    [[nodiscard]] int ScreenHeight() const override { return inner_->ScreenHeight(); }
    void Render(Engine& engine) override { inner_->Render(engine); }
    void EndFrame(int targetFrameRate) override { inner_->EndFrame(targetFrameRate); }
    bool ReadPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgba) override {
        return inner_->ReadPixels(x, y, w, h, rgba);
    }
    [[nodiscard]] bool QuitRequested() const override { return inner_->QuitRequested(); }
    void SetClipboardText(const std::string& text) override { inner_->SetClipboardText(text); }
    [[nodiscard]] std::string ClipboardText() const override { return inner_->ClipboardText(); }

  private:
    std::unique_ptr<Backend> inner_;
    std::vector<InputEvent> queued_;
};

EngineDriver::EngineDriver() : EngineDriver(Options{}) {}

EngineDriver::EngineDriver(Options options) {
    if (options.dataDir.empty()) {
        // The TempDir member keeps the folder for as long as the driver lives.
        temp_ = std::make_unique<TempDir>(options.tempPrefix);
        dataDir_ = temp_->path();
    } else {
        dataDir_ = options.dataDir;
    }
    // Set before the engine exists, so a path it looks up while starting already falls in this
    // folder.
    Paths::SetDataDirOverride(dataDir_);
    std::unique_ptr<Backend> backend;
    if (options.backend) {
        auto injector = std::make_unique<Injector>(std::move(options.backend));
        // The engine takes ownership of the backend below, so a plain pointer is kept for
        // queueing. Either injector_ or headless_ is set, never both.
        injector_ = injector.get();
        backend = std::move(injector);
    } else {
        auto headless = std::make_unique<HeadlessBackend>(options.frameSeconds);
        headless_ = headless.get();
        backend = std::move(headless);
    }
    EngineOptions eo;
    eo.prefsPath = dataDir_ + "/prefs.sqlite3";
    eo.asyncLoadFrames = options.asyncLoadFrames;
    engine_ = std::make_unique<Engine>(std::move(backend), eo);
}

EngineDriver::~EngineDriver() {
    // The engine goes first, while the path override and a temporary folder are still there for
    // its shutdown.
    engine_.reset();
    Paths::ClearDataDirOverride();
}

void EngineDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->Step();
        ++frames_;
    }
}

bool EngineDriver::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // The condition is tested after a step, so one that already holds still costs a frame, and
        // a maxFrames of 0 returns false untested.
        Step();
        if (done()) return true;
    }
    return false;
}

double EngineDriver::Clock() const {
    return engine_->time().unscaledTime;
}

void EngineDriver::StepSeconds(double seconds) {
    Play(WaitPlan(seconds));
}

FramePlan EngineDriver::WaitPlan(double seconds) {
    if (headless_) {
        // Half a second at 1/60 is 30 frames. The small subtraction keeps a quotient rounded to
        // just above 30 from becoming 31.
        const int frames = static_cast<int>(std::ceil(seconds / headless_->frameSeconds() - 1e-9));
        for (int i = 0; i < frames; ++i) co_yield Frame{};
        co_return;
    }
    // Frame times are floats; a hair short of the end is the end.
    const double end = Clock() + seconds - 1e-6;
    while (Clock() < end && !engine_->backend().QuitRequested()) co_yield Frame{};
}

// Takes the plan by value, so the coroutine is destroyed on return. Each true from Next is
// answered with exactly one step, which delivers what the plan has just queued.
void EngineDriver::Play(FramePlan plan) {
    while (plan.Next()) Step();
}

void EngineDriver::Queue(InputEvent event) {
    if (headless_) {
        headless_->Queue(std::move(event));
    } else {
        injector_->Queue(std::move(event));
    }
}

void EngineDriver::PressScreen(Vector2 at) {
    Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, at));
    Step();
}

void EngineDriver::MoveScreen(Vector2 at) {
    Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove, at));
    Step();
}

void EngineDriver::ReleaseScreen(Vector2 at) {
    Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, at));
    Step();
}

void EngineDriver::TapScreen(Vector2 at) {
    Play(TapPlan(at));
}

// Nothing is queued until the first Next, as plans start suspended. They use this driver while
// running, so it must outlive them. The press and the release go into separate frames, so the
// engine sees the pointer held in between.
FramePlan EngineDriver::TapPlan(Vector2 at) {
    Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, at));
    co_yield Frame{};
    Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, at));
    co_yield Frame{};
}

void EngineDriver::DragScreen(Vector2 from, Vector2 to, int moves) {
    PressScreen(from);
    for (int i = 1; i <= moves; ++i) {
        // With 4 moves t is 0.25, 0.5, 0.75 and 1, so the last move lands on the end point. With 0
        // moves the loop is skipped and there is no division.
        float t = static_cast<float>(i) / static_cast<float>(moves);
        MoveScreen(from + (to - from) * t);
    }
    ReleaseScreen(to);
}

void EngineDriver::DragScreenFor(Vector2 from, Vector2 to, double seconds) {
    Play(DragPlan(from, to, seconds));
}

FramePlan EngineDriver::DragPlan(Vector2 from, Vector2 to, double seconds) {
    Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, from));
    co_yield Frame{};
    if (headless_) {
        // One move a frame, as many frames as the seconds cover.
        int moves = static_cast<int>(std::ceil(seconds / headless_->frameSeconds() - 1e-9));
        // Even a drag of zero seconds moves once, so the pointer reaches the end before the
        // release. At 1/60 a 0.1 second drag makes 6 moves, 8 frames with press and release.
        moves = std::max(1, moves);
        for (int i = 1; i <= moves; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(moves);
            Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove, from + (to - from) * t));
            co_yield Frame{};
        }
    } else {
        // Read after the press frame has been stepped, so that frame does not count towards the
        // drag time.
        const double start = Clock();
        for (;;) {
            // Progress follows the engine's clock since frame lengths vary here: long frames give
            // fewer moves, not a longer drag. Zero seconds counts as finished, which also avoids
            // dividing by it.
            double t = seconds > 0 ? (Clock() - start) / seconds : 1;
            if (t >= 1 - 1e-6 || engine_->backend().QuitRequested()) break;
            Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove,
                                      from + (to - from) * static_cast<float>(t)));
            co_yield Frame{};
        }
        // The loop stops short of the end, so this move puts the pointer exactly there before it
        // is released. It also runs when a quit request ended the loop.
        Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove, to));
        co_yield Frame{};
    }
    Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, to));
    co_yield Frame{};
}

Vector2 EngineDriver::WorldToScreen(Vector3 world) {
    Camera* cam = Camera::main();
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void EngineDriver::PressKey(KeyCode key, const std::vector<KeyCode>& held) {
    Play(KeyPlan(key, held));
}

void EngineDriver::PressKey(KeyCode key) {
    Play(KeyPlan(key, {}));
}

FramePlan EngineDriver::KeyPlan(KeyCode key, std::vector<KeyCode> held) {
    // Held keys go down ahead of the main key in the same frame and come up after it in the next,
    // so the key is never seen without them.
    for (KeyCode h : held) Queue(InputEvent::Key(InputEvent::Kind::KeyDown, h));
    Queue(InputEvent::Key(InputEvent::Kind::KeyDown, key));
    co_yield Frame{};
    Queue(InputEvent::Key(InputEvent::Kind::KeyUp, key));
    for (KeyCode h : held) Queue(InputEvent::Key(InputEvent::Kind::KeyUp, h));
    co_yield Frame{};
}

void EngineDriver::Type(const std::string& utf8) {
    Play(TypePlan(utf8));
}

FramePlan EngineDriver::TypePlan(std::string utf8) {
    Queue(InputEvent::Typed(utf8));
    co_yield Frame{};
}

void EngineDriver::SetFocus(bool focused) {
    Play(FocusPlan(focused));
}

FramePlan EngineDriver::FocusPlan(bool focused) {
    Queue(InputEvent::Focus(focused));
    co_yield Frame{};
}

namespace {

// The object under `go` that `rest` ("B/C") names; an active one when there is one.
GameObject* Walk(GameObject* go, std::string_view rest) {
    // The whole path has been matched. This also makes a trailing slash harmless: "A/" finds A.
    if (rest.empty()) return go;
    auto slash = rest.find('/');
    std::string_view name = rest.substr(0, slash);
    std::string_view after = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
    GameObject* fallback = nullptr;
    for (Transform* child : go->transform()->children()) {
        GameObject* c = child->gameObject();
        if (c->name() != name) continue;
        // Siblings may share a name, so a branch that lacks the rest of the path is skipped and
        // the next one tried.
        GameObject* found = Walk(c, after);
        if (!found) continue;
        if (found->activeInHierarchy()) return found;
        // The first inactive match is remembered while the search goes on for an active one.
        if (!fallback) fallback = found;
    }
    return fallback;
}

}  // namespace

GameObject* EngineDriver::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    // "A/B/C" splits into "A", matched against the engine's objects, and "B/C", which Walk follows
    // down the children. Without a slash the rest is empty and Walk returns the object itself.
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    GameObject* fallback = nullptr;
    for (GameObject* go : engine_->objects()) {
        if (go->name() != first) continue;
        GameObject* found = Walk(go, rest);
        if (!found) continue;
        if (found->activeInHierarchy()) return found;
        if (!fallback) fallback = found;
    }
    return fallback;
}

}  // namespace engine
