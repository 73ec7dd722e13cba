/*
 * Plays clips through the mixer under handles of its own. Play fetches a chunk from ChunkFor,
 * which resamples the clip to the device's rate and caches it, then lets the mixer choose a
 * channel and notes the pair in owner_ and channelOf_. Channels are reused and handles are not, so
 * calls that take a handle act only while owner_ still names it for that channel. With no device
 * open Play gives -1 and the rest has nothing to act on.
 */
#include "base/engine/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "base/engine/Log.h"
#include "base/engine/audio/SoundLibrary.h"

namespace engine {

namespace {
constexpr int kChannels = 16;
}

SdlAudioOutput::SdlAudioOutput() : SdlAudioOutput(Calls{}) {}

SdlAudioOutput::SdlAudioOutput(const Calls& calls) : calls_(calls) {
    if (!calls_.wasInit(SDL_INIT_AUDIO) && calls_.initSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(
            std::string("audio: no audio device (") + SDL_GetError() + "); the game runs silent",
            LogAudience::Player);
        return;
    }
    // Asking first keeps the audio library from printing its own failure lines.
    if (calls_.numDevices(0) == 0) {
        Log::Warning("audio: no audio device found; the game runs silent", LogAudience::Player);
        // The subsystem stays up: shutting it down waits on SDL's device thread, a tenth
        // of a second before the first frame. It goes with the process.
        return;
    }
    if (calls_.openMixer(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(
            std::string("audio: no audio device (") + Mix_GetError() + "); the game runs silent",
            LogAudience::Player);
        return;  // the subsystem stays up, as without a device
    }
    Uint16 format = 0;
    // The device may have opened at another rate or channel count than asked for, and ChunkFor
    // builds its samples for these.
    Mix_QuerySpec(&rate_, &format, &channels_);
    Mix_AllocateChannels(kChannels);
    // Handles start at 1, so 0 marks a channel that has not been used yet.
    owner_.assign(kChannels, 0);
    open_ = true;
    AudioOutput::SetCurrent(this);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (AudioOutput::current() == this) AudioOutput::SetCurrent(nullptr);
    if (!open_) return;
    // Channels still read the samples, so they stop before the chunks go.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) {
        if (chunk.first) Mix_FreeChunk(chunk.first);
    }
    Mix_CloseAudio();
    calls_.quitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const std::string& clip, float pitch) {
    // Pitch is keyed in hundredths: 1.004 and 1.0 share key 100 and the chunk made for whichever
    // came first.
    auto key = std::make_pair(clip, static_cast<int>(std::lround(pitch * 100)));
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return it->second.first;
    const SoundClip* c = SoundLibrary::Instance().Get(clip);
    if (!c || c->samples.empty() || c->sampleRate <= 0) return nullptr;
    // Resample to the device rate, sped up by the pitch.
    double step = static_cast<double>(c->sampleRate) * pitch / rate_;
    // A 22050 Hz clip at pitch 1 on a 44100 Hz device has step 0.5, so 1000 samples give 2000
    // frames.
    auto frames = static_cast<size_t>(static_cast<double>(c->samples.size()) / step);
    std::vector<Sint16> pcm;
    pcm.reserve(frames * static_cast<size_t>(channels_));
    for (size_t i = 0; i < frames; ++i) {
        double at = static_cast<double>(i) * step;
        auto i0 = static_cast<size_t>(at);
        size_t i1 = std::min(i0 + 1, c->samples.size() - 1);
        auto frac = static_cast<float>(at - static_cast<double>(i0));
        float v = c->samples[i0] * (1 - frac) + c->samples[i1] * frac;
        auto s = static_cast<Sint16>(std::lround(std::clamp(v, -1.f, 1.f) * 32767));
        for (int ch = 0; ch < channels_; ++ch) pcm.push_back(s);
    }
    auto& slot = chunks_[key];
    // The chunk points into this vector without copying it, so the samples must first sit in the
    // map, whose entries do not move.
    slot.second = std::move(pcm);
    slot.first = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot.second.data()),
                                   static_cast<Uint32>(slot.second.size() * sizeof(Sint16)));
    return slot.first;
}

int SdlAudioOutput::Play(const std::string& clip, float volume, float pitch, bool loop) {
    if (!open_) return -1;
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;
    // A channel keeps the volume of its last sound, so it is set each time; 0.5 becomes 64 of 128.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    int handle = nextHandle_++;
    owner_[static_cast<size_t>(channel)] = handle;
    channelOf_[handle] = channel;
    // Forget handles whose channel went on to another sound.
    std::erase_if(channelOf_, [this](const auto& kv) {
        // An ended sound stays listed until its channel is taken again, so at most one handle per
        // channel remains.
        return owner_[static_cast<size_t>(kv.second)] != kv.first;
    });
    return handle;
}

void SdlAudioOutput::Stop(int handle) {
    auto it = channelOf_.find(handle);
    if (it == channelOf_.end()) return;
    if (owner_[static_cast<size_t>(it->second)] == handle) Mix_HaltChannel(it->second);
    channelOf_.erase(it);
}

bool SdlAudioOutput::IsPlaying(int handle) const {
    auto it = channelOf_.find(handle);
    if (it == channelOf_.end()) return false;
    // A finished sound still owns its channel until the next one takes it, so the mixer is asked
    // too.
    return owner_[static_cast<size_t>(it->second)] == handle && Mix_Playing(it->second) != 0;
}

void SdlAudioOutput::SetVolume(int handle, float volume) {
    auto it = channelOf_.find(handle);
    if (it == channelOf_.end() || owner_[static_cast<size_t>(it->second)] != handle) return;
    Mix_Volume(it->second,
               static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SdlAudioOutput::SetMasterVolume(float volume) {
    if (open_)
        Mix_MasterVolume(
            static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

}  // namespace engine
