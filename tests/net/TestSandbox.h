#pragma once

#include <string>

#include "SandboxServer.h"
#include "net/NetFixture.h"

namespace pipfold::test {

// A sandbox that speaks with the clients of TestConfig: the test secrets, its
// application key and build code, the orders kept in `dbPath`.
inline sandbox::SandboxServer::Options TestSandboxOptions(const std::string& dbPath,
                                                          const std::string& controlToken) {
    sandbox::SandboxServer::Options o;
    o.dbPath = dbPath;
    o.controlToken = controlToken;
    o.settings.payCenterAppKey = "test-app-key";
    o.settings.buildCode = "77";
    o.settings.payCenterAppSecret = TestSecrets::payCenterAppSecret;
    o.settings.messageEncryptKey = TestSecrets::messageEncryptKey;
    o.settings.authKey = TestSecrets::authKey;
    return o;
}

}  // namespace pipfold::test
