#include "base/platform/webview/WebKitHost.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "base/engine/Paths.h"

namespace platform {

std::shared_ptr<WebViewHost> WebKitHost::Open(const WebKitHostOptions& options, std::string& error,
                                              const std::string& modulePath,
                                              WebViewUnavailable* reason) {
    auto fail = [&](WebViewUnavailable why, const char* text) {
        error = text;
        if (reason) *reason = why;
        return nullptr;
    };
    std::string path = modulePath;
    if (path.empty()) path = engine::Paths::ModulePath(kModuleName);
    // The browser is a package of its own, which the game only recommends.
    std::error_code ec;
    if (path.find('/') != std::string::npos && !std::filesystem::exists(path, ec)) {
        if (options.log) options.log(1, "web view: no browser module at " + path);
        return fail(WebViewUnavailable::NotInstalled,
                    "the browser is not installed (package pipfold-webview)");
    }
    // Never closed: GTK cannot be unloaded once it ran.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The player is told the reason in a line; the loader's own words, with
    // their file names, go to the log.
    if (!module) {
        const char* why = dlerror();
        if (options.log) options.log(1, "web view: " + std::string(why ? why : path));
        return fail(WebViewUnavailable::CannotLoad, "the browser cannot be loaded");
    }
    auto* open =
        reinterpret_cast<decltype(&pipfold_webkit_open)>(dlsym(module, "pipfold_webkit_open"));
    if (!open) {
        if (options.log)
            options.log(1, "web view: the browser module " + path + " has no entry point");
        return fail(WebViewUnavailable::CannotLoad, "the browser cannot be loaded");
    }
    WebViewHost* host = open(&options, &error);
    // The module fails to start only where GTK finds no display.
    if (!host && reason) *reason = WebViewUnavailable::NoDisplay;
    return std::shared_ptr<WebViewHost>(host);
}

}  // namespace platform
