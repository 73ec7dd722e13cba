#pragma once

#include <vector>

#include "base/engine/Component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace pipfold {

// The start-up logo drawn by the game from its own dice pictures, at the
// movie's pace and over its white, where no movie can play; then on to
// "Loading", as after the movie.
class DrawnLogo : public engine::Component {
  protected:
    void Start() override;
    void Update() override;

  private:
    void Show(int frame);

    struct Die {
        engine::Image* image;
        engine::RectTransform* rect;
    };
    std::vector<Die> dice_;
    float seconds_ = 0;
    bool left_ = false;
};

}  // namespace pipfold
