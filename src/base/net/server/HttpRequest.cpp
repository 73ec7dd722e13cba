/*
 * Turns a parameter list into signed text for the wire: form fields, a JSON body or a query
 * string. Each builder first makes sure a timestamp is present, and GenSignature then sorts the
 * list, hashes it with the auth key and leaves the result in `signatured`, which the builder
 * writes beside the pairs. Encrypted envelopes are signed separately, over their own two values.
 * Post and Get build nothing themselves; they pass a shared_ptr of the request to
 * ServerHttpManager.
 */
#include "base/net/server/HttpRequest.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>

#include "base/net/server/ServerHttpManager.h"
#include "base/platform/HttpClient.h"
#include "base/platform/Services.h"
#include "base/platform/Url.h"
#include "base/util/Crypto.h"
#include "base/util/DebugLog.h"
#include "base/util/RequestSignature.h"
#include "base/util/ServerTimeTool.h"

namespace pipfold::NetWork {
namespace {

long LocalOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // Seconds east of UTC, negative to the west, with daylight saving included when it is in
    // force.
    return tm.tm_gmtoff;
}

}  // namespace

HttpRequest::HttpRequest(delegate_OnResult _OnResult) : OnResult(std::move(_OnResult)) {}

void HttpRequest::AddParam(std::string key, std::string value) {
    Params.emplace_back(std::move(key), Value(std::move(value)));
}

void HttpRequest::AddParam(std::string key, std::int32_t value) {
    Params.emplace_back(std::move(key), Value(value));
}

void HttpRequest::AddParam(std::string key, double value) {
    // Shortest fixed form: up to 309 integer digits, or "0." and 323 zeros before the
    // last digits of the smallest values, so 400 bytes hold any double.
    std::array<char, 400> buf{};
    // Without a precision this writes the fewest digits that read back as the same double: 0.1
    // becomes "0.1" and 1500.0 becomes "1500", never an exponent.
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    if (res.ec != std::errc()) {
        DebugLog::LogError("HttpRequest api=" + api + " key=" + key + ": number not written");
        // The parameter is left out altogether; the request itself stays usable.
        return;
    }
    AddParam(std::move(key), std::string(buf.data(), res.ptr));
}

void HttpRequest::UseGZipCompress() {
    zip = true;
    // Being an ordinary parameter, this mark is sent and signed with the others, while `zip` is
    // only a local flag.
    AddParam("gz_compress", std::int32_t{1});
}

void HttpRequest::UseEncrypt() {
    isEncrypt = true;
    useRawData = true;
}

void HttpRequest::AddLoginParams(const std::string& distinct_id) {
    AddParam("timezone", crackTimezone());
    AddParam("language", crackCommon + platform::Services::Device().systemLanguage);
    AddParam("distinct_id", distinct_id);
}

std::string HttpRequest::TimezoneText(long offsetSeconds) {
    // 19800 seconds (5.5 hours) gives "5", and -12600 gives "-3", not "-4".
    return std::to_string(offsetSeconds / 3600);  // C++ division truncates toward zero
}

const std::string& HttpRequest::Timezone() {
    if (!timezone) {
        timezone = TimezoneText(LocalOffsetSeconds());
        DebugLog::Log("HttpRequest Timezone = " + *timezone);
    }
    return *timezone;
}

const std::string& HttpRequest::TimezoneOld() {
    if (!timezone) {
        long off = LocalOffsetSeconds();
        std::string text = "UTC";
        if (off != 0) {
            // The sign is taken off first so that hours and minutes both print as positive: -12600
            // becomes 12600, then 3 and 30, giving "UTC-03:30". A zero offset stays plain "UTC".
            long a = off < 0 ? -off : off;
            char buf[48];
            std::snprintf(buf, sizeof buf, "%c%02ld:%02ld", off < 0 ? '-' : '+', a / 3600,
                          (a % 3600) / 60);
            text += buf;
        }
        timezone = text;
        DebugLog::Log("HttpRequest TimezoneOld = " + *timezone);
    }
    return *timezone;
}

void HttpRequest::AutoTimestampParam() {
    for (const auto& [k, v] : Params) {
        // An existing timestamp is kept, so building the same request again signs the same time.
        if (k == "timestamp") return;
    }
    AddParam("timestamp", ServerTimeTool::ServerTimeSpanSecondsInt32());
}

void HttpRequest::SetNotUpdateTimestamp(std::int32_t _timestamp) {
    // Call this before a body is built; AutoTimestampParam then finds the entry and adds none of
    // its own.
    AddParam("timestamp", _timestamp);
}

std::int32_t HttpRequest::GetParamTimeStamp() const {
    for (const auto& [k, v] : Params) {
        if (k != "timestamp") continue;
        if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
        if (const auto* s = std::get_if<std::string>(&v)) {
            std::int32_t out = 0;
            // Text that does not start with a number, or does not fit 32 bits, leaves 0; "12ab"
            // gives 12.
            std::from_chars(s->data(), s->data() + s->size(), out);
            return out;
        }
        return 0;
    }
    // With no timestamp parameter, the current server time is returned but not stored in Params.
    return ServerTimeTool::RoundHalfEven(ServerTimeTool::ServerTimeSpanSeconds());
}

// The bodies and the signature both take their text from here, so what is signed matches what is
// sent. An absent value gives "", though the builders skip such pairs beforehand.
std::string HttpRequest::ValueText(const Value& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    return "";
}

std::string HttpRequest::AuthKey() {
    auto settings = platform::Services::NetworkSettings();
    return settings ? settings->authKey : "";
}

std::string HttpRequest::Hash(std::string_view myStr) {
    return Crypto::Hex(Crypto::Sha1(myStr), true);
}

