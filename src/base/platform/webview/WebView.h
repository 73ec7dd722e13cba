#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/engine/Color.h"

namespace platform {

// What a script added to or evaluated in a page came to. `resultCode` "0" is
// success; `data` is the value as text, or the error's message.
struct WebScriptResult {
    std::string resultCode;
    std::string identifier;
    std::string data;
};

// Where a view shows inside the game's picture: a rectangle in the picture's
// pixels (origin bottom-left, as the canvas counts them) out of a picture of
// `pictureWidth` × `pictureHeight`, which the window shows letterboxed. An
// empty area means the whole window.
struct PictureArea {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float pictureWidth = 0;
    float pictureHeight = 0;

    [[nodiscard]] bool empty() const {
        return width <= 0 || height <= 0 || pictureWidth <= 0 || pictureHeight <= 0;
    }
    bool operator==(const PictureArea&) const = default;
};

// The page events a web view reports, all on the main thread. A handler left
// empty is not called.
struct WebViewEvents {
    std::function<void(const std::string& url)> pageStarted;
    std::function<void(int statusCode, const std::string& url)> pageFinished;
    // The view (or its window) asks to close; true lets it close.
    std::function<bool()> closeRequested;
    std::function<void(int errorCode, const std::string& message)> pageError;
    std::function<void(float progress)> loadProgress;
    std::function<void(const std::string& message)> message;
    std::function<void(const std::string& url)> downloadRefused;
};

// One in-app browser view. Only http and https pages are loaded.
class WebView {
  public:
    using ScriptDone = std::function<void(const WebScriptResult&)>;

    virtual ~WebView() = default;
    virtual void SetEvents(WebViewEvents events) = 0;
    virtual void SetLoadingSpinner(bool on) = 0;
    virtual void SetBackgroundColor(engine::Color color) = 0;
    // False when the address is refused; nothing is loaded then.
    virtual bool Load(const std::string& url) = 0;
    virtual void GoBack() = 0;
    virtual void Stop() = 0;
    // Cache, cookies and other site data.
    virtual void ClearCache() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    [[nodiscard]] virtual bool visible() const = 0;
    // The part of the game's picture the page covers, so what is drawn around
    // it (a toolbar) stays in sight.
    virtual void SetPictureArea(const PictureArea& area) = 0;
    // The view is gone for good; every later call does nothing.
    virtual void Destroy() = 0;
    [[nodiscard]] virtual std::string CurrentUrl() const = 0;
    // Runs `script` in the page so what it defines stays there for later scripts.
    virtual void AddJavaScript(const std::string& script, ScriptDone done) = 0;
    // Runs `script` and reports its value.
    virtual void EvaluateJavaScript(const std::string& script, ScriptDone done) = 0;
};

}  // namespace platform
