/*
 * Sets up what a purchase touches in the current engine and puts test doubles in the process-wide
 * hooks. The constructor installs the doubles and clears the IAP statics before it creates any
 * component, and AddIap then ties a new IAP to the panel made there. The destructor undoes the
 * hooks but destroys no game object.
 */
#include "PurchaseScene.h"

#include "base/engine/PlayerPrefs.h"
#include "base/platform/AndroidBridge.h"
#include "base/platform/PurchasingService.h"
#include "net/NetFixture.h"
#include "play/SceneContext.h"
#include "ui/deposit/routes/PanelRoutes.h"

namespace pipfold::test {

PurchaseScene::PurchaseScene() {
    platform::PurchasingService::SetCurrent(service);
    platform::AndroidBridge::SetCurrent(bridge);
    CompleteProject::IAP::m_StoreController = nullptr;
    CompleteProject::IAP::m_StoreExtensionProvider = nullptr;
    savedShowDeposit_ = PanelRoutes::Get().showDeposit;
    // The lambda holds `this`, so the destructor must put the saved route back before the scene is
    // gone.
    PanelRoutes::Get().showDeposit = [this](const NetWork::Commodity& c) { shown.push_back(c); };
    hub = FunctionDefine::Instance();
    // A hub already there keeps its configuration; only a new one gets the loopback test address.
    if (!hub) {
        engine::BuildScope build(engine::Engine::Current());
        hub = engine::GameObject::Create("FunctionDefine")->AddComponent<FunctionDefine>();
        hub->ApplyConfig(TestConfig("http://127.0.0.1:9"));
    }
    engine::GameObject* services = engine::GameObject::Create("ScoreHandler");
    services->AddComponent<SceneContext>()->scoreHandler = score =
        services->AddComponent<ScoreHandler>();
    store = engine::GameObject::Create("Store")->AddComponent<CountingStorePanel>();
}

PurchaseScene::~PurchaseScene() {
    PanelRoutes::Get().showDeposit = savedShowDeposit_;
    CompleteProject::IAP::m_StoreController = nullptr;
    CompleteProject::IAP::m_StoreExtensionProvider = nullptr;
    platform::PurchasingService::SetCurrent(nullptr);
    platform::AndroidBridge::SetCurrent(nullptr);
}

CompleteProject::IAP* PurchaseScene::AddIap() {
    auto* iap = engine::GameObject::Create("IAP")->AddComponent<CompleteProject::IAP>();
    iap->_store = store;
    return iap;
}

int PurchaseScene::coins() const {
    // Reads the stored balance, not the score keeper's field.
    return engine::PlayerPrefs::GetInt(ScoreHandler::SPECIALPOINTS_KEY);
}

NetWork::Commodity PackOf(const std::string& productId) {
    return CompleteProject::IAP::CommodityFor(productId);
}

}  // namespace pipfold::test
