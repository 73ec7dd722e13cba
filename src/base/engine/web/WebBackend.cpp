#include "base/engine/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/sdl/SdlKeys.h"
#include "base/engine/ui/EventSystem.h"
#include "base/engine/ui/InputField.h"
#include "base/engine/ui/Rect.h"
#include "base/engine/ui/RectTransform.h"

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

// A phone opens its on-screen keyboard only for a focused text element, never
// for a canvas: while a field of the game has the focus, a hidden input of the
// page has it too, and what is typed into it (the on-screen keyboard's text,
// its delete and enter keys, a real keyboard's) goes to the game. The input is
// kept empty, so nothing typed stays in the page.
EM_JS(void, pipfold_keyboard, (int on, int numeric), {
    var k = Module.pipfoldKeyboard;
    if (!k) {
        var input = document.createElement('input');
        input.id = 'pipfold-keyboard';
        input.type = 'text';
        input.setAttribute('autocomplete', 'off');
        input.setAttribute('autocorrect', 'off');
        input.setAttribute('autocapitalize', 'off');
        input.setAttribute('spellcheck', 'false');
        input.setAttribute('aria-hidden', 'true');
        // 16px: smaller text makes a phone zoom the page when the field takes the focus.
        input.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;' +
            'border:0;padding:0;font-size:16px;caret-color:transparent;z-index:-1';
        document.body.appendChild(input);
        k = Module.pipfoldKeyboard = {input: input, queue: [], on: false};
        var keys = {Backspace: 8, Tab: 9, Enter: 13, Escape: 27, Delete: 127,
                    ArrowRight: 258, ArrowLeft: 259, Home: 260, End: 261};
        input.addEventListener('beforeinput', function (e) {
            if (e.inputType === 'deleteContentBackward') { k.queue.push([1, 8]); e.preventDefault(); }
            else if (e.inputType === 'deleteContentForward') { k.queue.push([1, 127]); e.preventDefault(); }
            else if (e.inputType === 'insertLineBreak') { k.queue.push([1, 13]); e.preventDefault(); }
        });
        input.addEventListener('input', function () {
            if (input.value) k.queue.push([0, input.value]);
            input.value = "";
        });
        input.addEventListener('keydown', function (e) {
            var code = keys[e.key];
            if (!code) return;
            k.queue.push([1, code]);
            e.preventDefault();
        });
    }
    k.input.setAttribute('inputmode', numeric ? 'numeric' : 'text');
    k.on = !!on;
    if (on) k.input.focus({preventScroll: true});
    else { k.input.blur(); k.input.value = ""; }
});

// Whether the page's hidden input has the focus (the page may give it first,
// inside a touch on a field: see pipfold_fields).
EM_JS(int, pipfold_keyboard_on, (), {
    return Module.pipfoldKeyboard && Module.pipfoldKeyboard.on ? 1 : 0;
});

// Where the fields a tap focuses lie (canvas pixels, y down; `numeric` for a
// number pad): iOS opens the on-screen keyboard only for a focus given inside
// the touch's own handler, so the page focuses the hidden input in the touch's
// end when it lands on one, a frame before the game sees the tap.
EM_JS(void, pipfold_fields, (const float* rects, int count), {
    var fields = [];
    for (var i = 0; i < count; ++i) {
        var at = (rects >> 2) + i * 5;
        fields.push(HEAPF32.subarray(at, at + 5));
    }
    Module.pipfoldFields = fields.map(function (f) { return Array.from(f); });
    if (Module.pipfoldFieldTouch) return;
    Module.pipfoldFieldTouch = function (e) {
        var touch = e.changedTouches && e.changedTouches[0];
        var canvas = Module['canvas'];
        if (!touch || !canvas) return;
        var r = canvas.getBoundingClientRect();
        var x = (touch.clientX - r.left) * canvas.width / r.width;
        var y = (touch.clientY - r.top) * canvas.height / r.height;
        var hit = Module.pipfoldFields.find(function (f) {
            return x >= f[0] && x < f[0] + f[2] && y >= f[1] && y < f[1] + f[3];
        });
        if (hit) pipfold_keyboard(1, hit[4]);
    };
    document.addEventListener('touchend', Module.pipfoldFieldTouch, true);
});

// The frame's cost, kept by the page when it asks for it (bench/web sets
// Module.pipfoldFrameCosts to an array): drawing and putting on the canvas, ms.
EM_JS(void, pipfold_frame_cost, (double drawMs, double putMs), {
    var costs = Module.pipfoldFrameCosts;
    if (costs && costs.length < 100000) costs.push([drawMs, putMs]);
});

// The next thing typed, "t<text>" or "k<key code>", or "" (for the caller to free).
EM_JS(char*, pipfold_keyboard_take, (), {
    var k = Module.pipfoldKeyboard;
    var e = k && k.queue.length ? k.queue.shift() : null;
    var text = e ? (e[0] ? 'k' + e[1] : 't' + e[1]) : "";
    var size = lengthBytesUTF8(text) + 1;
    var p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});
