/*
 * Loads the browser module at run time and asks its entry point for a web view host. A module that
 * cannot be loaded or lacks the entry point gives null and a message in error.
 */
#include "platform/webview/WebKitHost.h"

#include <dlfcn.h>

#include "engine/Paths.h"

namespace platform {

std::shared_ptr<WebViewHost> WebKitHost::Open(const WebKitHostOptions& options, std::string& error,
                                              const std::string& modulePath) {
    std::string path = modulePath;
    if (path.empty()) path = engine::Paths::ModulePath(kModuleName);
    // Never closed: GTK cannot be unloaded once it ran.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        error = "the browser cannot be loaded: " + std::string(why ? why : path);
        return nullptr;
    }
    auto* open =
        reinterpret_cast<decltype(&pipfold_webkit_open)>(dlsym(module, "pipfold_webkit_open"));
    if (!open) {
        error = "the browser module " + path + " has no entry point";
        return nullptr;
    }
    WebViewHost* host = open(&options, &error);
    // Takes ownership of the raw host. If the entry point returned null, the caller gets an empty
    // result too.
    return std::shared_ptr<WebViewHost>(host);
}

}  // namespace platform
