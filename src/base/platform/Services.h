#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/platform/DeviceInfo.h"
#include "base/platform/HttpClient.h"
#include "base/platform/NetSettings.h"
#include "base/platform/Reachability.h"
#include "base/platform/SocialService.h"
#include "base/platform/WebPage.h"

namespace platform {

// The one place the game reaches its outside facilities: main() fills it,
// tests swap what they script. A facility nobody set is the desktop one.
class Services {
  public:
    [[nodiscard]] static HttpClient& Http();
    static void SetHttp(std::shared_ptr<HttpClient> client);
    [[nodiscard]] static const DeviceInfo& Device();
    static void SetDevice(DeviceInfo device);
    // The player service (sign-in, leaderboard scores).
    [[nodiscard]] static SocialService& Social();
    static void SetSocial(std::shared_ptr<SocialService> service);
    // Whether a network can be reached.
    [[nodiscard]] static Reachability& Network();
    static void SetNetwork(std::shared_ptr<Reachability> reachability);
    // The settings of the HTTP clients as they are now; nullopt while nobody
    // publishes them. The source is asked on every call, so a changed value is
    // seen at once.
    [[nodiscard]] static std::optional<NetSettings> NetworkSettings();
    static void SetNetworkSettings(std::function<std::optional<NetSettings>()> source);
    // The open in-app browser page; null while none is open.
    [[nodiscard]] static WebPage* OpenWebPage();
    static void SetOpenWebPage(std::shared_ptr<WebPage> page);

    // Swaps the HTTP client for its lifetime (tests).
    class ScopedHttp {
      public:
        explicit ScopedHttp(std::shared_ptr<HttpClient> client);
        ~ScopedHttp();
        ScopedHttp(const ScopedHttp&) = delete;
        ScopedHttp& operator=(const ScopedHttp&) = delete;

      private:
        std::shared_ptr<HttpClient> previous_;
    };

  private:
    static std::shared_ptr<HttpClient>& HttpSlot();
};

}  // namespace platform
