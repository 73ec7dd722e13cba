/*
 * Runs the game in an SDL window: a picture of fixed design size is letterboxed into whatever size
 * the window has. Create settles on one of three ways to draw, a software frame kept in memory, a
 * target texture, or the window itself, and Render and ReadPixels follow that choice. On the
 * software path only damaged rectangles are passed on, unless repaint_ says that the window's
 * picture may be stale and must be sent whole. The clock started in Create also times the pads,
 * the saving of the window's place and the frame pacing.
 */
#include "base/engine/sdl/SdlBackend.h"

#include <algorithm>
#include <optional>

#include "base/engine/Engine.h"
#include "base/engine/Handheld.h"
#include "base/engine/Log.h"
#include "base/engine/sdl/FirstFrame.h"
#include "base/engine/sdl/MoviePlayer.h"
#include "base/engine/sdl/SdlKeys.h"
#include "base/engine/sdl/WindowManagerCheck.h"

namespace engine {

// Once the object exists, a failing step just returns null: the destructor releases what was made
// so far, which is why it tests the window, renderer and textures before destroying them.
std::unique_ptr<SdlBackend> SdlBackend::Create(std::string& error,
                                               const std::string& placementFile) {
    // Touches already arrive as the mouse; do not turn the mouse into touches too.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        // A variable that is set but empty counts as not set.
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error = "no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open the game window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL falls back to drivers that draw nowhere; a window there helps no one.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy" || name == "evdev") && !set("SDL_VIDEODRIVER")) {
        // No backend exists yet whose destructor would do this, so the subsystems are shut down by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->start_ = SDL_GetPerformanceCounter();
    // A game controller plays too where there is one.
    b->pads_ = std::make_unique<SdlPads>();
    std::vector<WindowRect> usable;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        // A display whose bounds cannot be read is left out of the list.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) usable.push_back({r.x, r.y, r.w, r.h});
    }
    // Half the design size, centred; it stays in use only with no saved place and no usable
    // display to fit.
    WindowRect at{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                  static_cast<int>(SDL_WINDOWPOS_CENTERED), 540, 960};
    std::optional<WindowRect> saved;
    if (!placementFile.empty()) saved = WindowPlacement::Restore(placementFile, usable);
    if (!placementFile.empty()) b->placement_.emplace(placementFile, saved);
    if (saved) {
        at = *saved;
    } else if (!usable.empty()) {
        at = WindowPlacement::Fit(usable.front());
    }
    b->window_ = SDL_CreateWindow("Pipfold", at.x, at.y, at.w, at.h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window_) {
        error = std::string("cannot open the game window (") + SDL_GetError() + ")";
        return nullptr;
    }
    // A renderer the player chose (SDL_RENDER_DRIVER) is left alone.
    if (!set("SDL_RENDER_DRIVER") && WindowManagerCheck::GlDrawsInSoftware(b->window_)) {
        Log::Info("window: no direct rendering on this display; drawing in software");
        // The software renderer goes through the window's surface, which SDL could otherwise put
        // on the very 3D path avoided here, so the hint comes before the renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        b->renderer_ = SDL_CreateRenderer(b->window_, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Stays false when the renderer falls back to software below; EndFrame then holds the pace
        // by waiting.
        b->vsync_ = b->renderer_ != nullptr;
    }
    if (!b->renderer_) {
        Log::Warning(std::string("window: no accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->renderer_) {
        error = std::string("cannot draw in the game window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RenderSetLogicalSize(b->renderer_, SdlRenderer::kWidth, SdlRenderer::kHeight);
    SDL_RendererInfo info{};
    // The renderer itself is asked, since a driver chosen by the player can be a software one as
    // well.
    bool software =
        SDL_GetRendererInfo(b->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software) {
        std::string why;
        b->soft_ = SoftwareFrame::Create(why);
        // The software renderer draws into the window's surface: the changed
        // rectangles are scaled there directly when its pixels are plain 32-bit ones.
        bool direct = b->soft_ && WindowScaler::Writes(SDL_GetWindowSurface(b->window_));
        // The stream texture is the second choice, for a window surface whose pixels cannot be
        // written directly.
        if (b->soft_ && !direct) {
            b->stream_ = SDL_CreateTexture(b->renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, SdlRenderer::kWidth,
                                           SdlRenderer::kHeight);
        }
        if (b->stream_) {
            SDL_SetTextureBlendMode(b->stream_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(b->stream_, SDL_ScaleModeLinear);
        } else if (!direct) {
            // Neither way of showing the memory frame works, so soft_ is dropped and the choice
            // falls to the target texture or the window below.
            Log::Warning(std::string("window: cannot keep the frame in memory (") +
                         (b->soft_ ? SDL_GetError() : why.c_str()) + "); drawing it whole");
            b->soft_.reset();
        }
    }
    if (!b->soft_ && SDL_RenderTargetSupported(b->renderer_)) {
        // The frame is kept at design size, so ReadPixels gives the same area whatever size the
        // window has.
        b->frame_ =
            SDL_CreateTexture(b->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              SdlRenderer::kWidth, SdlRenderer::kHeight);
    }
    if (b->frame_) {
        // The frame replaces what is under it; alpha left over from drawing must not let the black
        // clear show through.
        SDL_SetTextureBlendMode(b->frame_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(b->frame_, SDL_ScaleModeLinear);
    } else if (!b->soft_) {
        Log::Warning(std::string("window: cannot keep the frame in a texture (") + SDL_GetError() +
                     "); screen captures are not available");
    }
    // Either soft_ or draw_ exists, not both: the software frame brings its own drawer.
    if (!b->soft_) b->draw_ = std::make_unique<SdlRenderer>(b->renderer_);
    b->audio_ = std::make_unique<SdlAudioOutput>();
    // A movie draws over the window: the next frame is presented whole.
    SdlBackend* self = b.get();
    // The player holds bare pointers to the renderer and the backend. They stay valid when the
    // unique_ptr is handed on, and the destructor takes the player back before either goes.
    Handheld::SetPlayer([play = MoviePlayer::ForWindow(b->renderer_, &b->quit_),
                         self](const Handheld::Movie& movie) {
        bool played = play(movie);
        self->repaint_ = true;
        return played;
    });
    SDL_StartTextInput();
    return b;
}

SdlBackend::~SdlBackend() {
    // The place is read from the window, so this comes before the window is destroyed; it also
    // catches a move that had not settled yet.
    if (window_ && placement_) placement_->Keep(PlacementRect());
    Handheld::SetPlayer(nullptr);
    // What was made from the renderer goes before it, the renderer goes before the window, and the
    // video subsystem goes last.
    audio_.reset();
    draw_.reset();
    soft_.reset();
    if (stream_) SDL_DestroyTexture(stream_);
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    pads_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlBackend::Now() {
    // The counters are subtracted as integers first; as doubles, large counter values could lose
    // the small differences.
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

WindowRect SdlBackend::CurrentRect() const {
    WindowRect r;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.w, &r.h);
    return r;
}

WindowRect SdlBackend::PlacementRect() const {
    // While the window covers the display, the place worth keeping is the one it will return to,
    // or the next start would open at the size of the whole screen.
    return fullscreen_ ? windowed_ : CurrentRect();
}

void SdlBackend::ToggleFullscreen() {
    // A window manager may have ended full screen by itself (its own key, a drag).
    if (fullscreen_ && !coverByHand_) {
        // Covering by hand sets no such flag, so only real full screen is checked. If it has
        // already ended, this call enters full screen again instead of leaving it.
        fullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    if (!fullscreen_) {
        // Must be read before the border, position or size changes, as leaving full screen
        // restores exactly this.
        windowed_ = CurrentRect();
        SDL_Rect screen;
        // SDL gives a negative index on failure; the first display is used then.
        int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
        // The bounds are asked for only when there is no window manager, and screen is read only
        // in the branch where that call succeeded.
        coverByHand_ =
            !WindowManagerCheck::Present(window_) && SDL_GetDisplayBounds(display, &screen) == 0;
        if (coverByHand_) {
            // Nobody would act on a full-screen request: cover the display ourselves.
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        } else {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        fullscreen_ = true;
    } else {
        if (coverByHand_) {
            SDL_SetWindowBordered(window_, SDL_TRUE);
        } else {
            SDL_SetWindowFullscreen(window_, 0);
        }
        // Without a window manager nothing gives the old size back; with one this is a no-op.
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        fullscreen_ = false;
    }
    FitPicture();
    // FitPicture asks for a repaint only when the output size changed, and a toggle needs one in
    // any case.
    repaint_ = true;
}

void SdlBackend::FitPicture() {
    // The size-changed event that would refit the letterbox does not always come.
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
    // This runs every frame, so an unchanged size ends here and costs one query.
    if (w == outputW_ && h == outputH_) return;
    outputW_ = w;
    outputH_ = h;
    repaint_ = true;
    // The logical size is the same as before; setting it again makes SDL work out scale and bars
    // for the new output.
    SDL_RenderSetLogicalSize(renderer_, SdlRenderer::kWidth, SdlRenderer::kHeight);
}

std::vector<InputEvent> SdlBackend::PollEvents() {
    std::vector<InputEvent> out;
    const double now = Now();
    if (pads_) pads_->Tick(now - lastPoll_, out);
    lastPoll_ = now;
    auto at = [](int x, int y) {
        // The renderer already maps the window to design pixels, y down.
        return Vector2{static_cast<float>(x), static_cast<float>(SdlRenderer::kHeight - y)};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Key repeats are skipped, so holding F11 toggles once. The event is not used up here and
        // still goes on to the translators.
        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
            SdlKeys::FromSdl(e.key.keysym.sym) == KeyCode::F11) {
            ToggleFullscreen();
        }
        // The first translator that takes an event ends its handling; what neither takes reaches
        // the switch.
        if (SdlKeys::Translate(e, pointerDown_, out)) continue;
        if (pads_ && pads_->Translate(e, out)) continue;
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                // A press that ends outside the window still ends.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointerDown_) {
                    pointerDown_ = false;
                    int x = 0;
                    int y = 0;
                    SDL_GetMouseState(&x, &y);
                    out.push_back(InputEvent::Pointer(InputEvent::Kind::PointerUp, at(x, y)));
                }
                if (placement_ && (e.window.event == SDL_WINDOWEVENT_MOVED ||
                                   e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
                    // Only the time is noted. A drag sends many of these, and the write waits
                    // until they stop.
                    placement_->Changed(Now());
                }
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    // After these events the window may have lost its pixels, so sending just the
                    // damaged parts would leave holes.
                    repaint_ = true;
                }
                // A pointer release queued above comes before the focus loss, so the game sees the
                // press end first.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    out.push_back(InputEvent::Focus(false));
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    out.push_back(InputEvent::Focus(true));
                }
                break;
            default:
                break;
        }
    }
    // Asked at every poll, because no event arrives to say that the window has come to rest.
    if (placement_ && placement_->Due(Now())) placement_->Keep(PlacementRect());
    return out;
}

// Sends the memory frame straight to the window's surface and returns true only when pixels were
// handed over. Both rectangles and scaling depend on scaler_ being fitted to the current window
// size.
bool SdlBackend::PresentThroughSurface() {
    // Fetched anew each time, since SDL replaces the surface when the window is resized.
    SDL_Surface* win = SDL_GetWindowSurface(window_);
    if (!WindowScaler::Writes(win)) {
        // Lost for now (a resize under way): the whole picture once it is back.
        repaint_ = true;
        return false;
    }
    if (!scaler_.fitted(win->w, win->h)) {
        scaler_.Fit(SdlRenderer::kWidth, SdlRenderer::kHeight, win->w, win->h);
        repaint_ = true;
    }
    const std::vector<SDL_Rect>& damage = soft_->drawer().damage();
    // Nothing changed and nothing is owed, so the window is left alone and no frame is reported.
    if (damage.empty() && !repaint_) return false;
    if (SDL_MUSTLOCK(win) && SDL_LockSurface(win) != 0) return false;
    SDL_Surface* pic = soft_->surface();
    if (repaint_) {
        // The black fill makes the letterbox bars; the picture then covers the viewport between
        // them.
        SDL_FillRect(win, nullptr, SDL_MapRGB(win->format, 0, 0, 0));
        scaler_.Scale(pic, win, scaler_.viewport());
    } else {
        sent_.clear();
        for (const SDL_Rect& d : damage) {
            // Damage is in design pixels and Reach turns it into window pixels; an empty result is
            // not sent.
            SDL_Rect r = scaler_.Reach(d);
            if (r.w <= 0 || r.h <= 0) continue;
            scaler_.Scale(pic, win, r);
            sent_.push_back(r);
        }
    }
    if (SDL_MUSTLOCK(win)) SDL_UnlockSurface(win);
    if (repaint_) {
        SDL_UpdateWindowSurface(window_);
    } else if (!sent_.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
    }
    // Cleared only once the picture is out: the early returns above leave it as it is, so a whole
    // picture still owed is sent later.
    repaint_ = false;
    return true;
}

bool SdlBackend::PresentSoftware() {
    if (!stream_) return PresentThroughSurface();
    SDL_Surface* pic = soft_->surface();
    for (const SDL_Rect& d : soft_->drawer().damage()) {
        // Address of the rectangle's first pixel: with a pitch of 4320 bytes, d at x = 10, y = 2
        // starts at byte 2 * 4320 + 10 * 4 = 8680.
        const auto* at = static_cast<const std::uint8_t*>(pic->pixels) +
                         static_cast<ptrdiff_t>(d.y) * pic->pitch + static_cast<ptrdiff_t>(d.x) * 4;
        SDL_UpdateTexture(stream_, &d, at, pic->pitch);
    }
    if (soft_->drawer().damage().empty() && !repaint_) return false;
    repaint_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The texture holds the complete frame, and all of it is copied: the clear wiped the window,
    // and SDL does not promise to keep the old picture after a present.
    SDL_RenderCopy(renderer_, stream_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return true;
}

void SdlBackend::Render(Engine& engine) {
    if (soft_) {
        soft_->Draw(engine);
        // Comes before presenting because a changed window size sets repaint_, which
        // PresentSoftware reads.
        FitPicture();
        // A frame without changes puts nothing on the window and so does not count as presented.
        if (PresentSoftware()) FirstFrame::Presented(&quit_);
        return;
    }
    // If the texture cannot become the target, this frame is drawn straight to the window instead.
    if (frame_ && SDL_SetRenderTarget(renderer_, frame_) == 0) {
        draw_->Draw(engine);
        // Back on the window the logical size letterboxes the frame.
        SDL_SetRenderTarget(renderer_, nullptr);
        // SDL reports the output size and sets the logical size for the current target, so this
        // has to wait until the window is the target again.
        FitPicture();
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    } else {
        FitPicture();
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        draw_->Draw(engine);
    }
    SDL_RenderPresent(renderer_);
    FirstFrame::Presented(&quit_);
}

void SdlBackend::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning(std::string("could not copy to the clipboard: ") + SDL_GetError());
}

std::string SdlBackend::ClipboardText() const {
    // SDL hands over its own allocation, which is copied and then given back with SDL_free. A null
    // result becomes an empty string.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool SdlBackend::ReadPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgba) {
    if (soft_) {
        SDL_Surface* pic = soft_->surface();
        if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > pic->w || y + h > pic->h) return false;
        rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        // y counts from the bottom and the surface from the top: with 1920 rows, y = 0 and h = 100
        // start at row 1820.
        const auto* at = static_cast<const std::uint8_t*>(pic->pixels) +
                         static_cast<ptrdiff_t>(pic->h - y - h) * pic->pitch +
                         static_cast<ptrdiff_t>(x) * 4;
        if (SDL_ConvertPixels(w, h, pic->format->format, at, pic->pitch, SDL_PIXELFORMAT_RGBA32,
                              rgba.data(), w * 4) != 0) {
            return false;
        }
        return true;
    }
    // Without the frame texture there is no kept picture to read, so the call fails.
    if (!frame_ || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > SdlRenderer::kWidth ||
        y + h > SdlRenderer::kHeight) {
        return false;
    }
    if (SDL_SetRenderTarget(renderer_, frame_) != 0) return false;
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // SDL counts rows from the top.
    SDL_Rect area{x, SdlRenderer::kHeight - y - h, w, h};
    bool ok =
        SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    // Reset whether or not the read worked, or later drawing meant for the window would land in
    // the texture.
    SDL_SetRenderTarget(renderer_, nullptr);
    return ok;
}

void SdlBackend::EndFrame(int targetFrameRate) {
    // Without a target, vsync paces; without vsync either, 60 keeps the CPU cool.
    int fps = targetFrameRate > 0 ? targetFrameRate : (vsync_ ? 0 : 60);
    if (fps > 0) {
        // At 60 frames a second a frame begun at 2.000 is due at about 2.0167; if it is done at
        // 2.010, the wait is 6 ms, rounded down.
        double due = frameStart_ + 1.0 / fps;
        double now = Now();
        if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000));
        // The next frame counts from the due time, so small errors in the wait do not add up.
        // After a long stall the start is at most one frame back: at 2.5 it becomes about 2.483,
        // which avoids a rush of frames to catch up.
        frameStart_ = std::max(due, Now() - 1.0 / fps);
    } else {
        // Kept current while vsync paces, so that a target set later does not count from an old
        // time.
        frameStart_ = Now();
    }
}

}  // namespace engine
