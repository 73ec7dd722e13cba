#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace pipfold::app {

// pipfold --screenshot FILE [--scene NAME] [--frames N] [settings for eyes and
// motion]: builds the scene on
// the offscreen backend, steps N frames and writes the last as a 1080 × 1920
// PNG. Needs no display.
class ScreenshotCommand {
  public:
    // One second at the fixed frame step: the dice and panels have finished
    // popping in, where the first few frames catch them as dots.
    static constexpr int kDefaultFrames = 60;

    // Registers the scenes a picture can be taken of.
    using SceneRegistrar = std::function<void(engine::Engine&)>;
    static int Run(int argc, char** argv, const SceneRegistrar& registerScenes);
};

}  // namespace pipfold::app
