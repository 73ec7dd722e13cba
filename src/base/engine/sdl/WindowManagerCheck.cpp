/*
 * Puts two questions to the X server behind an SDL window: whether a window manager has announced
 * itself, and whether both direct rendering extensions are absent. When SDL reports no X11 window,
 * the answers are true and false.
 */
#include "base/engine/sdl/WindowManagerCheck.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

bool WindowManagerCheck::Present(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version to learn which struct layout the caller was built with, so it has to
    // be set before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return true;
    // Wayland and the rest always have a compositor that handles full screen.
    if (info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // A running EWMH window manager names its check window on the root window.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The lookup asks only for an existing atom, so None means that no client has ever created the
    // name.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    int rc = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                &type, &format, &count, &after, &data);
    bool present = rc == Success && type == XA_WINDOW && count == 1;
    // Xlib allocated this buffer, and it may be set even when the property has the wrong type.
    if (data) XFree(data);
    return present;
}

bool WindowManagerCheck::GlDrawsInSoftware(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    int opcode = 0, event = 0, error = 0;
    Display* display = info.info.x11.display;
    return !XQueryExtension(display, "DRI3", &opcode, &event, &error) &&
           !XQueryExtension(display, "DRI2", &opcode, &event, &error);
}

}  // namespace engine
