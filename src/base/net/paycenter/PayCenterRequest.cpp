#include "base/net/paycenter/PayCenterRequest.h"

#include <algorithm>
#include <charconv>

#include "base/net/paycenter/PayCenterHttpManager.h"
#include "base/platform/HttpClient.h"
#include "base/platform/Services.h"
#include "base/platform/Url.h"
#include "base/util/Crypto.h"
#include "base/util/DebugLog.h"
#include "base/util/HelperFuncs.h"
#include "base/util/JsonHelper.h"
#include "base/util/RequestSignature.h"
#include "base/util/ServerTimeTool.h"

namespace pipfold::NetWorkPayC {
namespace {

std::string DoubleText(double v) {
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (res.ec != std::errc()) return "0";
    return std::string(buf, res.ptr);
}

bool IsAbsent(const PayCenterRequest::Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

}  // namespace

PayCenterRequest::PayCenterRequest(delegate_OnResult _OnResult) : OnResult(std::move(_OnResult)) {
    auto settings = platform::Services::NetworkSettings();
    AddParam("nonce", CreateNoncestr());
    AddParam("app_key", settings ? settings->payCenterAppKey : std::string());
    AddParam("app_user_id", HelperFuncs::GetUserId());
}

std::string PayCenterRequest::CreateNoncestr() {
    std::string out;
    for (int i = 0; i < 16; ++i) out.push_back(nonceChars[Crypto::RandomIndex(nonceChars.size())]);
    return out;
}

void PayCenterRequest::AddParam(std::string key, std::string value) {
    Params.emplace_back(std::move(key), Value(std::move(value)));
}
void PayCenterRequest::AddParam(std::string key, std::int32_t value) {
    Params.emplace_back(std::move(key), Value(value));
}
void PayCenterRequest::AddParam(std::string key, std::int64_t value) {
    Params.emplace_back(std::move(key), Value(value));
}
void PayCenterRequest::AddParam(std::string key, double value) {
    Params.emplace_back(std::move(key), Value(value));
}
void PayCenterRequest::AddParam(std::string key, bool value) {
    Params.emplace_back(std::move(key), Value(value));
}

std::string PayCenterRequest::ValueText(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "";
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, double>)
                return DoubleText(v);
            else
                return std::to_string(v);
        },
        value);
}

void PayCenterRequest::AutoTimestampParam() {
    const std::int32_t now = ServerTimeTool::ServerTimeSpanSecondsInt32();
    for (auto& [k, v] : Params) {
        if (k == "timestamp") {
            v = now;
            return;
        }
    }
    AddParam("timestamp", now);
}

std::string PayCenterRequest::GetMD5x2(std::string_view myString) {
    return Crypto::Hex(Crypto::Md5(myString), false);
}

std::string PayCenterRequest::GetMD5X2(std::string_view myString) {
    return Crypto::Hex(Crypto::Md5(myString), true);
}

void PayCenterRequest::GenSignature() {
    std::stable_sort(Params.begin(), Params.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    RequestSignature::Pairs pairs;
    for (const auto& [key, value] : Params) {
        // Pairs the bodies leave out cannot be checked by the center either.
        if (key.empty() || IsAbsent(value)) continue;
        pairs.emplace_back(key, ValueText(value));
    }
    auto settings = platform::Services::NetworkSettings();
    signature = RequestSignature::PayCenterSignature(
        pairs, settings ? settings->payCenterAppSecret : std::string());
    // The base string ends with the secret: only the API and the signature are named.
    DebugLog::Log(std::string(DebugLog::HttpRequest) + "PayCenterRequest api=" + api +
                  " signature=" + *signature + std::string(DebugLog::End));
}

bool PayCenterRequest::SkipBadPair(const std::pair<std::string, Value>& pair,
                                   const char* where) const {
    if (pair.first.empty()) {
        DebugLog::LogError(std::string(where) + " skipped a pair: api=" + api + " error:Key=null");
        return true;
    }
    if (IsAbsent(pair.second)) {
        DebugLog::LogError(std::string(where) + " skipped a pair: api=" + api +
                           " error:Value=null");
        return true;
    }
    return false;
}

void PayCenterRequest::SetFormFields(platform::HttpRequestSpec& request) {
    AutoTimestampParam();
    for (const auto& pair : Params) {
        if (SkipBadPair(pair, "HttpRequest WWWForm")) continue;
        request.formFields.push_back({pair.first, ValueText(pair.second), false});
    }
    GenSignature();
    request.formFields.push_back({SignatureName, *signature, false});
}

std::string PayCenterRequest::GenGetParams() {
    AutoTimestampParam();
    GenSignature();
    std::string out = std::string(SignatureName) + "=" + *signature;
    for (const auto& [key, value] : Params) {
        if (key.empty() || IsAbsent(value)) continue;
        // Escaped as data, so a space, "#", "%", "+" or a non-ASCII character reaches the
        // server as the text that was signed ("&" still becomes %26).
        out.append("&").append(platform::EscapeDataString(key)).append("=");
        out.append(platform::EscapeDataString(ValueText(value)));
    }
    return out;
}

std::string PayCenterRequest::GenPostJsonData() {
    AutoTimestampParam();
    std::string out = "{";
    for (const auto& pair : Params) {
        if (SkipBadPair(pair, "PayCenterRequest GenPostData")) continue;
        std::string value;
        if (const auto* s = std::get_if<std::string>(&pair.second))
            value = JsonHelper::QuoteAscii(*s);
        else
            value = ValueText(pair.second);  // numbers and booleans are JSON as written
        if (out.size() > 1) out.push_back(',');
        out += JsonHelper::QuoteAscii(pair.first) + ":" + value;
    }
    GenSignature();
    if (out.size() > 1) out.push_back(',');
    out += JsonHelper::QuoteAscii(SignatureName) + ":" + JsonHelper::QuoteAscii(*signature) + "}";
    return out;
}

void PayCenterRequest::Post() {
    auto self = weak_from_this().lock();
    if (!self) {
        DebugLog::LogError("PayCenterRequest api=" + api +
                           ": only a request held by a shared_ptr can be sent");
        return;
    }
    PayCenterHttpManager::Post(std::move(self));
}

void PayCenterRequest::Get() {
    isGet = true;
    Post();
}

}  // namespace pipfold::NetWorkPayC
