#pragma once

namespace pipfold {

class WebViewCanvas;

// The payment page panel on a canvas of its own above the other payment
// panels: the device view (the page area under a toolbar) and the development
// panel. It hides itself on its first frame.
class WebViewLayout {
  public:
    // The development mode as the game's configuration sets it.
    static WebViewCanvas* Build();
    static WebViewCanvas* Build(bool developmentMode);
};

}  // namespace pipfold
