/*
 * Finds the SDL window behind a backend and reports its place, size and X11 handle, or nothing
 * when there is no such window.
 */
#include "base/engine/sdl/SdlWindowArea.h"

#include "base/engine/sdl/SdlBackend.h"

// Last: it brings X11's macros, which clash with the engine's names.
#include <SDL_syswm.h>

namespace engine {

std::optional<NativeWindowArea> SdlWindowArea(Backend& backend) {
    auto* sdl = dynamic_cast<SdlBackend*>(&backend);
    if (!sdl || !sdl->window()) return std::nullopt;
    NativeWindowArea area;
    SDL_GetWindowPosition(sdl->window(), &area.x, &area.y);
    SDL_GetWindowSize(sdl->window(), &area.width, &area.height);
    SDL_SysWMinfo info;
    // SDL fills the info only for the version set in it, so this comes before the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdl->window(), &info) && info.subsystem == SDL_SYSWM_X11) {
        area.x11Window = static_cast<unsigned long>(info.info.x11.window);
    }
    return area;
}

}  // namespace engine
