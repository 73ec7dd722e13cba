#include "XPointerClick.h"

// X11 last: its macros clash with other names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace pipfold::test {

bool XPointerClick(int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

}  // namespace pipfold::test
