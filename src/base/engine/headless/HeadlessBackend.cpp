/*
 * Stands in for a window with a simulated clock and scripted input. Each poll advances the time by
 * one fixed frame and hands over the queued events, so runs do not depend on real time. Rendering
 * just counts frames and calls an optional hook, and pixels come from an optional callback.
 */
#include "base/engine/headless/HeadlessBackend.h"

namespace engine {

HeadlessBackend::HeadlessBackend(double frameSeconds, int width, int height)
    : frameSeconds_(frameSeconds), width_(width), height_(height) {}

std::vector<InputEvent> HeadlessBackend::PollEvents() {
    now_ += frameSeconds_;
    std::vector<InputEvent> events;
    // The swap leaves the queue empty, so events queued from now on wait for the next poll.
    events.swap(queued_);
    return events;
}

void HeadlessBackend::Render(Engine& engine) {
    ++framesRendered_;
    if (renderHook_) renderHook_(engine);
}

bool HeadlessBackend::ReadPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgba) {
    // Without a pixel source the read fails and the buffer is left untouched.
    if (!screenSource_ || w < 0 || h < 0) return false;
    rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    for (int row = 0; row < h; ++row) {
        int sy = y + h - 1 - row;  // top row first
        for (int col = 0; col < w; ++col) {
            std::uint32_t c = screenSource_(x + col, sy);
            size_t i =
                (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)) * 4;
            // Red sits in the highest byte: 0x11223344 is stored as 0x11, 0x22, 0x33, 0x44.
            rgba[i] = static_cast<std::uint8_t>(c >> 24);
            rgba[i + 1] = static_cast<std::uint8_t>(c >> 16);
            rgba[i + 2] = static_cast<std::uint8_t>(c >> 8);
            rgba[i + 3] = static_cast<std::uint8_t>(c);
        }
    }
    return true;
}

void HeadlessBackend::PointerDown(float x, float y) {
    Queue(InputEvent::Pointer(InputEvent::Kind::PointerDown, {x, y}));
}
void HeadlessBackend::PointerMove(float x, float y) {
    Queue(InputEvent::Pointer(InputEvent::Kind::PointerMove, {x, y}));
}
void HeadlessBackend::PointerUp(float x, float y) {
    Queue(InputEvent::Pointer(InputEvent::Kind::PointerUp, {x, y}));
}
void HeadlessBackend::KeyDown(KeyCode key) {
    Queue(InputEvent::Key(InputEvent::Kind::KeyDown, key));
}
void HeadlessBackend::KeyUp(KeyCode key) {
    Queue(InputEvent::Key(InputEvent::Kind::KeyUp, key));
}
void HeadlessBackend::Text(const std::string& utf8) {
    Queue(InputEvent::Typed(utf8));
}
void HeadlessBackend::Scroll(float delta) {
    Queue(InputEvent::Wheel(delta));
}

void HeadlessBackend::Focus(bool gained) {
    Queue(InputEvent::Focus(gained));
}

}  // namespace engine
