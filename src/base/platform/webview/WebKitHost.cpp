#include "base/platform/webview/WebKitHost.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "base/engine/Paths.h"

namespace platform {

std::shared_ptr<WebViewHost> WebKitHost::Open(const WebKitHostOptions& options, std::string& error,
                                              const std::string& modulePath) {
    std::string path = modulePath;
    if (path.empty()) path = engine::Paths::ModulePath(kModuleName);
    // The browser is a package of its own, which the game only recommends.
    std::error_code ec;
    if (path.find('/') != std::string::npos && !std::filesystem::exists(path, ec)) {
        if (options.log) options.log(1, "web view: no browser module at " + path);
        error = "the browser is not installed (package pipfold-webview)";
        return nullptr;
    }
    // Never closed: GTK cannot be unloaded once it ran.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The player is told the reason in a line; the loader's own words, with
    // their file names, go to the log.
    if (!module) {
        const char* why = dlerror();
        if (options.log) options.log(1, "web view: " + std::string(why ? why : path));
        error = "the browser cannot be loaded";
        return nullptr;
    }
    auto* open =
        reinterpret_cast<decltype(&pipfold_webkit_open)>(dlsym(module, "pipfold_webkit_open"));
    if (!open) {
        if (options.log)
            options.log(1, "web view: the browser module " + path + " has no entry point");
        error = "the browser cannot be loaded";
        return nullptr;
    }
    WebViewHost* host = open(&options, &error);
    return std::shared_ptr<WebViewHost>(host);
}

}  // namespace platform
