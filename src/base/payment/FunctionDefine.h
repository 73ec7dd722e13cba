#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "base/payment/CallbackDef.h"
#include "base/payment/ProductData.h"
#include "base/platform/NetSettings.h"
#include "base/util/InstanceMonoBase.h"

namespace pipfold {

struct GameConfig;

// The payment-layer hub: the configuration values the payment and server
// clients read, the persisted user id, the product table and the two
// charge-result lists the payment panels run.
class FunctionDefine : public InstanceMonoBase<FunctionDefine> {
  public:
    // Configuration (set from config/pipfold.json and the secrets; the code only reads them).
    std::string payCenterUrl;
    std::string payCenterAppKey;
    std::string payCenterAppSecret;
    bool isOpenMessageEncrypt = false;
    std::string messageEncryptKey;
    std::string authKey;
    std::string buildCode;
    bool isPayCenter = true;
    std::string serverEmail;

    CallbackDef::OnCallBackParams1_Commodity chargeSuccessCallBackParams1;
    CallbackDef::OnCallBackParams1_Commodity chargeFailCallBackParams1;

    std::int32_t userId = 0;

    static constexpr const char* kUserIdKey = "Pebblewright_UserId";
    static constexpr std::array<const char*, 2> permissionStr = {
        "android.permission.READ_PHONE_STATE", "android.permission.ACCESS_NETWORK_STATE"};
    // Product id to row, eight packs.
    static const std::map<std::string, ProductData, std::less<>> ProductDataDict;

    // Runs the success list with the commodity.
    void OnChargeSucc(const NetWork::Commodity& commodity);
    // The same for a confirmed order of the payment center: while the list
    // runs, ConfirmingOrder() names it, so a handler can credit an order once.
    void OnChargeSucc(const std::string& orderNo, const NetWork::Commodity& commodity);
    // Logs and runs the failure list; the other arguments change nothing.
    void OnChargeFailed(const NetWork::Commodity& commodity, std::int32_t errorCode,
                        const std::string& errorMsg, bool isCallBack);
    // The order being confirmed by the success list; empty outside it or when
    // the confirmation named none.
    [[nodiscard]] const std::string& ConfirmingOrder() const { return confirmingOrder_; }

    // Takes the nine configuration values; a scene or tool calls it before the
    // object wakes. Without it, waking loads the default configuration file.
    void ApplyConfig(const GameConfig& config);
    // The values the HTTP clients read, as they are now.
    [[nodiscard]] platform::NetSettings NetworkSettings() const;

  protected:
    void _Awake() override;

  private:
    bool configApplied_ = false;
    std::string confirmingOrder_;
};

}  // namespace pipfold
