/*
 * Checks what audio sources ask of the mixer, and how they behave when no output is installed. A
 * fake output, made current for the length of a scope, logs plays, stops and volumes, and the
 * tests compare these logs with what the source was told to do. Clips are registered under test
 * names with a chosen length. Without an output, the harness moves time on and a sound ends by
 * clip length and pitch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/audio/AudioListener.h"
#include "base/engine/audio/AudioOutput.h"
#include "base/engine/audio/AudioSource.h"
#include "base/engine/audio/SoundLibrary.h"
#include "support/Harness.h"

namespace pipfold::test {
namespace {

using engine::AudioListener;
using engine::AudioSource;

// Stands in for the mixer and remembers what it was asked.
class FakeOutput : public engine::AudioOutput {
  public:
    struct Played {
        std::string clip;
        float volume, pitch;
        bool loop;
    };
    std::vector<Played> played;
    std::vector<int> stopped;
    std::vector<float> volumes;
    // Starts outside the volume range, so that a call with 0 can be told from no call.
    float master = -1;
    bool sounding = true;

    int Play(const std::string& clip, float volume, float pitch, bool loop) override {
        played.push_back({clip, volume, pitch, loop});
        // The handle is the place in the log counted from 1: the first play returns 1, the second
        // 2.
        return static_cast<int>(played.size());
    }
    void Stop(int handle) override { stopped.push_back(handle); }
    bool IsPlaying(int) const override { return sounding; }
    void SetVolume(int, float volume) override { volumes.push_back(volume); }
    void SetMasterVolume(float volume) override { master = volume; }
};

// The destructor's body runs before out is destroyed, so the current output is cleared while the
// pointer is still valid. The listener's volume is put back to 1 because it is static and would
// carry over into other tests.
struct InstalledOutput {
    FakeOutput out;
    InstalledOutput() { engine::AudioOutput::SetCurrent(&out); }
    ~InstalledOutput() {
        engine::AudioOutput::SetCurrent(nullptr);
        AudioListener::SetVolume(1);
    }
};

// A plain tone of the given length, so the tests need no game sounds.
std::string Tone(const std::string& name, float seconds) {
    engine::SoundLibrary::Instance().Register(name, [seconds] {
        engine::SoundClip clip;
        // The product is cut to a whole number of samples, so a clip can be slightly shorter than
        // asked.
        clip.samples.assign(static_cast<size_t>(seconds * static_cast<float>(clip.sampleRate)),
                            0.5f);
        return clip;
    });
    return name;
}

TEST(AudioSource, PlayRestartsFromTheStartWithItsPitch) {
    Harness h;
    InstalledOutput o;
    auto* merge = engine::GameObject::Create("merge")->AddComponent<AudioSource>();
    merge->clip = Tone("test-merge", 0.4f);
    merge->volume = 0.5f;
    merge->pitch = 0.8f;
    merge->Play();
    merge->pitch = 1.1f;
    merge->Play();
    ASSERT_EQ(o.out.played.size(), 2u);
    EXPECT_EQ(o.out.played[0].pitch, 0.8f);
    EXPECT_EQ(o.out.played[1].pitch, 1.1f);
    EXPECT_EQ(o.out.played[1].volume, 0.5f);
    EXPECT_EQ(o.out.stopped, std::vector<int>{1}) << "the second play cuts the first";
    EXPECT_EQ(merge->playCount(), 2);
    EXPECT_EQ(merge->lastPitch(), 1.1f);

    // A fade while sounding reaches the mixer; disabling the object stops it.
    merge->volume = 0.25f;
    // The new volume goes out during the frame step. Exactly one entry in the log also shows that
    // Play handed over its volume with the call itself and not through SetVolume.
    h.Step();
    EXPECT_EQ(o.out.volumes, std::vector<float>{0.25f});
    merge->gameObject()->SetActive(false);
    EXPECT_EQ(o.out.stopped.back(), 2);
    EXPECT_FALSE(merge->isPlaying());
}

TEST(AudioSource, MasterVolumeIsClampedAndReachesTheMixer) {
    InstalledOutput o;
    AudioListener::SetVolume(0);
    EXPECT_EQ(o.out.master, 0);
    AudioListener::SetVolume(3);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(o.out.master, 1);
}

TEST(AudioSource, WithoutADeviceItKeepsTimeByTheClipLength) {
    Harness h;
    auto* boom = engine::GameObject::Create("explosion")->AddComponent<AudioSource>();
    boom->clip = Tone("test-boom", 0.9f);
    boom->pitch = 2;  // twice as fast: half as long
    boom->Play();
    EXPECT_TRUE(boom->isPlaying());
    // About 0.45 s at double speed. The first step reaches 0.8 of that and the second 1.2, so the
    // end falls between the two checks.
    float length = engine::SoundLibrary::Instance().Get("test-boom")->seconds() / 2;
    h.StepSeconds(length * 0.8);
    EXPECT_TRUE(boom->isPlaying());
    h.StepSeconds(length * 0.4);
    EXPECT_FALSE(boom->isPlaying());

    boom->loop = true;
    boom->Play();
    // Some eleven times the length of one round, so only looping can keep it playing.
    h.StepSeconds(5);
    EXPECT_TRUE(boom->isPlaying());
    boom->Stop();
    EXPECT_FALSE(boom->isPlaying());
}

TEST(AudioSource, AnUnknownClipIsReportedAndStaysSilent) {
    Harness h;
    engine::LogCapture log;
    auto* s = engine::GameObject::Create("odd")->AddComponent<AudioSource>();
    s->clip = "no-such-sound";
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains("no sound named \"no-such-sound\""));
}

}  // namespace
}  // namespace pipfold::test
