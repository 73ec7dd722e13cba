#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pipfold::test {

// What the X server named by DISPLAY shows, read back from its root window
// (kept apart: the X headers define names that clash with the engine's).
class RootPicture {
  public:
    RootPicture();
    [[nodiscard]] bool ok() const { return width_ > 0; }
    // 0xRRGGBB of the screen pixel at (x, y), origin top-left.
    [[nodiscard]] std::uint32_t At(int x, int y) const {
        return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                       static_cast<size_t>(x)];
    }

  private:
    int width_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace pipfold::test
