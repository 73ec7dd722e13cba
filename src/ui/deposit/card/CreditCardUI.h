#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/engine/Ref.h"
#include "base/engine/SecretMemory.h"
#include "base/net/server/Commodity.h"
#include "base/net/server/DepositChargeData.h"
#include "base/util/InstanceMonoBase.h"
#include "ui/deposit/card/NoticeInputField.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace pipfold {

namespace NetWorkPayC {
class LaunchCreditCardResponse;
class QueryOrderResponse;
}  // namespace NetWorkPayC

// The card payment form: six checked fields, a confirm button enabled only
// while all six pass, the CVC help bubble, and the card charge with the step
// the payment center answers. The fields' values live only in the fields and
// the one request that carries them.
class CreditCardUI : public InstanceMonoBase<CreditCardUI> {
  public:
    ~CreditCardUI() override;

    std::unique_ptr<NoticeInputField> if_cardnumber;
    std::unique_ptr<NoticeInputField> if_carddate;
    std::unique_ptr<NoticeInputField> if_cardcvc;
    std::unique_ptr<NoticeInputField> if_firstname;
    std::unique_ptr<NoticeInputField> if_lastname;
    std::unique_ptr<NoticeInputField> if_email;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Button> btn_confirm;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> gob_ClickCVC;
    engine::Ref<engine::RectTransform> tf_floatCVC;
    inline static bool IsBrowserMode = false;
    int checkCount = 0;
    std::string backShowUI;
    inline static NetWork::Commodity commodity;
    std::shared_ptr<NetWorkPayC::LaunchCreditCardResponse> launchCreditCardPayResponse;

    // The form's fixed callback address, sent with every card charge (set in the scene).
    std::string callBackUrl;

    [[nodiscard]] engine::RectTransform* content() const;

    void Show(const NetWork::Commodity& _commodity);
    void OnRefreshUI();
    // The pack's name and price on the form, the price on its confirm button.
    void ShowPack();
    void ClosePanel();
    void CloseUI();
    void OnCloseBtn() { ClosePanel(); }
    void OnConfirm() { OnConfirm_PayC(); }
    void ShowFloatCVC();
    void HideFloatCVC();

    void OnConfirm_PayC();
    void LaunchCharge_PayC(const NetWork::DepositChargeData& chargeData);
    void OnSelectChargeStep_PayC(const NetWork::DepositChargeData& chargeData);
    void ConfirmCommit_PayC(const std::string& order_no);
    void ConfirmResult_PayC(const std::string& order_no,
                            const NetWorkPayC::QueryOrderResponse& response);

  protected:
    void _Awake() override;
    void OnEnable() override;
    // The form wakes after its fields, so they have taken this frame's typing
    // and the buttons tint by the result in the same frame.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    // A hidden form asks about nothing on the return: its browser order goes back to the round.
    // Nor does it hold anything of the buyer's any more.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // Runs the six checks with their marks; how many pass.
    int CheckAll();
    void EmptyFields();
    void FillRoutes();
    // Hides the bubble and its tap catcher.
    void HideBubbleNow();
    // The query once the order-query path is free; an order credited meanwhile
    // (the pending-order round asked first) ends the form without a second query.
    // Neither needs the form to live: a paid answer credits without it.
    static engine::Task QueryWhenFree(engine::Ref<CreditCardUI> self, std::string order_no,
                                      NetWork::Commodity bought);
    static void SendQuery(engine::Ref<CreditCardUI> self, const std::string& order_no,
                          const NetWork::Commodity& bought);
    void OnQueryAnswer(const std::string& order_no, const NetWork::Commodity& bought,
                       const NetWorkPayC::QueryOrderResponse& response);
    // Credits a paid answer that is about the order asked; false (logged, the
    // failure notice) for one about another order.
    static bool Credit(const std::string& order_no, const NetWork::Commodity& bought,
                       const NetWorkPayC::QueryOrderResponse& response);
    // A credited order: the form closes without the deposit panel coming back.
    void Confirmed();

    inline static const CreditCardUI* routesOwner_ = nullptr;
    // While the form is shown the process writes no core dump: the fields hold card details.
    std::optional<engine::SecretMemory::NoCoreDumps> noCoreDumps_;
};

}  // namespace pipfold
