// The game-server answers and records: their JSON mappers and their few methods.
#include <cmath>
#include <limits>

#include "base/net/server/AdjustData.h"
#include "base/net/server/Balance.h"
#include "base/net/server/ChargeChannel.h"
#include "base/net/server/ChargeChannelPayCResponse.h"
#include "base/net/server/ChargeChannelResponse.h"
#include "base/net/server/ChargeCreateCreditResponse.h"
#include "base/net/server/ChargeCreateResponse.h"
#include "base/net/server/ChargeFormCommitResponse.h"
#include "base/net/server/ChargeMallResponse.h"
#include "base/net/server/ChargeRecommendChannelResponse.h"
#include "base/net/server/ChargeWebviewCommitResponse.h"
#include "base/net/server/Commodity.h"
#include "base/net/server/CraeteOrderPayCResponse.h"
#include "base/net/server/DepositChargeData.h"
#include "base/net/server/FormField.h"
#include "base/net/server/HttpNotification.h"
#include "base/net/server/JavaScript.h"
#include "base/net/server/KYCCompleteResponse.h"
#include "base/net/server/KYCOptionalGetRewardResponse.h"
#include "base/net/server/KYCOptionalInfoData.h"
#include "base/net/server/KYCOptionalInfoResponse.h"
#include "base/net/server/KYCStatusResponse.h"
#include "base/net/server/KYCTokenResponse.h"
#include "base/net/server/KycInfo.h"
#include "base/net/server/PopupNotice.h"
#include "base/net/server/QueryOrderPayCResponse.h"
#include "base/net/server/Response.h"
#include "base/platform/Services.h"
#include "base/util/DebugLog.h"
#include "base/util/JsonRecord.h"
#include "base/util/ServerTimeTool.h"

