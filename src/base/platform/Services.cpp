/*
 * Holds one process-wide slot per outside facility, each a function-local static. The getters for
 * HTTP, device, social and network fill an empty slot with the default and return a reference to
 * its content, while the setters replace that content. Setting a null service therefore brings the
 * default back on the next call. A service reference does not own its object, so fetch it again
 * after a setter has run.
 */
#include "base/platform/Services.h"

#include <optional>

namespace platform {
namespace {

std::optional<DeviceInfo>& DeviceSlot() {
    static std::optional<DeviceInfo> device;
    return device;
}

std::shared_ptr<SocialService>& SocialSlot() {
    static std::shared_ptr<SocialService> service;
    return service;
}

std::shared_ptr<Reachability>& NetworkSlot() {
    static std::shared_ptr<Reachability> reachability;
    return reachability;
}

std::function<std::optional<NetSettings>()>& NetSettingsSlot() {
    static std::function<std::optional<NetSettings>()> source;
    return source;
}

std::shared_ptr<WebPage>& WebPageSlot() {
    static std::shared_ptr<WebPage> page;
    return page;
}

}  // namespace

std::shared_ptr<HttpClient>& Services::HttpSlot() {
    static std::shared_ptr<HttpClient> client;
    return client;
}

HttpClient& Services::Http() {
    auto& slot = HttpSlot();
    if (!slot) slot = MakeSystemHttpClient();
    return *slot;
}

void Services::SetHttp(std::shared_ptr<HttpClient> client) {
    HttpSlot() = std::move(client);
}

const DeviceInfo& Services::Device() {
    auto& slot = DeviceSlot();
    if (!slot) slot = DeviceInfo::FromSystem();
    return *slot;
}

void Services::SetDevice(DeviceInfo device) {
    // The slot stays filled from here on, so the system is not asked again.
    DeviceSlot() = std::move(device);
}

SocialService& Services::Social() {
    auto& slot = SocialSlot();
    if (!slot) slot = std::make_shared<DesktopSocialService>();
    return *slot;
}

void Services::SetSocial(std::shared_ptr<SocialService> service) {
    SocialSlot() = std::move(service);
}

Reachability& Services::Network() {
    auto& slot = NetworkSlot();
    if (!slot) slot = std::make_shared<SystemReachability>();
    return *slot;
}

void Services::SetNetwork(std::shared_ptr<Reachability> reachability) {
    NetworkSlot() = std::move(reachability);
}

std::optional<NetSettings> Services::NetworkSettings() {
    auto& source = NetSettingsSlot();
    // Calling an empty std::function throws, so an unset source is answered with nullopt.
    return source ? source() : std::nullopt;
}

void Services::SetNetworkSettings(std::function<std::optional<NetSettings>()> source) {
    NetSettingsSlot() = std::move(source);
}

WebPage* Services::OpenWebPage() {
    return WebPageSlot().get();
}

void Services::SetOpenWebPage(std::shared_ptr<WebPage> page) {
    WebPageSlot() = std::move(page);
}

// The copy in previous_ is taken before the slot changes and keeps the replaced client alive. It
// may be null; the next Http() after the scope then makes the default. Nested scopes must end in
// reverse order, or the wrong client is restored.
Services::ScopedHttp::ScopedHttp(std::shared_ptr<HttpClient> client) : previous_(HttpSlot()) {
    HttpSlot() = std::move(client);
}

Services::ScopedHttp::~ScopedHttp() {
    HttpSlot() = std::move(previous_);
}

}  // namespace platform
