#pragma once

#include <string>

namespace platform {

// What the two HTTP clients read of the game's configuration: the addresses,
// the application key and build code, the secrets and the two switches. The
// payment-layer hub publishes it in the service locator.
struct NetSettings {
    std::string payCenterUrl;
    std::string payCenterAppKey;
    std::string payCenterAppSecret;
    bool isOpenMessageEncrypt = false;
    std::string messageEncryptKey;
    std::string authKey;
    std::string buildCode;
    bool isPayCenter = true;
};

}  // namespace platform
