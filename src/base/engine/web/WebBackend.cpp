#include "base/engine/web/WebBackend.h"

#include <emscripten.h>

#include "base/engine/Engine.h"
#include "base/engine/Log.h"
#include "base/engine/sdl/SdlKeys.h"

namespace engine {
namespace {

// Puts a rectangle of the frame (ARGB8888 rows, `pitch` bytes apart) on the
// canvas. The page keeps one reusable picture per size.
// clang-format off
EM_JS(void, pipfold_blit, (const void* pixels, int pitch, int x, int y, int w, int h), {
    var canvas = Module['canvas'];
    var ctx = Module.pipfoldContext || (Module.pipfoldContext = canvas.getContext('2d', {alpha: false}));
    var img = ctx.createImageData(w, h);
    var out = img.data;
    var heap = HEAPU8;
    for (var row = 0; row < h; ++row) {
        var from = pixels + (y + row) * pitch + x * 4;
        var to = row * w * 4;
        for (var i = 0; i < w; ++i, from += 4, to += 4) {
            out[to] = heap[from + 2];
            out[to + 1] = heap[from + 1];
            out[to + 2] = heap[from];
            out[to + 3] = 255;
        }
    }
    ctx.putImageData(img, x, y);
});

// Tells the page (and the tests reading it) that the game drew its first frame.
EM_JS(void, pipfold_first_frame, (), {
    Module.pipfoldFirstFrameAt = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(int, pipfold_has_canvas, (), {
    return Module['canvas'] ? 1 : 0;
});
// clang-format on

}  // namespace

std::unique_ptr<WebBackend> WebBackend::Create(std::string& error) {
    if (!pipfold_has_canvas()) {
        error = "the page has no canvas to draw the game on";
        return nullptr;
    }
    // Touches arrive as the mouse (SDL's default); keys only while the game has the focus.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL in the page (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<WebBackend> b(new WebBackend());
    // Not resizable: the canvas keeps the design resolution and the page scales it.
    b->window_ = SDL_CreateWindow("Pipfold", 0, 0, SdlRenderer::kWidth, SdlRenderer::kHeight, 0);
    if (!b->window_) {
        error = std::string("cannot use the page's canvas (") + SDL_GetError() + ")";
        return nullptr;
    }
    b->soft_ = SoftwareFrame::Create(error);
    if (!b->soft_) return nullptr;
    b->audio_ = std::make_unique<SdlAudioOutput>();
    SDL_StartTextInput();
    return b;
}

WebBackend::~WebBackend() {
    audio_.reset();
    soft_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double WebBackend::Now() {
    return emscripten_get_now() / 1000.0;
}

std::vector<InputEvent> WebBackend::PollEvents() {
    std::vector<InputEvent> out;
    auto at = [](int x, int y) {
        // SDL maps the page's pixels to the canvas's, y down.
        return Vector2{static_cast<float>(x), static_cast<float>(SdlRenderer::kHeight - y)};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (SdlKeys::Translate(e, pointerDown_, out)) continue;
        switch (e.type) {
            case SDL_WINDOWEVENT:
                // The page hidden (another app, another tab) is the window losing the focus.
                if (e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                    e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    if (pointerDown_) {
                        pointerDown_ = false;
                        int x = 0;
                        int y = 0;
                        SDL_GetMouseState(&x, &y);
                        out.push_back(InputEvent::Pointer(InputEvent::Kind::PointerUp, at(x, y)));
                    }
                    out.push_back(InputEvent::Focus(false));
                } else if (e.window.event == SDL_WINDOWEVENT_SHOWN ||
                           e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    repaint_ = true;
                    out.push_back(InputEvent::Focus(true));
                }
                break;
            default:
                break;
        }
    }
    return out;
}

void WebBackend::Render(Engine& engine) {
    soft_->Draw(engine);
    SDL_Surface* pic = soft_->surface();
    if (repaint_) {
        repaint_ = false;
        pipfold_blit(pic->pixels, pic->pitch, 0, 0, pic->w, pic->h);
    } else {
        for (const SDL_Rect& d : soft_->drawer().damage()) {
            pipfold_blit(pic->pixels, pic->pitch, d.x, d.y, d.w, d.h);
        }
    }
    if (!shownFirst_) {
        shownFirst_ = true;
        pipfold_first_frame();
    }
}

bool WebBackend::ReadPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgba) {
    SDL_Surface* pic = soft_->surface();
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > pic->w || y + h > pic->h) return false;
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    const auto* at = static_cast<const std::uint8_t*>(pic->pixels) +
                     static_cast<ptrdiff_t>(pic->h - y - h) * pic->pitch +
                     static_cast<ptrdiff_t>(x) * 4;
    return SDL_ConvertPixels(w, h, pic->format->format, at, pic->pitch, SDL_PIXELFORMAT_RGBA32,
                             rgba.data(), w * 4) == 0;
}

}  // namespace engine
