/*
 * Holds the process-wide HTTP client and device description, building each on first use if none
 * was set. Putting a null client in the slot makes the next Http call create a fresh
 * CurlHttpClient.
 */
#include "platform/Services.h"

#include <optional>

#include "platform/CurlHttpClient.h"

namespace platform {
namespace {

std::optional<DeviceInfo>& DeviceSlot() {
    static std::optional<DeviceInfo> device;
    return device;
}

}  // namespace

std::shared_ptr<HttpClient>& Services::HttpSlot() {
    static std::shared_ptr<HttpClient> client;
    return client;
}

HttpClient& Services::Http() {
    auto& slot = HttpSlot();
    if (!slot) slot = std::make_shared<CurlHttpClient>();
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
    DeviceSlot() = std::move(device);
}

// previous_ must take the old client before the slot is overwritten. Nested scopes have to end in
// reverse order to restore the right one.
Services::ScopedHttp::ScopedHttp(std::shared_ptr<HttpClient> client) : previous_(HttpSlot()) {
    HttpSlot() = std::move(client);
}

Services::ScopedHttp::~ScopedHttp() {
    HttpSlot() = std::move(previous_);
}

}  // namespace platform