namespace pipfold::NetWork {

// Each list names the members that take part in a record's JSON, so a member added to a struct
// needs an entry here to be read and written. PIPFOLD_RESPONSE_FIELDS brings in the shared
// members, which is why each answer class lists just that and its own `data`. A nested record such
// as ChargeCreateResponse::Monitor has a list of its own.
PIPFOLD_JSON_RECORD(AdjustData, amount, is_push)
PIPFOLD_JSON_RECORD(Balance, money, chips, bonus)
PIPFOLD_JSON_RECORD(ChargeChannel, name, method, merchant_id)
PIPFOLD_JSON_RECORD(ChargeChannelPayCResponse::Data, white_list, channel_list)
PIPFOLD_JSON_RECORD(ChargeChannelPayCResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(ChargeChannelResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(ChargeCreateCreditResponse::Monitor, sub_string)
PIPFOLD_JSON_RECORD(ChargeCreateCreditResponse::Data, step, charge_id, order_id, url, js, monitor,
                    javascript, fields, _channel, user_id, id, error, error_handle, error_code,
                    charge_activity_id, channel)
PIPFOLD_JSON_RECORD(ChargeCreateCreditResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(ChargeCreateResponse::Monitor, sub_string)
PIPFOLD_JSON_RECORD(ChargeCreateResponse::Data, step, charge_id, order_id, url,
                    risk_charge_end_time, monitor)
PIPFOLD_JSON_RECORD(ChargeCreateResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(ChargeFormCommitResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(ChargeMallResponse::Config, diamond)
PIPFOLD_JSON_RECORD(ChargeMallResponse::Data, list, config, season_card_list)
PIPFOLD_JSON_RECORD(ChargeMallResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(ChargeRecommendChannelResponse::Data, channel, fields)
PIPFOLD_JSON_RECORD(ChargeRecommendChannelResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(ChargeWebviewCommitResponse::Data, step, charge_id, status, order_id, balance,
                    user_id, id, error, error_handle, charge_activity_id, charge_amount, channel,
                    net_amount, adjust)
PIPFOLD_JSON_RECORD(ChargeWebviewCommitResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(Commodity, id, type, amount, extra_items, posision, first_buy, productId,
                    productType, extra_recommend)
PIPFOLD_JSON_RECORD(CraeteOrderPayCResponse::Data, app_order_id, amount, call_back_url, currency,
                    charge_id, step, risk_charge_end_time, except_risk_control, app_data,
                    white_list, kyc_info, extra_params)
PIPFOLD_JSON_RECORD(CraeteOrderPayCResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(DepositChargeData, name, method, merchant_id, app_order_id, amount,
                    call_back_url, currency, charge_id)
PIPFOLD_JSON_RECORD(FormField, key, type, title, placeholder)
PIPFOLD_JSON_RECORD(HttpNotification, name)
PIPFOLD_JSON_RECORD(JavaScript, sub_string, script)
PIPFOLD_JSON_RECORD(KYCCompleteResponse::Data, status, kyc_status)
PIPFOLD_JSON_RECORD(KYCCompleteResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(KYCOptionalGetRewardResponse::Data, status, reward_bonus)
PIPFOLD_JSON_RECORD(KYCOptionalGetRewardResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(KYCOptionalInfoData, token, kyc_level, status, need_kyc, reward_bonus, kyc_type,
                    kyc_source, is_artificial, kyc_trigger_source, real_certification,
                    need_certification)
PIPFOLD_JSON_RECORD(KYCOptionalInfoResponse::Data, token, kyc_level, status, need_kyc, reward_bonus,
                    kyc_type, kyc_source, is_artificial)
PIPFOLD_JSON_RECORD(KYCOptionalInfoResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(KYCStatusResponse::Data, status, kyc_level)
PIPFOLD_JSON_RECORD(KYCStatusResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(KYCTokenResponse::Data, status, token)
PIPFOLD_JSON_RECORD(KYCTokenResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(KycInfo, kyc_level, status, need_kyc, token, kyc_source, is_artificial)
PIPFOLD_JSON_RECORD(PopupNotice, id, type, start_time, end_time, title, describe)
PIPFOLD_JSON_RECORD(QueryOrderPayCResponse::Data, id, order_no, app_order_id, charge_id, amount,
                    status, source_name, balance, net_amount, recommend_charge, error_code,
                    error_msg, tips_msg, kyc_info_optional, adjust)
PIPFOLD_JSON_RECORD(QueryOrderPayCResponse, PIPFOLD_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(Response, PIPFOLD_RESPONSE_FIELDS)

Response::Response() = default;
Response::~Response() = default;
// Since Response declares its destructor and copy operations, it gets no implicit move: a
// std::move of a Response copies its strings and vectors.
Response::Response(const Response&) = default;
Response& Response::operator=(const Response&) = default;

// Response::ToObject is a template, but this part is shared by all record types: the record comes
// as a void pointer, and `read` casts it back to the real type. The caller must therefore pass a
// pointer and a reader that belong to the same T.
std::optional<std::string> Response::Read(const std::string& jsons, void* record,
                                          JsonHelper::RecordReader read) {
    try {
        JsonHelper::ReadRecord(jsons, record, read);
        // An empty optional means success; a text, even an empty one, means failure.
        return std::nullopt;
    } catch (const std::exception& e) {
        // The record may be partly filled by now, which is why ToObject throws it away and starts
        // a fresh one. Only exceptions derived from std::exception are turned into text here.
        return DebugLog::Excerpt(e.what());
    }
}

CraeteOrderPayCResponse::Data::Data() = default;
CraeteOrderPayCResponse::Data::~Data() = default;
CraeteOrderPayCResponse::Data::Data(const Data&) = default;
CraeteOrderPayCResponse::Data& CraeteOrderPayCResponse::Data::operator=(const Data&) = default;

// Makes one channel for each entry of channel_list, in the same order, with the name filled in and
// the other two strings empty. Entries "a" and "b" give two channels; a missing list gives an
// empty vector.
std::vector<ChargeChannel> ChargeChannelPayCResponse::Data::ToChargeChannels() const {
    std::vector<ChargeChannel> out;
    if (!channel_list) return out;
    for (const auto& [name, methods] : channel_list->entries) out.push_back({name, "", ""});
    return out;
}

// `*this` has the answer class as its static type here, so the mapper that includes `data` is
// chosen. Inheriting Response::ToJson would choose the base mapper, which is why each answer class
// repeats this one line.
std::string ChargeChannelPayCResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::string ChargeChannelResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

// Derives the channel from order_id by cutting at the last underscore, and keeps it in _channel
// for the next call, so the method cannot be const. The order id "card_pay_123" gives "card_pay".
// As _channel is one of the mapped members, a derived value also shows up in later JSON of this
// record.
std::string ChargeCreateCreditResponse::Data::ChannelName() {
    // A channel that came with the answer or from an earlier call wins over the order id.
    if (!_channel.empty()) return _channel;
    if (order_id.empty()) return "";
    auto cut = order_id.rfind('_');
    // "123" has no underscore and "_123" has nothing before it; both give an empty name, which is
    // not stored, so the next call tries again.
    if (cut == std::string::npos || cut == 0) return "";
    _channel = order_id.substr(0, cut);
    return _channel;
}

// Without an error code there is nothing to report and the text is empty. Code 400 gives the fixed
// text "Fail", and another code, such as 500, gives what Error() returns.
std::string ChargeCreateCreditResponse::Data::ErrorEx() const {
    if (!error_code) return "";
    if (*error_code == 400) return "Fail";
    return Error();
}

std::string ChargeCreateCreditResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

// An exact, case-sensitive comparison; an empty step is not a risk step.
bool ChargeCreateResponse::Data::IsRiskStep() const {
    return !step.empty() && step == "risk_control";
}

// True only while the end time lies ahead: with an end of 1000, a time of 999 gives true and 1000
// gives false. The order of the tests matters, because risk_charge_end_time may be read only after
// it is known to be present.
bool ChargeCreateResponse::Data::IsInRisk() const {
    return IsRiskStep() && risk_charge_end_time &&
           ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time;
}

std::string ChargeCreateResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::string ChargeFormCommitResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::string ChargeMallResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::string ChargeRecommendChannelResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::string ChargeWebviewCommitResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

// Applies the same time test as ChargeCreateResponse::Data::IsInRisk, but except_risk_control
// overrides it: when that is set, the result is false even before the end time.
bool CraeteOrderPayCResponse::Data::IsInRisk() const {
    return IsRiskStep() && risk_charge_end_time &&
           ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time &&
           !except_risk_control;
}

// Adds the device's details to extra_params and returns the whole map as JSON text. The map itself
// is changed, so the first result has to be kept: a second call finds "user_agent" already there
// and returns an empty string.
std::string CraeteOrderPayCResponse::Data::GetExtraParamJson() {
    // An answer without extra parameters starts from an empty map, so the text then holds just the
    // seven keys below.
    if (!extra_params) extra_params.emplace();
    const platform::DeviceInfo& device = platform::Services::Device();
    const std::pair<const char*, Json> added[] = {{"user_agent", device.operatingSystem},
                                                  {"platform", "Android"},
                                                  {"app_vesion", device.appVersion},
                                                  {"device_model", device.deviceModel},
                                                  {"mobile_uid", 0},
                                                  {"language", device.systemLanguage},
                                                  {"client_ips", 0}};
    // Keys are added one by one, and those added before a clash stay. If the answer already
    // brought "platform", then "user_agent" is appended first and the call returns an empty string
    // at the second key.
    for (const auto& [key, value] : added) {
        // Adding a key twice is the failure a second call meets.
        if (extra_params->Find(key)) return "";
        extra_params->entries.emplace_back(key, value);
    }
    return JsonHelper::Dump(json_detail::WriteValue(*extra_params));
}

std::string CraeteOrderPayCResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

// The KYC answers use the same pattern as the charge answers above: the override picks the mapper
// of its own class, so `data` is written too.
std::string KYCCompleteResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::string KYCOptionalGetRewardResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::string KYCOptionalInfoResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::string KYCStatusResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::string KYCTokenResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::string QueryOrderPayCResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

// Writes the shared members only. It serves plain Response records, such as the ones made for
// errors, which have no `data`.
std::string Response::ToJson() const {
    return JsonHelper::ToJson(*this);
}

// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. The limits are tested before
// the cast because converting a double outside the int32 range is undefined in C++. The first test
// is written as a negation so that NaN, which fails every comparison, enters that branch too and
// gives 0, while -3e9 gives -2147483648.
std::int32_t Commodity::Truncated(const std::string& key) const {
    double v = std::trunc(Extra(key));
    // Out-of-range values saturate rather than wrap.
    if (!(v > std::numeric_limits<std::int32_t>::min()))
        return std::isnan(v) ? 0 : std::numeric_limits<std::int32_t>::min();
    // The int32 maximum, 2147483647, is exact as a double, so the comparison loses nothing: 3e9
    // returns 2147483647.
    if (v >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    // Here the value lies strictly between the two limits and has no fraction, so the cast is
    // exact.
    return static_cast<std::int32_t>(v);
}

}  // namespace pipfold::NetWork
