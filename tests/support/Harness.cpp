/*
 * Connects the tests to the engine driver: it hands over the options, then turns world points into
 * pointer input.
 */
#include "support/Harness.h"

namespace pipfold::test {

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) {
    engine::EngineDriver::Options o;
    o.frameSeconds = options.frameSeconds;
    o.asyncLoadFrames = options.asyncLoadFrames;
    o.dataDir = options.dataDir;
    driver_ = std::make_unique<engine::EngineDriver>(std::move(o));
}

engine::Vector3 Harness::WorldToScreen(engine::Vector3 world) const {
    engine::Vector2 s = engine::EngineDriver::WorldToScreen(world);
    return {s.x, s.y, 0};
}

void Harness::DragWorld(engine::Vector3 from, engine::Vector3 to, int frames) {
    PressWorld(from);
    // Counting from 1 avoids repeating the press point and ends exactly on `to`: with 10 frames t
    // runs from 0.1 to 1. With 0 frames the loop is skipped, leaving only press and release.
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        MoveWorld(engine::Vector3::Lerp(from, to, t));
    }
    ReleaseWorld(to);
}

}  // namespace pipfold::test
