#pragma once

#include <string>

namespace engine {

// Where audio sources send their sounds (the SDL mixer). Without one the game
// runs silent and sources only keep their state.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // Starts `clip` from the beginning; returns a handle, or -1 when it cannot play.
    virtual int Play(const std::string& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int handle) = 0;
    [[nodiscard]] virtual bool IsPlaying(int handle) const = 0;
    virtual void SetVolume(int handle, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;

    [[nodiscard]] static AudioOutput* current();
    // The backend installs itself (and removes itself with null).
    static void SetCurrent(AudioOutput* output);
};

}  // namespace engine
