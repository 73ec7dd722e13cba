#pragma once

#include "base/engine/ui/PointerEventData.h"

namespace engine {

// Mixed into a component that wants the drags that start on its object (or
// on a child that has no drag handler of its own). Every drag handler of the
// dragged object is called.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& /*eventData*/) {}
    virtual void OnDrag(PointerEventData& /*eventData*/) {}
    virtual void OnEndDrag(PointerEventData& /*eventData*/) {}
};

}  // namespace engine
