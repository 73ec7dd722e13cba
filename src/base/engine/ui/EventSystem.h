#pragma once

#include <vector>

#include "base/engine/FrameSystem.h"
#include "base/engine/Ref.h"
#include "base/engine/Vector2.h"
#include "base/engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class Graphic;
class InputField;
class Selectable;

// Routes the pointer to the UI, once a frame after the Updates. A press goes
// to the topmost hit graphic: the nearest selectable at or above it takes it
// (and ignores it when not interactable); a release over the same selectable
// clicks it. A move of `dragThreshold` pixels while held starts a drag on the
// nearest object with drag handlers, which cancels the click of another
// object. A press that focuses no input field ends the edit of the focused one.
// The pointer stays visible to Input polling whatever the UI does with it.
class EventSystem : public FrameSystem {
  public:
    float dragThreshold = 10;

    // The current engine's event system (created on first use), or null without an engine.
    [[nodiscard]] static EventSystem* current();

    [[nodiscard]] FramePhase phase() const override { return FramePhase::UiEvents; }
    void Tick(float deltaTime, float unscaledDeltaTime) override;

    // The topmost graphic that takes the pointer at a screen point, or null.
    [[nodiscard]] static Graphic* RaycastTop(Vector2 screen);
    // True while the pointer is over a UI graphic that takes it.
    [[nodiscard]] static bool IsPointerOverGameObject();

    [[nodiscard]] InputField* focused() const { return focused_.get(); }
    void SetFocused(InputField* field);
    [[nodiscard]] Selectable* pressed() const { return press_.get(); }
    [[nodiscard]] bool dragging() const { return dragging_; }

  private:
    void PointerDown(Vector2 at);
    void PointerHeld(Vector2 at);
    void PointerUp(Vector2 at);

    Ref<Selectable> press_;
    Ref<GameObject> drag_;
    Ref<InputField> focused_;
    PointerEventData data_;
    Vector2 last_;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
};

}  // namespace engine
