/*
 * Registers two scenes that build the game scene and add a component which opens the payment
 * panels step by step, one action per frame: the score on frame 2, the store on frame 3 and, with
 * `deposit` set, the purchase on frame 4.
 */
#include "scenes/showcase/PaymentShowcase.h"

#include "base/engine/GameObject.h"
#include "base/engine/SceneManager.h"
#include "board/progress/ScoreHandler.h"
#include "scenes/GameScene.h"
#include "ui/store/Store.h"
#include "ui/store/iap/IAP.h"

namespace pipfold {

void PaymentShowcase::Register() {
    for (bool deposit : {false, true}) {
        // `deposit` is captured by value, because the builder runs after this loop has ended.
        engine::SceneManager::Register(deposit ? kDeposit : kStore, [deposit] {
            GameScene::Build();
            engine::GameObject* go = engine::GameObject::Create("PaymentShowcase");
            go->AddComponent<PaymentShowcase>()->deposit = deposit;
        });
    }
}

void PaymentShowcase::Update() {
    ++frames_;
    // In memory only: pictures leave the store alone.
    if (frames_ == 2 && scene_.score()) scene_.score()->specialPoints = 245;
    if (frames_ == 3 && Store::instance) Store::instance->OpenStore();
    if (frames_ == 4 && deposit) {
        if (auto* iap = engine::GameObject::Find("IAP")) {
            if (auto* buy = iap->GetComponent<CompleteProject::IAP>()) buy->Buy4000Coins();
        }
    }
}

}  // namespace pipfold
