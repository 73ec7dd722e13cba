// Payment-center answers: the first byte picks the answer class, the rest is the
// body the transport hands to the panels. Card answers also decrypt their helper
// scripts with the hub's application secret. Every record written back and read
// again must write the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "FuzzWorld.h"
#include "net/paycenter/GetMerchantResponse.h"
#include "net/paycenter/LaunchApplePayResponse.h"
#include "net/paycenter/LaunchCreditCardResponse.h"
#include "net/paycenter/LaunchPaypalResponse.h"
#include "net/paycenter/PayCenterResponse.h"
#include "net/paycenter/QueryOrderResponse.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    (void)pipfold::fuzz::FuzzWorld::Get();  // the hub holds the secret of the helper scripts
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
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
        default:
            Read<PayCenterResponse>(body);
            break;
    }
    return 0;
}
