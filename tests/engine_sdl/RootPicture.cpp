/*
 * Grabs the whole root window with one XGetImage call and copies it row by row into a flat array,
 * so later lookups need no X connection.
 */
#include "engine_sdl/RootPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace pipfold::test {

RootPicture::RootPicture() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return;
    int w = DisplayWidth(d, DefaultScreen(d));
    int h = DisplayHeight(d, DefaultScreen(d));
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image) {
        pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                pixels_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
            }
        }
        // Set last: width_ doubles as the success flag, so a failed open or capture leaves it 0
        // and ok() false.
        width_ = w;
        XDestroyImage(image);
    }
    XCloseDisplay(d);
}

}  // namespace pipfold::test
