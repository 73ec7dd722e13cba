/*
 * Brings the payment hub to life and passes charge results on to the registered handlers. Waking
 * settles the configuration first, then asks for permissions, sets the clock, settles the user id
 * and finally installs two readers through which other layers fetch the id and settings later.
 * ApplyConfig has to run before waking to keep the default file from being loaded. The product
 * table is built separately, during static initialisation.
 */
#include "base/payment/FunctionDefine.h"

#include <chrono>
#include <utility>

#include "base/engine/PlayerPrefs.h"
#include "base/net/server/Commodity.h"
#include "base/payment/ProductCatalogue.h"
#include "base/platform/AndroidBridge.h"
#include "base/platform/Services.h"
#include "base/util/DebugLog.h"
#include "base/util/GameConfig.h"
#include "base/util/HelperFuncs.h"
#include "base/util/RandomCenter.h"
#include "base/util/ServerTimeTool.h"

namespace pipfold {

// The catalogue rows are constexpr, so they are ready whenever this initialiser runs, whatever the
// order of static objects across files.
const std::map<std::string, ProductData, std::less<>> FunctionDefine::ProductDataDict = [] {
    std::map<std::string, ProductData, std::less<>> rows;
    for (const ProductCatalogue::Row& row : ProductCatalogue::rows) {
        // Drops the five rows with index -1, including kProductID4000Coins, although that row
        // carries 4000 deposit coins.
        if (!row.sold()) continue;
        // The coin count is the deposit amount, not the platform one: kProductI4000CoinsInAndroid
        // becomes index 2, 10.0 dollars and 1000 coins.
        rows.emplace(row.productId,
                     ProductData{row.index, row.amount, row.depositCoins, row.productId});
    }
    return rows;
}();

void FunctionDefine::OnChargeSucc(const NetWork::Commodity& commodity) {
    if (!chargeSuccessCallBackParams1.empty()) chargeSuccessCallBackParams1.Invoke(commodity);
}

void FunctionDefine::OnChargeSucc(const std::string& orderNo, const NetWork::Commodity& commodity) {
    // The previous order is kept so that confirmations can nest. If a handler for order A confirms
    // order B, ConfirmingOrder() reads B during the inner run and A again afterwards.
    std::string outer = std::exchange(confirmingOrder_, orderNo);
    OnChargeSucc(commodity);
    confirmingOrder_ = std::move(outer);
}

void FunctionDefine::OnChargeFailed(const NetWork::Commodity& commodity, std::int32_t /*errorCode*/,
                                    const std::string& /*errorMsg*/, bool /*isCallBack*/) {
    DebugLog::Log("OnChargeFailed commondity id = " + std::to_string(commodity.id));
    if (!chargeFailCallBackParams1.empty()) chargeFailCallBackParams1.Invoke(commodity);
}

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
    // Tells _Awake to skip the default file. A later call still overwrites all nine values.
    configApplied_ = true;
}

// Returns a fresh copy of eight values, leaving out serverEmail; a copy already taken does not
// follow later changes.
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
    // A failed load is logged and waking goes on with the values the fields already had.
    if (!configApplied_) {
        GameConfigLoadResult loaded = GameConfig::Load();
        if (loaded.config)
            ApplyConfig(*loaded.config);
        else
            DebugLog::LogError("FunctionDefine: " + loaded.error);
    }
    // Not awaited; a refusal is not reported and the game runs on.
    platform::AndroidBridge& bridge = platform::AndroidBridge::Current();
    for (const char* permission : permissionStr) {
        if (!bridge.HasUserAuthorizedPermission(permission))
            bridge.RequestUserPermission(permission);
    }
    // Starts the server time from the device clock, cut to whole seconds: 12.9 becomes 12.
    auto now = std::chrono::system_clock::now().time_since_epoch();
    ServerTimeTool::Set(
        static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));

    // Zero stands for no saved id. A new one is drawn then and stored at once, so the next wake
    // reads the same id.
    userId = engine::PlayerPrefs::GetInt(kUserIdKey, 0);
    if (userId == 0) {
        userId = RandomCenter::Instance().GetIntRange(10000, 50000);
        engine::PlayerPrefs::SetInt(kUserIdKey, userId);
    }
    // Both read through Instance(), so a destroyed hub reads as 0 and as no settings.
    HelperFuncs::SetUserIdSource([] {
        FunctionDefine* hub = Instance();
        return hub ? hub->userId : 0;
    });
    // Settings are gathered anew on each call, so values applied after waking are seen at the next
    // read.
    platform::Services::SetNetworkSettings([]() -> std::optional<platform::NetSettings> {
        FunctionDefine* hub = Instance();
        if (!hub) return std::nullopt;
        return hub->NetworkSettings();
    });
}

}  // namespace pipfold
