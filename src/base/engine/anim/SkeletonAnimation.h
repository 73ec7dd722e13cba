#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/engine/Color.h"
#include "base/engine/Component.h"
#include "base/engine/Vector3.h"
#include "base/engine/anim/SkeletonClip.h"
#include "base/engine/anim/SkeletonData.h"

namespace engine {

// Plays named clips on a "skeletal" graphic, on track 0:
//
//   topBackground->GetComponent<SkeletonAnimation>()->SetAnimation(0, "tip", true);
//
// The setup pose is the object's own local position, angles, scale and sprite
// colour; a clip moves the graphic away from it. Whatever game code writes to
// those values becomes the new setup pose, so moving or rescaling an animated
// graphic works as expected (a write of exactly the value the clip last wrote
// goes unnoticed). A clip played once holds its last pose. Advanced
// after the tweens of each frame while the component is active and enabled.
class SkeletonAnimation : public Component {
  public:
    // Clips shared with other graphics of the same kind; clips added to this
    // player with AddClip take precedence.
    std::shared_ptr<const SkeletonData> skeletonData;
    // Tint over the sprite colour (the skeleton's colour), for fades.
    Color color = Color::white();
    float timeScale = 1;
    bool unscaledTime = false;
    // Each time the current clip reaches its end (every lap when looping).
    std::function<void(const std::string& animation)> onComplete;

    void AddClip(SkeletonClip clip);
    [[nodiscard]] const SkeletonClip* FindClip(const std::string& name) const;

    // Starts `name` from its beginning; an unknown clip or a track other than 0
    // is logged and changes nothing. Returns whether it started.
    bool SetAnimation(int track, const std::string& name, bool loop);
    // Stops the clip and leaves the graphic in the pose it has.
    void ClearTrack(int track);
    // Puts the graphic back into its setup pose now; a playing clip carries on
    // from the next frame.
    void SetToSetupPose();

    // Empty when nothing was played since the last ClearTrack.
    [[nodiscard]] const std::string& currentAnimationName() const;
    [[nodiscard]] bool loop() const { return loop_; }
    // Seconds into the current lap.
    [[nodiscard]] float trackTime() const { return static_cast<float>(time_); }
    // A clip played once that has reached its end.
    [[nodiscard]] bool IsComplete() const;
    [[nodiscard]] const SkeletonPose& pose() const { return pose_; }

    // Called by the AnimationSystem.
    void Advance(float deltaTime, float unscaledDeltaTime);

    void CopyFieldsFrom(const Component& original) override;

  protected:
    void Awake() override;

  private:
    void ApplyPose();

    SkeletonData ownClips_;
    std::optional<SkeletonClip> current_;
    bool loop_ = false;
    bool completed_ = false;
    double time_ = 0;
    unsigned generation_ = 0;
    SkeletonPose pose_;

    // Setup pose, and what was last written, to tell game writes from ours.
    bool written_ = false;
    bool colorWritten_ = false;
    Vector3 basePosition_, baseEuler_, baseScale_;
    Color baseColor_;
    Vector3 lastPosition_, lastEuler_, lastScale_;
    Color lastColor_;
};

}  // namespace engine
