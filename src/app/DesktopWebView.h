#pragma once

namespace engine {
class Engine;
}

namespace pipfold::app {

// Web views of this run are the desktop browser, kept over the engine's window
// and started when a page is first opened. Undo() before the engine goes.
class DesktopWebView {
  public:
    static void Use(engine::Engine& engine);
    // Closes the browser's windows and puts back the scripted page.
    static void Undo();
};

}  // namespace pipfold::app
