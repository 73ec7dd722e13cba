#pragma once

#include <memory>
#include <string>

#include "base/engine/Ref.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/Text.h"
#include "base/net/server/ChargeCreateResponse.h"
#include "base/net/server/Commodity.h"
#include "base/net/server/DepositChargeData.h"
#include "base/util/InstanceMonoBase.h"
#include "ui/deposit/pack/PaymentNotice.h"

namespace pipfold {

namespace NetWorkPayC {
class QueryOrderResponse;
}

// The payment-method panel: the price, PayPal, the card form, close and
// contact us. PayPal is charged here, through the payment center or the game
// server as the hub says.
class DepositInfoUI : public InstanceMonoBase<DepositInfoUI> {
  public:
    static constexpr const char* channel_key_paypal = "paypal";
    static constexpr const char* channel_key_credit_card = "credit_card";
    static constexpr const char* kFailedNotice = PaymentNotice::kNotThrough;
    // A launch not sent because the order could not be written to disk first.
    static constexpr const char* kNotKeptNotice =
        "The purchase did not start: the game cannot save it right now.";

    engine::Ref<engine::Text> text_amount;
    // The pack's name beside the price, when the layout has one.
    engine::Ref<engine::Text> text_pack;
    engine::Ref<engine::Button> OnPaypal;
    engine::Ref<engine::Button> OnCredit;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> contactUsBtn;
    NetWork::Commodity commodity;
    // The last accepted answer of the game-server road.
    inline static std::shared_ptr<NetWork::ChargeCreateResponse> chargeCreateResponse;

    void Show(const NetWork::Commodity& commodity);
    void ClosePanel(bool isRealClose);
    void CloseUI() { ClosePanel(true); }
    void OnCloseBtn() { ClosePanel(true); }
    void OnRefreshUI() { UpdateUI(); }
    void UpdateUI();

    void OnCharge(const std::string& channel_key);
    void OnContactUsBtn() { SendServiceEmail(); }
    static void SendServiceEmail();

    // The payment-center road: launch, then (step "complete") one order query.
    void OnPaypalCharge_PayC(const NetWork::DepositChargeData& chargeData) {
        LaunchPaypalCharge_PayC(chargeData);
    }
    void LaunchPaypalCharge_PayC(const NetWork::DepositChargeData& chargeData);
    void ConfirmCommitPaypalCharge_PayC(const std::string& order_no);
    void ConfirmResultPaypalCharge_PayC(const std::string& order_id,
                                        const NetWorkPayC::QueryOrderResponse& response);
    // The game-server road: a charge-create request whose answer is the page.
    void OnPaypalCharge_BS(const NetWork::DepositChargeData& chargeData);

    // The charge data the PayPal button sends: a new order id on every press.
    [[nodiscard]] NetWork::DepositChargeData PaypalChargeData() const;

  protected:
    void _Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnLaunchResult(const NetWork::DepositChargeData& chargeData,
                        const NetWork::Commodity& bought, const std::string& text);
    void QueryOrder(const std::string& order_no, const NetWork::Commodity& bought);
    void OnQueryResult(const std::string& order_no, const NetWork::Commodity& bought,
                       const std::string& text);
    void Confirm(const std::string& order_no, const NetWork::Commodity& bought,
                 const NetWorkPayC::QueryOrderResponse& response);
    // Records the server's order id, or drops an order the server refused.
    static void OnServerAnswer(const std::string& appOrderId,
                               const std::shared_ptr<NetWork::Response>& resp);
    void OnChargeCreated(const NetWork::Commodity& bought,
                         const std::shared_ptr<NetWork::Response>& resp);

    inline static DepositInfoUI* routesOwner_ = nullptr;
};

}  // namespace pipfold
