/*
 * Holds the installed output as a plain pointer it never deletes; a new output gets the master
 * volume at once.
 */
#include "base/engine/audio/AudioOutput.h"

#include "base/engine/audio/AudioListener.h"

namespace engine {

namespace {
AudioOutput* g_output = nullptr;
}

AudioOutput* AudioOutput::current() {
    return g_output;
}

void AudioOutput::SetCurrent(AudioOutput* output) {
    g_output = output;
    if (output) output->SetMasterVolume(AudioListener::volume());
}

}  // namespace engine
