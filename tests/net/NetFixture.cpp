/*
 * Builds a small engine scene with the payment hub, both request managers and the waiting
 * indicator, and advances it in real time. The constructor routes HTTP through the given client,
 * empties the static request lists, creates the objects and runs one frame. Settle relies on
 * StepUntil, which alternates engine frames with short waits on the client.
 */
#include "net/NetFixture.h"

#include <chrono>

#include "base/engine/Engine.h"
#include "base/net/paycenter/PayCenterHttpManager.h"
#include "base/net/server/ServerHttpManager.h"
#include "base/payment/FunctionDefine.h"
#include "ui/waiting/WaittingUI.h"

namespace pipfold::test {

GameConfig TestConfig(const std::string& baseUrl) {
    GameConfig c;
    c.payCenterUrl = baseUrl;
    // The key and the build code have to match those in TestSandboxOptions.
    c.payCenterAppKey = "test-app-key";
    c.buildCode = "77";
    c.isPayCenter = true;
    c.isOpenMessageEncrypt = true;
    c.serverEmail = "support@pipfold.example";
    c.authKey = TestSecrets::authKey;
    c.messageEncryptKey = TestSecrets::messageEncryptKey;
    c.payCenterAppSecret = TestSecrets::payCenterAppSecret;
    return c;
}

NetFixture::NetFixture(std::shared_ptr<platform::HttpClient> client, const GameConfig& config)
    : client_(client), swap_(client) {
    // These lists outlive a fixture; entries left by an earlier test would keep Settle from ever
    // seeing an idle state.
    NetWork::ServerHttpManager::uniqueAPIs.clear();
    NetWorkPayC::PayCenterHttpManager::uniqueAPIs.clear();
    {
        engine::BuildScope build(h_.engine());
        auto* go = engine::GameObject::Create("FunctionDefine");
        hub_ = go->AddComponent<FunctionDefine>();
        // Must come before the first frame, in which the managers take their addresses from it.
        hub_->ApplyConfig(config);
        engine::GameObject::Create("ServerHttpManager")->AddComponent<NetWork::ServerHttpManager>();
        engine::GameObject::Create("PayCenterHttpManager")
            ->AddComponent<NetWorkPayC::PayCenterHttpManager>();
        waitUi_ = engine::GameObject::Create("WaittingUI")->AddComponent<NetWork::WaittingUI>();
    }
    h_.Step();  // Start: the managers take their base addresses
}

NetFixture::~NetFixture() = default;

bool NetFixture::StepUntil(const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        h_.Step();
        if (done()) return true;
        client_->Wait(2);
    }
    // A last look after the deadline; with zero seconds this is the only check and no frame runs.
    return done();
}

bool NetFixture::Settle(int settleFrames, double seconds) {
    auto idle = [this] {
        // A request waiting for its retry is not in flight but is still listed, so both have to be
        // checked.
        bool busy = !NetWork::ServerHttpManager::uniqueAPIs.empty() || client_->InFlight() > 0;
        busy = busy || !NetWorkPayC::PayCenterHttpManager::uniqueAPIs.empty();
        return !busy;
    };
    bool ok = StepUntil(idle, seconds);
    for (int i = 0; i < settleFrames; ++i) {
        h_.Step();
        client_->Wait(1);
    }
    // Checked again because the extra frames may have started new requests.
    return ok && idle();
}

}  // namespace pipfold::test
