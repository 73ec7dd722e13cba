#pragma once

#include <cstdint>
#include <string>

#include "platform/NetSettings.h"
#include "util/InstanceMonoBase.h"

namespace pipfold {

struct GameConfig;

// The payment-layer hub, as far as the two HTTP clients need it: the
// configuration values they read and the persisted user id. The store adds the
// product table and the charge-result lists.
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

    std::int32_t userId = 0;

    static constexpr const char* kUserIdKey = "Pebblewright_UserId";

    // Takes the nine configuration values; a scene or tool calls it before the
    // object wakes. Without it, waking loads the default configuration file.
    void ApplyConfig(const GameConfig& config);
    // The values the HTTP clients read, as they are now.
    [[nodiscard]] platform::NetSettings NetworkSettings() const;

  protected:
    void _Awake() override;

  private:
    bool configApplied_ = false;
};

}  // namespace pipfold
