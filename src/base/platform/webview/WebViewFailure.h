#pragma once

#include <string>

namespace platform {

// Why no browser could start. The player is told the reason in their own
// language; the detail, with file names and the loader's words, is for the log.
enum class WebViewUnavailable { NotInstalled, CannotLoad, NoDisplay, DidNotStart };

struct WebViewFailure {
    WebViewUnavailable reason = WebViewUnavailable::DidNotStart;
    std::string detail;
};

}  // namespace platform
