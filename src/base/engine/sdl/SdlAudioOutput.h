#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/engine/audio/AudioOutput.h"

namespace engine {

// Plays audio sources through SDL_mixer. Sounds are turned into mixer chunks
// at the device's rate the first time each (sound, pitch) is played; the
// pitch is a resampling. Without an audio device it stays silent.
class SdlAudioOutput : public AudioOutput {
  public:
    // The SDL calls that start and stop the audio, apart so a test can stand
    // in for a machine without sound and see what is shut down.
    struct Calls {
        Uint32 (*wasInit)(Uint32) = SDL_WasInit;
        int (*initSubSystem)(Uint32) = SDL_InitSubSystem;
        void (*quitSubSystem)(Uint32) = SDL_QuitSubSystem;
        int (*numDevices)(int) = SDL_GetNumAudioDevices;
        int (*openMixer)(int, Uint16, int, int) = Mix_OpenAudio;
    };

    // Opens the device; on failure logs one line and stays silent.
    SdlAudioOutput();
    explicit SdlAudioOutput(const Calls& calls);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    [[nodiscard]] bool open() const { return open_; }

    int Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(int handle) override;
    [[nodiscard]] bool IsPlaying(int handle) const override;
    void SetVolume(int handle, float volume) override;
    void SetMasterVolume(float volume) override;

  private:
    Mix_Chunk* ChunkFor(const std::string& clip, float pitch);

    Calls calls_;
    bool open_ = false;
    int rate_ = 44100;
    int channels_ = 2;
    std::map<std::pair<std::string, int>, std::pair<Mix_Chunk*, std::vector<Sint16>>> chunks_;
    // Which handle each mixer channel plays now; handles are never reused.
    std::vector<int> owner_;
    std::map<int, int> channelOf_;
    int nextHandle_ = 1;
};

}  // namespace engine
