/*
 * Gives an already opened web-view host its time each frame; a tick by itself does not start the
 * browser.
 */
#include "base/platform/webview/WebViewPumpSystem.h"

#include "base/engine/Engine.h"
#include "base/platform/webview/WebViews.h"

namespace platform {

void WebViewPumpSystem::Tick(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    WebViews::PumpOpened();
}

void WebViewPumpSystem::Ensure() {
    if (auto* e = engine::Engine::CurrentOrNull()) e->System<WebViewPumpSystem>();
}

}  // namespace platform
