#pragma once

#include <functional>
#include <string>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"

namespace engine {
class Text;
class GameObject;
}  // namespace engine

namespace platform {

// A simulated full-screen ad, drawn by the game over everything else: our own
// picture, a countdown, and a close button. A skippable ad offers "Skip" from
// the start; the others only show "Close" once the countdown has run out.
class AdOverlay : public engine::Component {
  public:
    struct Options {
        std::string name;  // the object's name ("RewardedAd", "InterstitialAd")
        std::string caption;
        float seconds = 5;
        bool skippable = false;
        std::function<void()> onWatched;             // the countdown ran out
        std::function<void(bool watched)> onClosed;  // the player closed it
        std::function<void()> onClicked;             // the player tapped the ad itself
    };

    // Opens one over the running scene.
    static AdOverlay* Open(Options options);
    // The one open now, if any.
    [[nodiscard]] static AdOverlay* Current();

    // What the close button does.
    void Close();
    [[nodiscard]] bool watched() const { return watched_; }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void Refresh();
    Options options_;
    float remaining_ = 0;
    bool watched_ = false;
    bool closed_ = false;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Text> closeLabel_;
    engine::Ref<engine::GameObject> close_;
};

// The simulated banner strip at the bottom of the screen.
class AdBannerStrip {
  public:
    [[nodiscard]] static engine::GameObject* Create(const std::string& unitId);
};

}  // namespace platform
