#pragma once

#include <memory>

#include "base/engine/Component.h"
#include "base/engine/ui/Pixmap.h"
#include "core/SceneInstance.h"

namespace pipfold {

// Captures part of the screen for the results panel: after the frame is
// drawn, the 285 × 285 pixels at (32, 165) go into a screen-sized picture at
// its bottom-left corner. The picture is also the sprite "screenshot".
class ScreenshotHandler : public SceneInstance<ScreenshotHandler> {
  public:
    static constexpr int kX = 32, kY = 165, kSize = 285;

    std::shared_ptr<engine::Pixmap> screenshot;
    int width = 0;
    int height = 0;

    void grabScreenshot();

  private:
    engine::Task Capture();
};

}  // namespace pipfold
