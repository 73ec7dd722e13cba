#include "base/engine/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/engine/Log.h"

namespace pipfold::test {
namespace {

// SDL's audio, through the calls the output makes: SDL's own on the dummy
// driver, but for the one a case replaces, with every shutdown counted.
int quits = 0;
void CountedQuit(Uint32 flags) {
    if (flags & SDL_INIT_AUDIO) ++quits;
    SDL_QuitSubSystem(flags);
}
Uint32 NeverStarted(Uint32) {
    return 0;
}
int CannotStart(Uint32) {
    SDL_SetError("no audio driver");
    return -1;
}
int NoDevices(int) {
    return 0;
}
int MixerFails(int, Uint16, int, int) {
    SDL_SetError("device busy");
    return -1;
}

// Without sound the game must not shut SDL's audio down: that waits on SDL's
// device thread, a tenth of a second before the first frame. An output that
// did open gives back what it took when it closes.
TEST(SdlAudioOutput, WithoutADeviceTheAudioIsLeftRunning) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        const char* what;
        void (*change)(engine::SdlAudioOutput::Calls&);
        bool opens;
        const char* logged;
        int quitsAtClose;
    };
    const Case cases[] = {
        {"SDL's audio cannot start",
         [](engine::SdlAudioOutput::Calls& c) {
             c.wasInit = NeverStarted;
             c.initSubSystem = CannotStart;
         },
         false, "no audio device (no audio driver)", 0},
        {"no device found", [](engine::SdlAudioOutput::Calls& c) { c.numDevices = NoDevices; },
         false, "no audio device found", 0},
        {"the device cannot be opened",
         [](engine::SdlAudioOutput::Calls& c) { c.openMixer = MixerFails; }, false,
         "no audio device (device busy)", 0},
        {"a device opens", [](engine::SdlAudioOutput::Calls&) {}, true, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SdlAudioOutput::Calls calls;
        calls.quitSubSystem = CountedQuit;
        c.change(calls);
        quits = 0;
        {
            engine::LogCapture log;
            engine::SdlAudioOutput out(calls);
            EXPECT_EQ(out.open(), c.opens);
            EXPECT_EQ(quits, 0) << "shut down while opening";
            if (c.logged) {
                EXPECT_TRUE(log.Contains(c.logged));
            }
        }
        EXPECT_EQ(quits, c.quitsAtClose);
        while (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace pipfold::test
