/*
 * Stands in for a window with a counted clock and a queue of made-up input. The pointer, key, text
 * and wheel methods only queue an event, and the next PollEvents delivers them in order. Render
 * draws nothing itself: it counts the frame and calls the hook if one is set.
 */
#include "engine/headless/HeadlessBackend.h"

namespace engine {

HeadlessBackend::HeadlessBackend(double frameSeconds, int width, int height)
    : frameSeconds_(frameSeconds), width_(width), height_(height) {}

std::vector<InputEvent> HeadlessBackend::PollEvents() {
    // Time moves only by polling: at 0.02 seconds a frame, fifty polls add one second.
    now_ += frameSeconds_;
    std::vector<InputEvent> events;
    // The swap empties the queue, so no event is delivered twice.
    events.swap(queued_);
    return events;
}

void HeadlessBackend::Render(Engine& engine) {
    ++framesRendered_;
    if (renderHook_) renderHook_(engine);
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

}  // namespace engine
