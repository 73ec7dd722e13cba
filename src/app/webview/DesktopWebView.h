#pragma once

#include <string>

namespace engine {
class Backend;
}

namespace pipfold::app {

// Web views of this run are the desktop browser, kept over the game's window
// and started when a page is first opened. Undo() before the window goes.
class DesktopWebView {
  public:
    // `modulePath` empty: the browser module beside the program.
    // `window` is the backend that owns the window itself, not a wrapper of it.
    static void Use(engine::Backend& window, const std::string& modulePath = "");
    // Closes the browser's windows and puts back the scripted page.
    static void Undo();
};

}  // namespace pipfold::app
