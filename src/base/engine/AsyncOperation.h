#pragma once

namespace engine {

// A background scene load. Progress climbs to 0.9 while the scene loads and
// stays there until activation is allowed; then the scene replaces the
// current one at the end of that frame and the operation is done.
class AsyncOperation {
  public:
    [[nodiscard]] float progress() const { return progress_; }
    [[nodiscard]] bool isDone() const { return isDone_; }
    [[nodiscard]] bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

  private:
    friend class Engine;
    float progress_ = 0;
    bool isDone_ = false;
    bool allowSceneActivation_ = true;
};

}  // namespace engine
