#include "support/Harness.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Paths.h"

namespace pipfold::test {

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) {
    if (options.dataDir.empty()) {
        temp_ = std::make_unique<TempDir>();
        dataDir_ = temp_->path();
    } else {
        dataDir_ = options.dataDir;
    }
    engine::Paths::SetDataDirOverride(dataDir_);
    auto backend = std::make_unique<engine::HeadlessBackend>(options.frameSeconds);
    backend_ = backend.get();
    engine::EngineOptions eo;
    eo.prefsPath = dataDir_ + "/prefs.sqlite3";
    eo.asyncLoadFrames = options.asyncLoadFrames;
    engine_ = std::make_unique<engine::Engine>(std::move(backend), eo);
}

Harness::~Harness() {
    engine_.reset();
    engine::Paths::ClearDataDirOverride();
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step();
}

bool Harness::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        engine_->Step();
        if (done()) return true;
    }
    return false;
}

void Harness::StepSeconds(double seconds) {
    Step(static_cast<int>(std::ceil(seconds / backend_->frameSeconds() - 1e-9)));
}

void Harness::PressScreen(float x, float y) {
    backend_->PointerDown(x, y);
    Step();
}

void Harness::MoveScreen(float x, float y) {
    backend_->PointerMove(x, y);
    Step();
}

void Harness::ReleaseScreen(float x, float y) {
    backend_->PointerUp(x, y);
    Step();
}

void Harness::TapScreen(float x, float y) {
    PressScreen(x, y);
    ReleaseScreen(x, y);
}

engine::Vector3 Harness::WorldToScreen(engine::Vector3 world) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return world;
    engine::Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y, 0};
}

void Harness::PressWorld(engine::Vector3 p) {
    auto s = WorldToScreen(p);
    PressScreen(s.x, s.y);
}

void Harness::MoveWorld(engine::Vector3 p) {
    auto s = WorldToScreen(p);
    MoveScreen(s.x, s.y);
}

void Harness::ReleaseWorld(engine::Vector3 p) {
    auto s = WorldToScreen(p);
    ReleaseScreen(s.x, s.y);
}

void Harness::DragWorld(engine::Vector3 from, engine::Vector3 to, int frames) {
    PressWorld(from);
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        MoveWorld(engine::Vector3::Lerp(from, to, t));
    }
    ReleaseWorld(to);
}

void Harness::PressKey(engine::KeyCode key) {
    backend_->KeyDown(key);
    Step();
    backend_->KeyUp(key);
    Step();
}

void Harness::Type(const std::string& utf8) {
    backend_->Text(utf8);
    Step();
}

engine::GameObject* Harness::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (engine::GameObject* root : engine_->rootObjects()) {
        if (slash == std::string_view::npos) {
            if (root->name() == first) return root;
        } else if (root->name() == first) {
            if (auto* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
    }
    if (slash == std::string_view::npos) {
        for (engine::GameObject* go : engine_->objects()) {
            if (go->name() == first) return go;
        }
    }
    return nullptr;
}

}  // namespace pipfold::test
