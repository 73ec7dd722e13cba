/*
 * Keeps one process-wide master volume and passes a change on to the current audio output, if
 * there is one.
 */
#include "base/engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "base/engine/audio/AudioOutput.h"

namespace engine {

namespace {
float g_volume = 1;
}

float AudioListener::volume() {
    return g_volume;
}

void AudioListener::SetVolume(float volume) {
    // Clamp would let NaN through, so NaN becomes silence here.
    g_volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
    if (AudioOutput* out = AudioOutput::current()) out->SetMasterVolume(g_volume);
}

}  // namespace engine
