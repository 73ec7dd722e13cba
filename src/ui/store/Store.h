#pragma once

#include "base/engine/GameObject.h"
#include "base/engine/Ref.h"
#include "base/engine/Sprite.h"
#include "base/engine/anim/Animation.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Text.h"
#include "play/SceneContext.h"
#include "ui/store/iap/StorePanel.h"

namespace pipfold {

// The coin store panel. The component's own object stays active so the
// purchase-complete timer runs while the panel is hidden; the panel under it
// (`panel`, with its clips) is what opens and closes.
class Store : public StorePanel {
  public:
    inline static engine::Ref<Store> instance;

    engine::Ref<engine::Image> coinsImage;
    engine::Ref<engine::Button> doubleCoins;
    engine::Ref<engine::Text> loginOrInvite;
    engine::Ref<engine::Text> storeText;
    engine::Ref<engine::Text> doubleCoinsText;
    engine::Sprite areadlyPauchaseSprite;
    // Whether the leaderboard login was open when the store last opened.
    bool state = false;
    engine::Ref<engine::GameObject> invite;
    // The panel shown while the store is open; its default clip opens it and
    // "O2" closes it (the clip hides the panel at its end).
    engine::Ref<engine::Animation> panel;

    void OpenStore();
    void CloseStore() override;
    // Closes the purchase-wait overlay one second later.
    void Test() override;
    void DebugTheButton();
    void LoginOrInvite() {}
    void WaitForPurchase() {}

    // Hides the panel at once (the end of the closing clip).
    void HidePanel();
    [[nodiscard]] bool IsOpen() const { return open_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool open_ = false;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
