#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/engine/AsyncOperation.h"

namespace engine {

enum class ThreadPriority { Low, BelowNormal, Normal, High };

// Scenes are builder functions registered by name.
class SceneManager {
  public:
    static void Register(const std::string& name, std::function<void()> builder);
    // Replaces the current scene at the end of this frame; objects marked to
    // survive scene loads stay.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    [[nodiscard]] static const std::string& activeSceneName();

    // Kept for callers that tune background loading; loads here take a fixed number of frames.
    static void SetBackgroundLoadingPriority(ThreadPriority priority);
    [[nodiscard]] static ThreadPriority backgroundLoadingPriority();
};

}  // namespace engine
