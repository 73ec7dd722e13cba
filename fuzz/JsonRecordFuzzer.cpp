// JsonHelper, the records' mapper, on the records the game reads from its servers
// and its product table, and the game's configuration file read through the same
// member readers: the first byte picks the record (or the text quoting), the rest
// is the text. A record written back and read again must write the same
// text; quoting must give printable ASCII that reads back as the text.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "base/net/server/AdjustData.h"
#include "base/net/server/Balance.h"
#include "base/net/server/ChargeChannel.h"
#include "base/net/server/Commodity.h"
#include "base/net/server/DepositChargeData.h"
#include "base/net/server/FormField.h"
#include "base/net/server/HttpNotification.h"
#include "base/net/server/KYCOptionalInfoData.h"
#include "base/net/server/KycInfo.h"
#include "base/net/server/PopupNotice.h"
#include "base/util/GameConfig.h"
#include "base/util/JsonHelper.h"

namespace {

using pipfold::Json;
using pipfold::JsonHelper;

template <class T>
void Record(const std::string& text) {
    T record;
    try {
        record = JsonHelper::ToObject<T>(text);
    } catch (const std::exception&) {
        return;  // refusing a text is the reader's right; crashing is not
    }
    if constexpr (std::is_same_v<T, pipfold::NetWork::Commodity>) {
        // The store reads the reward table through these.
        (void)record.RewardCash();
        (void)record.RewardDiamond();
        (void)record.PackId();
        (void)record.CardNum();
    }
    const std::string written = JsonHelper::ToJson(record);
    if (JsonHelper::ToJson(JsonHelper::ToObject<T>(written)) != written) std::abort();
}

bool IsUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

void Quote(const std::string& text) {
    const std::string quoted = JsonHelper::QuoteAscii(text);
    for (unsigned char c : quoted) {
        if (c < 0x20 || c > 0x7E) std::abort();
    }
    const Json back = Json::parse(quoted);  // throws, and so fails, on a broken escape
    if (!back.is_string()) std::abort();
    if (IsUtf8(text) && back.get<std::string>() != text) std::abort();
    // Dump never throws, whatever the bytes.
    (void)JsonHelper::Dump(Json{{"text", text}});
}

// A configuration is read or refused with a reason, never thrown on.
void Config(const std::string& text) {
    const pipfold::GameConfigLoadResult r = pipfold::GameConfig::Parse(text, "fuzz.json", "");
    if (r.config.has_value() == !r.error.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    using namespace pipfold::NetWork;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 12) {
        case 0:
            Record<Commodity>(text);
            break;
        case 1:
            Record<Balance>(text);
            break;
        case 2:
            Record<DepositChargeData>(text);
            break;
        case 3:
            Record<AdjustData>(text);
            break;
        case 4:
            Record<KycInfo>(text);
            break;
        case 5:
            Record<PopupNotice>(text);
            break;
        case 6:
            Record<HttpNotification>(text);
            break;
        case 7:
            Record<FormField>(text);
            break;
        case 8:
            Record<ChargeChannel>(text);
            break;
        case 9:
            Record<KYCOptionalInfoData>(text);
            break;
        case 10:
            Quote(text);
            break;
        default:
            Config(text);
            break;
    }
    return 0;
}
