#include "base/platform/web/BrowserUrlOpener.h"

#include <emscripten.h>

#include <memory>

#include "base/engine/Log.h"

namespace platform {
namespace {

// clang-format off
EM_JS(int, pipfold_open_tab, (const char* url), {
    var address = UTF8ToString(url);
    try {
        // With noopener the browser hands back null whether or not the tab
        // opened, so only a refusal it throws is seen.
        window.open(address, '_blank', 'noopener');
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

std::shared_ptr<UrlOpener> MakeSystemUrlOpener() {
    return std::make_shared<BrowserUrlOpener>();
}

bool BrowserUrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        engine::Log::Warning("not opening an address that is not http, https or mailto");
        return false;
    }
    if (!pipfold_open_tab(url.c_str())) {
        ReportFailure({url, false});
        return false;
    }
    return true;
}

}  // namespace platform