// clang-format on

WebBackend* current = nullptr;

}  // namespace

// The yardstick of bench/web, as the desktop's draw benchmarks have it: the
// median of `n` clears of the whole frame, in ms (0 without a game).
extern "C" EMSCRIPTEN_KEEPALIVE double pipfold_clear_ms(int n) {
    return current ? current->MedianClearMs(n) : 0;
}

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
    // The browser shows a page its pads once a button of one is pressed on it.
    b->pads_ = std::make_unique<SdlPads>();
    SDL_StartTextInput();
    current = b.get();
    return b;
}

double WebBackend::MedianClearMs(int n) {
    std::vector<double> ms;
    SDL_Renderer* r = soft_->renderer();
    for (int i = 0; i < std::max(1, n); ++i) {
        const double t0 = emscripten_get_now();
        SDL_SetRenderDrawColor(r, 20, 30, 40, 255);
        SDL_RenderClear(r);
        SDL_RenderFlush(r);
        ms.push_back(emscripten_get_now() - t0);
    }
    // The next frame is drawn and put whole again.
    soft_->drawer().Invalidate();
    repaint_ = true;
    std::nth_element(ms.begin(), ms.begin() + static_cast<ptrdiff_t>(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

WebBackend::~WebBackend() {
    pads_.reset();
    if (current == this) current = nullptr;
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
    const double now = Now();
    if (pads_) pads_->Tick(now - lastPoll_, out);
    lastPoll_ = now;
    auto at = [](int x, int y) {
        // SDL maps the page's pixels to the canvas's, y down.
        return Vector2{static_cast<float>(x), static_cast<float>(SdlRenderer::kHeight - y)};
    };
    // What the page's hidden input took, before SDL's: a key the page had is the focused field's.
    for (;;) {
        char* raw = pipfold_keyboard_take();
        std::string typed = raw ? raw : "";
        std::free(raw);
        if (typed.empty()) break;
        if (typed[0] == 't') {
            out.push_back(InputEvent::Typed(typed.substr(1)));
        } else {
            const auto key = static_cast<KeyCode>(std::atoi(typed.c_str() + 1));
            out.push_back(InputEvent::Key(InputEvent::Kind::KeyDown, key));
            out.push_back(InputEvent::Key(InputEvent::Kind::KeyUp, key));
        }
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (SdlKeys::Translate(e, pointerDown_, out)) continue;
        if (pads_ && pads_->Translate(e, out)) continue;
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

void WebBackend::FollowFocusedField() {
    auto* es = EventSystem::current();
    InputField* field = es ? es->focused() : nullptr;
    const bool typing = field != nullptr && field->isFocused() && !field->readOnly;
    const bool numeric = typing && field->contentType == InputField::ContentType::IntegerNumber;
    const bool pageOn = pipfold_keyboard_on() != 0;
    // A field pressed and not yet let go gets the focus from the page, in the
    // touch's end (see pipfold_fields): a focus given here first, outside the
    // touch, would leave iOS's keyboard closed.
    if (typing && !pageOn && pointerDown_) return;
    // The page may have focused its input for a tap the game then did not take.
    if (typing == keyboardOn_ && numeric == keyboardNumeric_ && typing == pageOn) return;
    keyboardOn_ = typing;
    keyboardNumeric_ = numeric;
    pipfold_keyboard(typing ? 1 : 0, numeric ? 1 : 0);
}

void WebBackend::PublishFields(Engine& engine) {
    std::vector<float> rects;
    engine.ForEachComponent<InputField>([&](InputField& f) {
        if (!f.isActiveAndEnabled() || !f.IsInteractable() || f.readOnly) return;
        auto* rt = f.gameObject()->GetComponent<RectTransform>();
        if (!rt) return;
        const Rect r = rt->CanvasRect();
        const bool numeric = f.contentType == InputField::ContentType::IntegerNumber;
        rects.insert(rects.end(), {r.x, static_cast<float>(SdlRenderer::kHeight) - r.y - r.height,
                                   r.width, r.height, numeric ? 1.f : 0.f});
    });
    if (rects == fields_) return;
    fields_ = rects;
    pipfold_fields(fields_.data(), static_cast<int>(fields_.size() / 5));
}

void WebBackend::Render(Engine& engine) {
    FollowFocusedField();
    PublishFields(engine);
    const double t0 = emscripten_get_now();
    soft_->Draw(engine);
    const double t1 = emscripten_get_now();
    SDL_Surface* pic = soft_->surface();
    if (repaint_) {
        repaint_ = false;
        pipfold_blit(pic->pixels, pic->pitch, 0, 0, pic->w, pic->h);
    } else {
        for (const SDL_Rect& d : soft_->drawer().damage()) {
            pipfold_blit(pic->pixels, pic->pitch, d.x, d.y, d.w, d.h);
        }
    }
    pipfold_frame_cost(t1 - t0, emscripten_get_now() - t1);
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