void HttpRequest::GenSignature() {
    // Sorts Params itself, not a copy, so any later walk sees key order: b=2, a=1 becomes a=1,
    // b=2. A stable sort keeps pairs with equal keys in the order they were added.
    std::stable_sort(Params.begin(), Params.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    RequestSignature::Pairs pairs;
    for (const auto& [key, value] : Params) {
        // Pairs the bodies leave out cannot be checked by the server either.
        if (key.empty() || std::holds_alternative<std::monostate>(value)) continue;
        pairs.emplace_back(key, ValueText(value));
    }
    std::string base = RequestSignature::GameServerBase(pairs, isGet, AuthKey());
    std::string hash = Crypto::Sha1Hex(base);  // Hash, in lowercase
    // Despite the names, `signature` holds the base string, key included, and `signatured` the
    // hash that is sent.
    signature = std::move(base);
    signatured = std::move(hash);
    // The base string ends with the key: only the API is named.
    if (needLog >= 1)
        DebugLog::Log(std::string(DebugLog::HttpRequest) + "GenSignature api=" + api +
                      std::string(DebugLog::End));
}

// Returns true when the pair must be left out. GenSignature and GenGetParams repeat these two
// tests, so a new reason to skip has to be added there as well, or the signed and sent pairs would
// differ.
bool HttpRequest::SkipBadPair(const std::pair<std::string, Value>& pair, const char* where) const {
    if (pair.first.empty()) {
        DebugLog::LogError(std::string("HttpRequest ") + where + " skipped a pair: api=" + api +
                           " error:Key=null");
        return true;
    }
    if (std::holds_alternative<std::monostate>(pair.second)) {
        DebugLog::LogError(std::string("HttpRequest ") + where + " skipped a pair: api=" + api +
                           " error:Value=null");
        return true;
    }
    return false;
}

// Appends to the fields the spec already holds. The signature goes last and is not added to
// Params, so it never becomes part of a later signature.
void HttpRequest::SetFormFields(platform::HttpRequestSpec& request) {
    AutoTimestampParam();
    for (const auto& pair : Params) {
        if (SkipBadPair(pair, "WWWForm")) continue;
        request.formFields.push_back({pair.first, ValueText(pair.second), false});
    }
    if (fileData) request.formFields.push_back({"file", *fileData, true});
    GenSignature();
    request.formFields.push_back({SignatureName, *signatured, false});
}

std::string HttpRequest::GenPostJsonData() {
    AutoTimestampParam();
    std::string out = "{";
    for (const auto& pair : Params) {
        if (SkipBadPair(pair, "GenPostData")) continue;
        // Tests the output, not the index, so a skipped first pair leaves no stray comma.
        if (out.size() > 1) out.push_back(',');
        out += JsonHelper::QuoteAscii(pair.first) + ":" +
               JsonHelper::QuoteAscii(ValueText(pair.second));
    }
    GenSignature();
    if (out.size() > 1) out.push_back(',');
    out += JsonHelper::QuoteAscii(SignatureName) + ":" + JsonHelper::QuoteAscii(*signatured) + "}";
    return out;
}

std::string HttpRequest::GenGetParams() {
    AutoTimestampParam();
    // Signing comes first here because the signature opens the query; the pairs after it therefore
    // follow in sorted order.
    GenSignature();
    std::string out = std::string(SignatureName) + "=" + *signatured;
    for (const auto& [key, value] : Params) {
        if (key.empty() || std::holds_alternative<std::monostate>(value)) continue;
        // Escaped as data, so a space, "#", "%", "+" or a non-ASCII character reaches the
        // server as the text that was signed ("&" still becomes %26).
        out.append("&").append(platform::EscapeDataString(key)).append("=");
        out.append(platform::EscapeDataString(ValueText(value)));
    }
    return out;
}

// A member that is missing or of another type counts as "" or 0, and the signature is still made.
std::string HttpRequest::GenEncryptSignature(const Json& jsonData) {
    std::string encrypted;
    if (auto it = jsonData.find("encrypted"); it != jsonData.end() && it->is_string())
        encrypted = it->get<std::string>();
    std::int32_t stamp = 0;
    if (auto it = jsonData.find("timestamp"); it != jsonData.end() && it->is_number_integer())
        stamp = it->get<std::int32_t>();
    return GenEncryptSignature(encrypted, stamp);
}

std::string HttpRequest::GenEncryptSignature(std::string_view encrypted, std::int32_t timestamp) {
    std::string base =
        RequestSignature::EnvelopeBase(encrypted, std::to_string(timestamp), AuthKey());
    std::string hash = Crypto::Sha1Hex(base);
    // Kept apart from `signature` and `signatured`, so one request can hold both results.
    encryptSignature = std::move(base);
    encryptSignatured = hash;
    if (needLog >= 1)
        DebugLog::Log(std::string(DebugLog::HttpRequest) + "GenEncryptSignature api=" + api +
                      std::string(DebugLog::End));
    return hash;
}

void HttpRequest::Post() {
    // The lock is empty when no shared_ptr owns the request, as on the stack or inside a
    // constructor; nothing is sent then and OnResult is not called here.
    auto self = weak_from_this().lock();
    if (!self) {
        DebugLog::LogError("HttpRequest api=" + api +
                           ": only a request held by a shared_ptr can be sent");
        return;
    }
    ServerHttpManager::Post(std::move(self));
}

void HttpRequest::Get() {
    // Must be set before signing, since GenSignature passes it into the base string.
    isGet = true;
    auto self = weak_from_this().lock();
    if (!self) {
        DebugLog::LogError("HttpRequest api=" + api +
                           ": only a request held by a shared_ptr can be sent");
        return;
    }
    ServerHttpManager::Get(std::move(self));
}

}  // namespace pipfold::NetWork
