#pragma once

#include <string>

#include "base/engine/Component.h"

namespace engine {

// Plays a named sound (see SoundLibrary) at its volume and pitch; the pitch
// is a speed factor, so 2 plays an octave higher in half the time. Play
// always starts from the beginning, cutting the sound if it was playing.
class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    // Still sounding (judged by the clip's length at the pitch it started with
    // when no audio device plays it).
    [[nodiscard]] bool isPlaying() const;
    // How many times Play ran, for checks that a sound was played.
    [[nodiscard]] int playCount() const { return playCount_; }
    // The pitch the last Play used.
    [[nodiscard]] float lastPitch() const { return lastPitch_; }

    void CopyFieldsFrom(const Component& original) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    int handle_ = -1;
    bool playing_ = false;
    double endsAt_ = 0;
    int playCount_ = 0;
    float lastPitch_ = 1;
    float sentVolume_ = -1;
};

}  // namespace engine
