/*
 * Copies a square of the finished frame into a screen-sized picture, then keeps it in screenshot
 * and registers it as a sprite. grabScreenshot only starts the coroutine, so callers must not
 * count on the picture when it returns; if the pixels cannot be read, the earlier picture stays.
 */
#include "ui/social/ScreenshotHandler.h"

#include <cstring>
#include <vector>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/Screen.h"
#include "base/engine/ui/SpriteLibrary.h"

namespace pipfold {

void ScreenshotHandler::grabScreenshot() {
    StartCoroutine(Capture());
}

engine::Task ScreenshotHandler::Capture() {
    co_await engine::EndOfFrame{};
    width = engine::Screen::width();
    height = engine::Screen::height();
    std::vector<std::uint8_t> rgba;
    if (!gameObject()->engine().backend().ReadPixels(kX, kY, kSize, kSize, rgba)) {
        engine::Log::Warning("screenshot: this backend keeps no picture of the screen");
        co_return;
    }
    auto picture = std::make_shared<engine::Pixmap>(width, height);
    // Picture rows run top to bottom; the copy sits in the bottom-left corner.
    int rows = std::min(kSize, height), cols = std::min(kSize, width);
    for (int r = 0; r < rows; ++r) {
        // With a height of 720, rows is 285 and the copy fills rows 435 to 719.
        int destRow = height - rows + r;
        // The source row is kSize pixels wide even when a narrow screen cuts cols; each pixel
        // takes 4 bytes.
        std::memcpy(picture->data() + (static_cast<size_t>(destRow) * width) * 4,
                    rgba.data() + static_cast<size_t>(r) * kSize * 4,
                    static_cast<size_t>(cols) * 4);
    }
    screenshot = picture;
    engine::SpriteLibrary::Instance().RegisterPixmap("screenshot", *picture);
}

}  // namespace pipfold
