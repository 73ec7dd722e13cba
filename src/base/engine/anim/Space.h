#pragma once

namespace engine {

// Which transform values a tween reads and writes: the world ones or the ones
// relative to the parent.
enum class Space { World, Local };

}  // namespace engine
