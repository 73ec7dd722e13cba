/*
 * Judges whether an order is under a risk hold, and completes the order's extra parameters with
 * device details before writing them as JSON.
 */
#include "net/server/CraeteOrderPayCResponse.h"

#include "net/server/ServerTimeTool.h"
#include "platform/Services.h"

namespace pipfold::NetWork {

bool CraeteOrderPayCResponse::Data::IsInRisk() const {
    // All four conditions must hold: `except_risk_control` lifts a hold that is still running, and
    // a missing end time means no hold.
    return IsRiskStep() && risk_charge_end_time &&
           ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time &&
           !except_risk_control;
}

std::string CraeteOrderPayCResponse::Data::GetExtraParamJson() {
    // An absent map becomes an empty one, so the details can be added either way.
    if (!extra_params) extra_params.emplace();
    const platform::DeviceInfo& device = platform::Services::Device();
    const std::pair<const char*, Json> added[] = {{"user_agent", device.operatingSystem},
                                                  {"platform", "Android"},
                                                  {"app_vesion", device.appVersion},
                                                  {"device_model", device.deviceModel},
                                                  {"mobile_uid", 0},
                                                  {"language", device.systemLanguage},
                                                  {"client_ips", 0}};
    for (const auto& [key, value] : added) {
        // Adding a key twice is the failure a second call meets.
        if (extra_params->Find(key)) return "";
        // Appends after the entries already there, in table order. The change stays in
        // `extra_params`, which is why a second call finds the first key and returns "".
        extra_params->entries.emplace_back(key, value);
    }
    return JsonHelper::ToJson(*extra_params);
}

std::string CraeteOrderPayCResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
