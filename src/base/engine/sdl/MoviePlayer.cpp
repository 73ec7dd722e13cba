/*
 * Plays a movie in an SDL window and blocks until it ends, fails or a quit is asked for. ForWindow
 * wraps the renderer and the quit flag in a callback; each call runs Play, which shows the
 * background, opens a decoder, then draws and paces one picture after another. The result is true
 * once at least one picture was shown, even if a quit cut the movie short.
 */
#include "base/engine/sdl/MoviePlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/engine/Log.h"
#include "base/engine/sdl/FirstFrame.h"
#include "base/engine/sdl/MovieDecoder.h"

namespace engine {
namespace {

Uint8 MovieByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

// The movie's rectangle in the window, fitted whole (bars on two sides).
SDL_Rect Fit(int movieW, int movieH, int windowW, int windowH) {
    // The smaller ratio fits both sides: 1920x1080 in a 1080x1920 window scales by 0.5625 to
    // 1080x607, placed at x 0, y 656.
    double scale =
        std::min(static_cast<double>(windowW) / movieW, static_cast<double>(windowH) / movieH);
    int w = static_cast<int>(movieW * scale), h = static_cast<int>(movieH * scale);
    return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

void ClearTo(SDL_Renderer* renderer, const Handheld::Movie& movie) {
    SDL_SetRenderDrawColor(renderer, MovieByte(movie.background.r), MovieByte(movie.background.g),
                           MovieByte(movie.background.b), 255);
    SDL_RenderClear(renderer);
}

bool Play(SDL_Renderer* renderer, bool* quit, const Handheld::Movie& movie) {
    // The background at once: the window shows the logo's card while the
    // decoder's libraries load.
    ClearTo(renderer, movie);
    SDL_RenderPresent(renderer);
    FirstFrame::Presented(quit);
    if (*quit) return false;
    MovieDecoder decoder;
    std::string error;
    if (!decoder.Open(movie.path, error)) {
        Log::Warning("movie skipped: " + error);
        return false;
    }
    // On a little-endian machine this packed format lies in memory as R, G, B, A, the decoder's
    // byte order.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                          decoder.width(), decoder.height());
    if (!texture) {
        Log::Warning(std::string("movie skipped: ") + SDL_GetError());
        return false;
    }
    std::vector<std::uint8_t> rgba;
    // Taken after Open, so the time spent loading the decoder does not count against the first
    // frames.
    Uint64 start = SDL_GetPerformanceCounter();
    double perSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    int shown = 0;
    while (decoder.NextFrame(rgba)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Other events are taken off the queue and dropped, so input during the movie does not
            // reach the game later.
            if (e.type == SDL_QUIT) *quit = true;
        }
        if (*quit) break;
        SDL_UpdateTexture(texture, nullptr, rgba.data(), decoder.width() * 4);
        // The window's logical size when it has one (the design resolution, letterboxed).
        int ww = 0, wh = 0;
        SDL_RenderGetLogicalSize(renderer, &ww, &wh);
        if (ww == 0 || wh == 0) SDL_GetRendererOutputSize(renderer, &ww, &wh);
        ClearTo(renderer, movie);
        SDL_Rect to = Fit(decoder.width(), decoder.height(), ww, wh);
        SDL_RenderCopy(renderer, texture, nullptr, &to);
        SDL_RenderPresent(renderer);
        FirstFrame::Presented(quit);
        ++shown;
        // Keep the movie's pace whatever the display does.
        double due = shown * decoder.frameSeconds();
        double now = static_cast<double>(SDL_GetPerformanceCounter() - start) / perSecond;
        // Due times count from the start, so delays do not add up: at 30 frames a second the third
        // is due at 0.1 s, and at 0.08 s this waits about 20 ms. A late frame is not skipped, just
        // followed without a wait.
        if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000));
    }
    SDL_DestroyTexture(texture);
    Log::Info("movie " + movie.path + " played (" + std::to_string(shown) + " frames)");
    return shown > 0;
}

}  // namespace

// The callback keeps both pointers, so the renderer and the flag must outlive it.
Handheld::Player MoviePlayer::ForWindow(SDL_Renderer* renderer, bool* quit) {
    return [renderer, quit](const Handheld::Movie& movie) { return Play(renderer, quit, movie); };
}

}  // namespace engine
