// The payment-center answers: their JSON mappers and their few methods.
#include "base/net/paycenter/GetMerchantResponse.h"
#include "base/net/paycenter/LaunchApplePayResponse.h"
#include "base/net/paycenter/LaunchCreditCardResponse.h"
#include "base/net/paycenter/LaunchPaypalResponse.h"
#include "base/net/paycenter/PayCenterResponse.h"
#include "base/net/paycenter/QueryOrderResponse.h"
#include "base/net/server/AESTool.h"
#include "base/platform/Services.h"
#include "base/util/DebugLog.h"
#include "base/util/JsonRecord.h"

namespace pipfold::NetWorkPayC {

PIPFOLD_JSON_RECORD(GetMerchantResponse::Data, id, merchant_id, gateway, group)
PIPFOLD_JSON_RECORD(GetMerchantResponse, PIPFOLD_PAYC_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(LaunchApplePayResponse::Data, step, order_no, app_order_id, status)
PIPFOLD_JSON_RECORD(LaunchApplePayResponse, PIPFOLD_PAYC_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(LaunchCreditCardResponse::Monitor, sub_string)
PIPFOLD_JSON_RECORD(LaunchCreditCardResponse::Field, key, type, title, placeholder)
PIPFOLD_JSON_RECORD(LaunchCreditCardResponse::Helper, sub_string, content)
PIPFOLD_JSON_RECORD(LaunchCreditCardResponse::Data, step, order_no, app_order_id, url, status,
                    monitor, fields, request_id, helpers)
PIPFOLD_JSON_RECORD(LaunchCreditCardResponse, PIPFOLD_PAYC_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(LaunchPaypalResponse::Monitor, sub_string)
PIPFOLD_JSON_RECORD(LaunchPaypalResponse::Data, step, order_no, app_order_id, url, status, monitor)
PIPFOLD_JSON_RECORD(LaunchPaypalResponse, PIPFOLD_PAYC_RESPONSE_FIELDS, data)
PIPFOLD_JSON_RECORD(PayCenterResponse::Error, error_code, error_msg)
PIPFOLD_JSON_RECORD(PayCenterResponse, PIPFOLD_PAYC_RESPONSE_FIELDS)
PIPFOLD_JSON_RECORD(QueryOrderResponse::Data, request_id, order_no, app_order_id, currency, amount,
                    fee, net_amount, status, created_at, pay_at)
PIPFOLD_JSON_RECORD(QueryOrderResponse, PIPFOLD_PAYC_RESPONSE_FIELDS, data)

std::string GetMerchantResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::string LaunchApplePayResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::optional<std::vector<NetWork::JavaScript>> LaunchCreditCardResponse::Data::HelperToJavaScript()
    const {
    if (helpers.empty()) return std::nullopt;
    auto settings = platform::Services::NetworkSettings();
    const std::string secret = settings ? settings->payCenterAppSecret : "";
    std::vector<NetWork::JavaScript> out;
    for (const Helper& h : helpers) {
        if (h.sub_string.empty() || h.content.empty()) continue;
        auto cut = h.content.find('#');
        if (cut == std::string::npos || h.content.find('#', cut + 1) != std::string::npos) continue;
        NetWork::AESTool tool(secret, h.content.substr(0, cut), NetWork::CipherMode::CBC,
                              NetWork::PaddingMode::PKCS7);
        auto script = tool.Decipher(h.content.substr(cut + 1));
        if (!script)
            continue;  // a helper that does not decrypt is skipped like one that does not fit
        out.push_back({h.sub_string, *script});
    }
    return out;
}

std::string LaunchCreditCardResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::string LaunchPaypalResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::optional<std::string> PayCenterResponse::Read(const std::string& jsons, void* record,
                                                   JsonHelper::RecordReader read) {
    try {
        JsonHelper::ReadRecord(jsons, record, read);
        return std::nullopt;
    } catch (const std::exception& e) {
        return DebugLog::Excerpt(e.what());
    }
}

std::string PayCenterResponse::ErrorString() const {
    if (!error) return "";
    return "error_code=" + std::to_string(error->error_code) + ",error_msg=" + error->error_msg;
}

std::string PayCenterResponse::ErrorStringToUser() const {
    if (!error || error->error_msg.find("Request Successfully") != std::string::npos)
        return "Charge Failed";
    return error->error_msg;
}

std::string PayCenterResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

std::string QueryOrderResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWorkPayC
