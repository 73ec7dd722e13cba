/*
 * Builds the game's short sounds from tones and noise, with no audio files, and registers one
 * builder per name in the sound library. Each builder chains calls on a Synth and ends with
 * Done(), which hands over the finished sound. Tones and noises are placed by a start time and a
 * length in seconds, so they can overlap or follow each other inside the length given to the
 * Synth.
 */
#include "core/GameSounds.h"

#include "base/engine/audio/SoundLibrary.h"
#include "base/engine/audio/Synth.h"

namespace pipfold {

void GameSounds::Register() {
    auto& library = engine::SoundLibrary::Instance();
    // "merge" stands for the whole set: once it is in the library, nothing is registered again.
    if (!library.Has("merge")) RegisterAll(library);
}

void GameSounds::RegisterAll(engine::SoundLibrary& library) {
    using engine::Note;
    using engine::Synth;
    using engine::Wave;
    library.Register("button", [] {
        return Synth(0.09f).Tone(0, 0.09f, 900, 620, Wave::Sine, 0.7f, 40).Done();
    });
    library.Register("UIButton", [] {
        return Synth(0.1f)
            .Tone(0, 0.05f, 1320, 1320, Wave::Triangle, 0.45f, 60)
            .Tone(0.04f, 0.06f, 1760, 1760, Wave::Triangle, 0.4f, 50)
            .Done();
    });
    library.Register("explosion", [] {
        return Synth(0.9f)
            .Noise(0, 0.9f, 0.9f, 5, 0.08f)
            .Tone(0, 0.7f, 90, 32, Wave::Sine, 0.8f, 5)
            .Noise(0, 0.05f, 0.5f, 40, 0.6f)
            .Done();
    });
    library.Register("gameover", [] {
        return Synth(1.1f)
            .Tone(0, 0.3f, Note(-2), Note(-2), Wave::Triangle, 0.5f, 4)
            .Tone(0.28f, 0.3f, Note(-5), Note(-5), Wave::Triangle, 0.5f, 4)
            .Tone(0.56f, 0.54f, Note(-9), Note(-10), Wave::Triangle, 0.55f, 3)
            .Done();
    });
    library.Register("gamestart", [] {
        // Four rising notes start 0.09 s apart and overlap. The last starts at 0.27 and ends at
        // 0.52, inside the 0.6 s.
        Synth s(0.6f);
        int steps[] = {3, 7, 10, 15};
        for (int i = 0; i < 4; ++i) {
            float f = Note(steps[i]);
            s.Tone(0.09f * static_cast<float>(i), 0.25f, f, f, Wave::Triangle, 0.45f, 9);
        }
        return s.Done();
    });
    library.Register("merge", [] {
        return Synth(0.4f)
            .Tone(0, 0.4f, 660, 700, Wave::Sine, 0.55f, 9)
            .Tone(0, 0.35f, 990, 1050, Wave::Sine, 0.3f, 11)
            .Tone(0, 0.03f, 2640, 2640, Wave::Sine, 0.15f, 80)
            .Done();
    });
    library.Register("mSpawn", [] {
        // Five notes start 0.07 s apart; the last ends at 0.28 + 0.4 = 0.68 s, so a longer list
        // needs a longer Synth.
        Synth s(0.75f);
        int steps[] = {15, 19, 22, 27, 31};
        for (int i = 0; i < 5; ++i) {
            float f = Note(steps[i]);
            s.Tone(0.07f * static_cast<float>(i), 0.4f, f, f, Wave::Sine, 0.35f, 7);
        }
        return s.Noise(0, 0.6f, 0.08f, 5, 0.9f).Done();
    });
    library.Register("wrongDrop", [] {
        return Synth(0.3f)
            .Tone(0, 0.12f, 190, 150, Wave::Square, 0.35f, 8)
            .Tone(0.14f, 0.16f, 160, 110, Wave::Square, 0.35f, 8)
            .Done();
    });
    // The key is the plain word, while the GameSound value is delete_ because delete is a C++
    // keyword.
    library.Register("delete", [] {
        return Synth(0.32f)
            .Noise(0, 0.3f, 0.45f, 9, 0.25f)
            .Tone(0, 0.3f, 820, 180, Wave::Sine, 0.4f, 8)
            .Done();
    });
    library.Register(
        "born", [] { return Synth(0.14f).Tone(0, 0.14f, 280, 540, Wave::Sine, 0.7f, 22).Done(); });
    library.Register("rotataion", [] {
        return Synth(0.14f)
            .Noise(0, 0.14f, 0.3f, 18, 0.35f)
            .Tone(0, 0.12f, 480, 720, Wave::Triangle, 0.25f, 20)
            .Done();
    });
    library.Register("hammer", [] {
        return Synth(0.3f)
            .Tone(0, 0.3f, 170, 55, Wave::Sine, 0.9f, 12)
            .Noise(0, 0.06f, 0.6f, 45, 0.5f)
            .Done();
    });
}

}  // namespace pipfold
