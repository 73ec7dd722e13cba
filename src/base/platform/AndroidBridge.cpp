/*
 * Keeps one process-wide permission bridge in a function-local slot and fills it with the desktop
 * implementation on first use if nothing was set.
 */
#include "base/platform/AndroidBridge.h"

#include "base/engine/Log.h"

namespace platform {
namespace {
std::shared_ptr<AndroidBridge>& BridgeSlot() {
    static std::shared_ptr<AndroidBridge> slot;
    return slot;
}
}  // namespace

AndroidBridge& AndroidBridge::Current() {
    auto& slot = BridgeSlot();
    // A null given to SetCurrent also ends here: the next call builds a desktop bridge with no
    // grants.
    if (!slot) slot = std::make_shared<DesktopAndroidBridge>();
    return *slot;
}

void AndroidBridge::SetCurrent(std::shared_ptr<AndroidBridge> bridge) {
    BridgeSlot() = std::move(bridge);
}

bool DesktopAndroidBridge::HasUserAuthorizedPermission(const std::string& permission) const {
    return granted_.contains(permission);
}

void DesktopAndroidBridge::RequestUserPermission(const std::string& permission) {
    granted_.insert(permission);
    engine::Log::Info("permission " + permission + " granted (desktop)");
}

}  // namespace platform
