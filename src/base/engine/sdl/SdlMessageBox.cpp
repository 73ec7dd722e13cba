/*
 * Shows a modal SDL error box without a parent window; if SDL fails, logs its reason and returns
 * false.
 */
#include "base/engine/sdl/SdlMessageBox.h"

#include <SDL.h>

#include "base/engine/Log.h"

namespace engine {

bool SdlMessageBox::ShowError(const std::string& title, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0)
        return true;
    Log::Info(std::string("message box not shown: ") + SDL_GetError());
    return false;
}

}  // namespace engine
