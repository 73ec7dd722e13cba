/*
 * Holds the payment configuration and a lasting user id, and hands both to the network code
 * through callbacks. Waking fills the configuration unless ApplyConfig did so first, starts the
 * server time from the device clock, settles the user id and then registers the callbacks. The
 * callbacks look the hub up at each call, so they report its current values.
 */
#include "store/FunctionDefine.h"

#include <chrono>

#include "engine/PlayerPrefs.h"
#include "platform/Services.h"
#include "util/DebugLog.h"
#include "util/GameConfig.h"
#include "util/HelperFuncs.h"
#include "util/RandomCenter.h"
#include "util/ServerTimeTool.h"

namespace pipfold {

void FunctionDefine::ApplyConfig(const GameConfig& config) {
    payCenterUrl = config.payCenterUrl;
    payCenterAppKey = config.payCenterAppKey;
    payCenterAppSecret = config.payCenterAppSecret;
    isOpenMessageEncrypt = config.isOpenMessageEncrypt;
    messageEncryptKey = config.messageEncryptKey;
    authKey = config.authKey;
    buildCode = config.buildCode;
    isPayCenter = config.isPayCenter;
    serverEmail = config.serverEmail;
    // Keeps _Awake from loading the default file over these values.
    configApplied_ = true;
}

// A copy of eight of the nine values; serverEmail is left out.
platform::NetSettings FunctionDefine::NetworkSettings() const {
    platform::NetSettings s;
    s.payCenterUrl = payCenterUrl;
    s.payCenterAppKey = payCenterAppKey;
    s.payCenterAppSecret = payCenterAppSecret;
    s.isOpenMessageEncrypt = isOpenMessageEncrypt;
    s.messageEncryptKey = messageEncryptKey;
    s.authKey = authKey;
    s.buildCode = buildCode;
    s.isPayCenter = isPayCenter;
    return s;
}

void FunctionDefine::_Awake() {
    if (!configApplied_) {
        // A failed load is logged, and waking goes on with the members' initial values.
        GameConfigLoadResult loaded = GameConfig::Load();
        if (loaded.config)
            ApplyConfig(*loaded.config);
        else
            DebugLog::LogError("FunctionDefine: " + loaded.error);
    }
    // The Android permission requests belong to the platform bridge, which the
    // desktop build does not have.
    auto now = std::chrono::system_clock::now().time_since_epoch();
    ServerTimeTool::Set(
        static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));

    userId = engine::PlayerPrefs::GetInt(kUserIdKey, 0);
    // Zero means no id is stored yet. The drawn number is saved at once, so later runs read the
    // same one.
    if (userId == 0) {
        userId = RandomCenter::Instance().GetIntRange(10000, 50000);
        engine::PlayerPrefs::SetInt(kUserIdKey, userId);
    }
    // Both read through Instance(), so a destroyed hub reads as 0 and as no settings.
    HelperFuncs::SetUserIdSource([] {
        FunctionDefine* hub = Instance();
        return hub ? hub->userId : 0;
    });
    platform::Services::SetNetworkSettings([]() -> std::optional<platform::NetSettings> {
        FunctionDefine* hub = Instance();
        if (!hub) return std::nullopt;
        return hub->NetworkSettings();
    });
}

}  // namespace pipfold
