/*
 * Plays a named clip through the current audio output and falls back on the clock when no output
 * holds the sound. Play looks the clip up, works out its end time and keeps the handle; Update
 * sends later volume changes to that handle, and Stop, which disabling and destroying also reach,
 * gives it up.
 */
#include "base/engine/audio/AudioSource.h"

#include <algorithm>

#include "base/engine/Engine.h"
#include "base/engine/Log.h"
#include "base/engine/audio/AudioOutput.h"
#include "base/engine/audio/SoundLibrary.h"

namespace engine {

namespace {

double Now() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->time().realtime : 0;
}

// Pitch 0 or below would never end; keep it audible.
float SafePitch(float pitch) {
    return pitch > 0.01f ? pitch : 0.01f;
}

}  // namespace

void AudioSource::Play() {
    // Without this the old handle would be overwritten and its sound could no longer be stopped.
    Stop();
    // Counted before the lookup, so a missing clip still raises the count.
    ++playCount_;
    lastPitch_ = pitch;
    const SoundClip* c = SoundLibrary::Instance().Get(clip);
    if (!c) {
        Log::Warning("AudioSource: no sound named \"" + clip + "\" on " + name());
        return;
    }
    float v = std::clamp(volume, 0.f, 1.f);
    playing_ = true;
    // A 2 second clip at pitch 2 ends 1 second from now.
    endsAt_ = Now() + c->seconds() / SafePitch(pitch);
    if (AudioOutput* out = AudioOutput::current()) {
        handle_ = out->Play(clip, v, SafePitch(pitch), loop);
        sentVolume_ = v;
    }
}

void AudioSource::Stop() {
    if (handle_ >= 0) {
        if (AudioOutput* out = AudioOutput::current()) out->Stop(handle_);
    }
    handle_ = -1;
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (AudioOutput* out = AudioOutput::current(); out && handle_ >= 0) {
        return out->IsPlaying(handle_);
    }
    // With no handle to ask, a loop counts as sounding until Stop.
    return loop || Now() < endsAt_;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    // A volume changed while sounding (a fade) reaches the mixer.
    float v = std::clamp(volume, 0.f, 1.f);
    if (handle_ >= 0 && v != sentVolume_) {
        if (AudioOutput* out = AudioOutput::current()) out->SetVolume(handle_, v);
        sentVolume_ = v;
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::CopyFieldsFrom(const Component& original) {
    // Settings are copied but playback state is not, so two sources never share a handle.
    const auto& o = dynamic_cast<const AudioSource&>(original);
    clip = o.clip;
    volume = o.volume;
    pitch = o.pitch;
    loop = o.loop;
    playOnAwake = o.playOnAwake;
}

}  // namespace engine
