#pragma once

#include <memory>
#include <set>
#include <string>

#include "base/engine/Task.h"
#include "base/net/paycenter/PayCenterRequest.h"
#include "base/platform/HttpClient.h"
#include "base/util/InstanceMonoBase.h"

namespace pipfold::NetWorkPayC {

// The one transport of payment-center requests: one request per path at a time,
// retries of failed sends, the waiting indicator, and the answer text handed
// back (an HTTP error becomes a failed record).
class PayCenterHttpManager : public InstanceMonoBase<PayCenterHttpManager> {
  public:
    inline static std::set<std::string> uniqueAPIs;
    inline static std::string APIURL;
    static constexpr const char* APIVersion = "v1";

    static void Post(std::shared_ptr<PayCenterRequest> task);
    static void Get(std::shared_ptr<PayCenterRequest> task);
    void _Post(std::shared_ptr<PayCenterRequest> task);
    void _Get(std::shared_ptr<PayCenterRequest> task);
    bool IsUniqued(const PayCenterRequest& task);

    engine::Task Request(std::shared_ptr<PayCenterRequest> task);
    engine::Task DoRequest(std::shared_ptr<PayCenterRequest> task);
    void OnRequestFinished(const std::shared_ptr<PayCenterRequest>& task,
                           const platform::HttpRequestSpec& request,
                           const platform::HttpResult& response);
    bool DoResponse(const std::shared_ptr<PayCenterRequest>& task,
                    const platform::HttpRequestSpec& request, const platform::HttpResult& response);
    void ShowWaittingUI(const PayCenterRequest& task);
    void HideWaittingUI(const PayCenterRequest& task);

    // The compact failed record an HTTP error status is reported as.
    [[nodiscard]] static std::string FailedRecord(const std::string& errorMessage);

  protected:
    void Start() override;
};

}  // namespace pipfold::NetWorkPayC
