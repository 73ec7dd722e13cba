#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/engine/Ref.h"
#include "base/net/server/ChargeWebviewCommitResponse.h"
#include "base/net/server/Commodity.h"
#include "base/util/InstanceMonoBase.h"
#include "base/util/IntervalTime.h"
#include "ui/deposit/pack/PaymentNotice.h"
#include "ui/deposit/routes/WebViewParams.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace platform {
class WebViewObject;
}

namespace pipfold {

namespace NetWorkPayC {
class QueryOrderResponse;
}

// The in-app browser panel where the buyer finishes a charge page. It watches
// the page's address once a second and, when an end marker shows up or the
// buyer closes the panel, sends the one confirmation of the page to the server
// that made the order; that server's answer decides between the success and
// the failure lists of the payment hub.
class WebViewCanvas : public InstanceMonoBase<WebViewCanvas> {
  public:
    static constexpr const char* kWaitName = "WebViewCanvas";
    static constexpr const char* kFailedNotice = PaymentNotice::kNotThrough;
    // The device view's child that live web views are copied from.
    static constexpr const char* kTemplateName = "WebViewPage";

    // The layout, found by name when the panel wakes.
    engine::Ref<engine::GameObject> gob_MobilePlatform;
    engine::Ref<engine::GameObject> webViewTemp;
    engine::Ref<platform::WebViewObject> webView;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Text> desc;
    engine::Ref<engine::GameObject> gob_Editor;
    engine::Ref<engine::InputField> if_order_id;
    engine::Ref<engine::InputField> if_end_url;
    engine::Ref<engine::InputField> if_url_params;
    engine::Ref<engine::InputField> if_js;

    IntervalTime intervalTime{1.0f};
    // 0 nothing sent for this page, 1 sent, 2 answered, 3 result handled.
    std::int32_t buyStatus = 0;
    NetWork::Commodity commodity;
    // Absent until the first page.
    std::optional<WebViewParams> webViewParams;

    // Testers of the payment pages: the page opens in the system browser and
    // the development panel sends the end by hand (set by the scene).
    bool developmentMode = false;

    void Show(const NetWork::Commodity& commodity, const WebViewParams& parameters);
    // Confirms (unless this page already did) and closes; `_dis` also destroys the view.
    void OnClose(bool _dis);
    void OnGo();
    void OnBack();
    void OnCommit();
    // Copies the first helper script to the system clipboard.
    void OnCopy();

    void ConfirmCommit(const std::string& order_no, std::int32_t pay_status,
                       const std::string& end_url, const std::string& url_params);
    void ConfirmCommit_PayC(const std::string& order_no, std::int32_t pay_status);
    void ConfirmCommit_BS(const std::string& order_id, const std::string& end_url,
                          const std::string& url_params);
    void ConfirmResult_PayC(const std::string& order_id, std::int32_t pay_status,
                            const NetWorkPayC::QueryOrderResponse& response);
    void ConfirmResult_BS(const std::string& order_id,
                          const NetWork::ChargeWebviewCommitResponse::Data& data);

    void CheckChargeEnd(const std::string& url);
    // The live view's address; "" without one.
    [[nodiscard]] std::string currURL() const;
    // Shows or hides the toolbar's address field.
    void SetDevp();
    // "pay.example.com" of "https://pay.example.com/checkout?x": what the
    // toolbar tells the player.
    [[nodiscard]] static std::string Host(const std::string& url);
    void AutoCreateWebView();

  protected:
    void _Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // What a confirmation was sent for, so that an answer arriving after the
    // next page opened still settles its own order and leaves the new page alone.
    struct Sent {
        std::uint64_t page = 0;
        NetWork::Commodity commodity;
        WebViewParams params;
        // The page never opened and the player was told why: a "Failed" on top
        // would replace that notice with one that says less.
        bool toldWhy = false;
    };
    [[nodiscard]] Sent ThisPage() const;
    [[nodiscard]] bool IsThisPage(const Sent& sent) const { return sent.page == page_; }

    void FindLayout();
    void HideAfterSend();
    void OnPayCAnswer(const Sent& sent, std::int32_t pay_status, const std::string& text);
    void OnBSAnswer(const Sent& sent, const std::shared_ptr<NetWork::Response>& response);
    void SettlePayC(const Sent& sent, const NetWorkPayC::QueryOrderResponse& response,
                    bool closedByBuyer);
    void SettleBS(const Sent& sent, const std::string& order_id,
                  const NetWork::ChargeWebviewCommitResponse::Data& data);
    void CloseOriginatingPanel(const std::string& deposite_type);
    void BrowserUnavailable();

    void PageStarted(const std::string& url);
    void PageFinished(int statusCode, const std::string& url);
    bool ShouldClose();
    void ShowEvent(const std::string& line);

    std::uint64_t page_ = 0;
    bool shown_ = false;
    // This page's first load has started in the view.
    bool pageStarted_ = false;
    bool toldWhy_ = false;  // the page could not open, and the notice said why
};

}  // namespace pipfold
