#include <iostream>
#include <memory>

#include "app/Commands.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/headless/HeadlessBackend.h"

namespace pipfold::app {

int RunGame(int /*argc*/, char** /*argv*/) {
    engine::Log::OpenFile(engine::Paths::DataDir() + "/pipfold.log");
    // Until the window backend lands the game runs on the headless backend.
    engine::Log::Info(
        "pipfold: no window backend in this build yet; running headless for 120 frames");
    auto backend = std::make_unique<engine::HeadlessBackend>();
    engine::Engine engine(std::move(backend));
    for (int i = 0; i < 120; ++i) engine.Step();
    engine::Log::Info("pipfold: done");
    return 0;
}

}  // namespace pipfold::app
