#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/anim/AnimationClip.h"

namespace engine {

// Plays a UI panel's clips by name ("P1", "S2", …). The tables a clip has are
// written as they stand to the object's local position, local scale and alpha;
// the rest is left alone. Alpha goes to `setAlpha` when set
// (UI widgets), otherwise to the object's sprite. Advanced after the tweens of
// each frame while the component is active and enabled, starting with the
// frame in which Play was called.
class Animation : public Component {
  public:
    // Play() without a name plays this one; empty: the first clip added.
    std::string defaultClip;
    // Plays the default clip every time the object becomes active.
    bool playAutomatically = false;
    bool unscaledTime = false;
    std::function<void(float)> setAlpha;

    // Replaces a clip of the same name.
    void AddClip(AnimationClip clip);
    [[nodiscard]] const AnimationClip* GetClip(const std::string& name) const;

    // Starts a clip from its beginning; an unknown name is logged and changes
    // nothing. Returns whether it started.
    bool Play();
    bool Play(const std::string& name);
    // Stops where it is.
    void Stop();
    [[nodiscard]] bool isPlaying() const { return playing_ != nullptr; }
    [[nodiscard]] bool IsPlaying(const std::string& name) const;
    // Seconds into the playing clip (into the lap, when looping).
    [[nodiscard]] float time() const { return static_cast<float>(time_); }

    // Called by the AnimationSystem.
    void Advance(float deltaTime, float unscaledDeltaTime);

    void CopyFieldsFrom(const Component& original) override;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void Sample(const AnimationClip& clip, float time);
    // Fires the events in [from, to] (from excluded unless `includeFrom`);
    // false if one of them started or stopped a clip.
    bool FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

    std::vector<AnimationClip> clips_;
    const AnimationClip* playing_ = nullptr;
    double time_ = 0;
    bool fresh_ = false;  // no frame played yet since Play
    unsigned generation_ = 0;
};

}  // namespace engine
