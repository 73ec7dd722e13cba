/*
 * Builds short sound effects from code. The constructor sets a silent clip of fixed length, Tone
 * and Noise add voices on top of it through Each and Envelope, and Done limits the peak and
 * returns the clip. Tone and Noise return the object, so calls can be chained.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "base/engine/audio/SoundLibrary.h"

namespace engine {

enum class Wave { Sine, Triangle, Square };

// Adds voices into one clip; every voice starts softly and dies away
// exponentially, so nothing clicks.
class Synth {
  public:
    explicit Synth(float seconds) { clip_.samples.assign(static_cast<size_t>(seconds * kRate), 0); }

    // A tone gliding from f0 to f1 Hz.
    Synth& Tone(float start, float length, float f0, float f1, Wave wave, float amp, float decay) {
        double phase = 0;
        Each(start, length, [&](float t, float& out) {
            float f = f0 + (f1 - f0) * std::min(t / length, 1.f);
            // Summing the phase sample by sample keeps the wave continuous while the frequency
            // glides; computing it from t times f would bend the pitch wrongly.
            phase += f / kRate;
            float x = static_cast<float>(phase - std::floor(phase));
            float v = 0;
            switch (wave) {
                case Wave::Sine:
                    v = std::sin(2 * std::numbers::pi_v<float> * x);
                    break;
                case Wave::Triangle:
                    // Falls from 1 at x = 0 to -1 at x = 0.5, then rises back to 1.
                    v = 4 * std::fabs(x - 0.5f) - 1;
                    break;
                case Wave::Square:
                    v = x < 0.5f ? 0.6f : -0.6f;
                    break;
            }
            out += v * amp * Envelope(t, length, decay);
        });
        return *this;
    }

    // Noise through a one-pole low-pass (smaller `bright`: darker).
    Synth& Noise(float start, float length, float amp, float decay, float bright) {
        float lp = 0;
        Each(start, length, [&](float t, float& out) {
            seed_ = seed_ * 1664525u + 1013904223u;
            // The top 24 bits fit a float exactly and are mapped to -1 up to just below 1. The
            // seed runs on between calls, so two noise voices differ, yet the same calls always
            // build the same clip.
            float white = static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2 - 1;
            lp += (white - lp) * bright;
            out += lp * amp * Envelope(t, length, decay);
        });
        return *this;
    }

    SoundClip Done() {
        float peak = 0;
        for (float v : clip_.samples) peak = std::max(peak, std::fabs(v));
        // Overlapping voices can add up past 1; a peak of 1.8 halves every sample. Quieter clips
        // keep their level.
        if (peak > 0.9f) {
            for (float& v : clip_.samples) v *= 0.9f / peak;
        }
        return clip_;
    }

  private:
    static constexpr float kRate = 44100;

    static float Envelope(float t, float length, float decay) {
        // Fades in over 4 ms and out over the last 10 ms, whatever the decay.
        float attack = std::min(1.f, t / 0.004f);
        float release = std::min(1.f, (length - t) / 0.01f);
        return attack * std::max(0.f, release) * std::exp(-t * decay);
    }

    template <class F>
    void Each(float start, float length, F&& fn) {
        auto first = static_cast<size_t>(start * kRate);
        auto count = static_cast<size_t>(length * kRate);
        // A voice reaching past the end of the clip is cut there; the clip never grows.
        for (size_t i = 0; i < count && first + i < clip_.samples.size(); ++i) {
            fn(static_cast<float>(i) / kRate, clip_.samples[first + i]);
        }
    }

    SoundClip clip_;
    std::uint32_t seed_ = 12345;
};

// The frequency of a note counted in semitones from A4 (440 Hz).
inline float Note(int semitonesFromA4) {
    // 12 semitones up gives 880 Hz, 12 down gives 220 Hz.
    return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f);
}

}  // namespace engine
