#include "base/engine/sdl/PlacementKeeper.h"

#include <utility>

namespace engine {

PlacementKeeper::PlacementKeeper(std::string path, std::optional<WindowRect> kept)
    : path_(std::move(path)), kept_(kept) {}

void PlacementKeeper::Changed(double now) {
    changedAt_ = now;
}

bool PlacementKeeper::Due(double now) {
    if (!changedAt_ || now - *changedAt_ < settleSeconds) return false;
    changedAt_.reset();
    return true;
}

void PlacementKeeper::Keep(const WindowRect& rect) {
    if (kept_ == rect) return;
    // A failed write is logged by the placement and tried again at the next change.
    if (WindowPlacement::Save(path_, rect)) kept_ = rect;
}

}  // namespace engine
