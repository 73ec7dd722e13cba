#pragma once

#include <memory>
#include <set>
#include <string>

namespace platform {

// The engine's Android bridge, as far as the game uses it: runtime permissions.
class AndroidBridge {
  public:
    virtual ~AndroidBridge() = default;
    [[nodiscard]] virtual bool HasUserAuthorizedPermission(const std::string& permission) const = 0;
    // Asks the user; not awaited, and a refusal is not reported.
    virtual void RequestUserPermission(const std::string& permission) = 0;

    // The bridge the game uses; the desktop one unless one was set.
    [[nodiscard]] static AndroidBridge& Current();
    static void SetCurrent(std::shared_ptr<AndroidBridge> bridge);
};

// The desktop has no permission dialog: every request is granted and logged.
class DesktopAndroidBridge : public AndroidBridge {
  public:
    [[nodiscard]] bool HasUserAuthorizedPermission(const std::string& permission) const override;
    void RequestUserPermission(const std::string& permission) override;

  private:
    std::set<std::string, std::less<>> granted_;
};

}  // namespace platform
