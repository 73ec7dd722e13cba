/*
 * Asks the current engine's backend on every call, so nothing is cached here.
 */
#include "base/engine/Screen.h"

#include "base/engine/Engine.h"

namespace engine {

int Screen::width() {
    return Engine::Current().backend().ScreenWidth();
}
int Screen::height() {
    return Engine::Current().backend().ScreenHeight();
}

}  // namespace engine
