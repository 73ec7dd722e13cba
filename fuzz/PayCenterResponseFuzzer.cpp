// Payment-center answers: the first byte picks the answer class, the rest is the
// body the transport hands to the panels. Card answers also decrypt their helper
// scripts with the hub's application secret. Every record written back and read
// again must write the same text. The last choice is an HTTP error status with the
// bytes as its body and status line: the failed record the transport makes of it
// must read as a failure.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "FuzzWorld.h"
#include "base/net/paycenter/GetMerchantResponse.h"
#include "base/net/paycenter/LaunchApplePayResponse.h"
#include "base/net/paycenter/LaunchCreditCardResponse.h"
#include "base/net/paycenter/LaunchPaypalResponse.h"
#include "base/net/paycenter/PayCenterHttpManager.h"
#include "base/net/paycenter/PayCenterResponse.h"
#include "base/net/paycenter/QueryOrderResponse.h"
#include "base/net/server/HTTPHelper.h"
#include "base/platform/HttpClient.h"

namespace {

using namespace pipfold::NetWorkPayC;

template <class T>
void Read(const std::string& body) {
    auto r = PayCenterResponse::ToObject<T>(body);
    (void)r->ErrorString();
    (void)r->ErrorStringToUser();
    const std::string written = r->ToJson();
    if (PayCenterResponse::ToObject<T>(written)->ToJson() != written) std::abort();
    if constexpr (std::is_same_v<T, LaunchCreditCardResponse>) (void)r->data.HelperToJavaScript();
}

void HttpError(const std::string& body) {
    platform::HttpResult result;
    result.state = platform::HttpClientState::Finished;
    result.statusCode = 502;
    result.statusMessage = body.substr(0, body.find('\n'));
    result.body = body;
    const std::string record = PayCenterHttpManager::FailedRecord(
        pipfold::NetWork::HTTPHelper::ToHTTPResponseErrorString(result));
    auto r = PayCenterResponse::ToObject<PayCenterResponse>(record);
    if (!r->status || *r->status != 0 || !r->error || r->ErrorStringToUser().empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    (void)pipfold::fuzz::FuzzWorld::Get();  // the hub holds the secret of the helper scripts
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 7) {
        case 0:
            Read<LaunchPaypalResponse>(body);
            break;
        case 1:
            Read<LaunchCreditCardResponse>(body);
            break;
        case 2:
            Read<QueryOrderResponse>(body);
            break;
        case 3:
            Read<GetMerchantResponse>(body);
            break;
        case 4:
            Read<LaunchApplePayResponse>(body);
            break;
        case 5:
            Read<PayCenterResponse>(body);
            break;
        default:
            HttpError(body);
            break;
    }
    return 0;
}
