#include "base/util/HelperFuncs.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "base/util/Crypto.h"
#include "base/util/DebugLog.h"
#include "base/util/RandomCenter.h"

namespace pipfold {
namespace {

std::function<std::int32_t()>& UserIdSource() {
    static std::function<std::int32_t()> source;
    return source;
}

HelperFuncs::Clock& ClockOverride() {
    static HelperFuncs::Clock clock;
    return clock;
}

bool IsLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

// The e-mail pattern ^([0-9A-Za-z\-_\.]+)@([0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?)$ checked
// by hand in one pass: a backtracking regex recurses once per character and a long
// text overflows the stack.
bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsLocalPartChar(char c) {
    return IsLowerLetter(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}
bool AllOf(std::string_view text, bool (*accept)(char)) {
    for (char c : text) {
        if (!accept(c)) return false;
    }
    return true;
}
bool MatchesMailPattern(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0) return false;
    if (!AllOf(text.substr(0, at), IsLocalPartChar)) return false;
    std::string_view domain = text.substr(at + 1);
    std::string_view labels[3];
    std::size_t count = 0;
    while (true) {
        if (count == 3) return false;
        const std::size_t dot = domain.find('.');
        labels[count++] = domain.substr(0, dot);
        if (dot == std::string_view::npos) break;
        domain.remove_prefix(dot + 1);
    }
    auto isName = [](char c) { return IsLowerLetter(c) || (c >= '0' && c <= '9'); };
    if (count < 2 || labels[0].empty() || !AllOf(labels[0], +isName)) return false;
    if (labels[1].size() < 2 || labels[1].size() > 3 || !AllOf(labels[1], IsLowerLetter))
        return false;
    return count == 2 || (labels[2].size() == 2 && AllOf(labels[2], IsLowerLetter));
}

// RFC 5321: a forward path holds at most 256 characters, brackets included.
constexpr std::size_t kMaxEmailLength = 254;

// A decompressed answer is bounded so a hostile body cannot exhaust memory: deflate
// packs a thousand to one, so a capped answer could still inflate to gigabytes.
// Real answers are a few kilobytes.
constexpr std::size_t kMaxInflated = 8u << 20;

// One deflate state per thread, reset between texts: setting a stream up costs
// more than compressing a request body, and a reset stream writes the same bytes.
struct DeflateStream {
    z_stream zs{};
    bool ready = false;
    DeflateStream() { ready = deflateInit(&zs, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~DeflateStream() {
        if (ready) deflateEnd(&zs);
    }
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;
};

std::string Deflate(std::string_view data) {
    thread_local DeflateStream stream;
    if (!stream.ready) throw std::runtime_error("deflate: cannot start");
    z_stream& zs = stream.zs;
    deflateReset(&zs);
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    if (rc != Z_STREAM_END) throw std::runtime_error(std::string("deflate: ") + zError(rc));
    out.resize(zs.total_out);
    return out;
}

std::string Inflate(std::string_view data) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw std::runtime_error("inflate: cannot start");
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buf[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            std::string why = zs.msg ? zs.msg : zError(rc);
            inflateEnd(&zs);
            if (rc == Z_BUF_ERROR) why = "truncated zlib stream";
            throw std::runtime_error("inflate: " + why);
        }
        out.append(buf, sizeof buf - zs.avail_out);
        if (out.size() > kMaxInflated) {
            inflateEnd(&zs);
            throw std::runtime_error("inflate: output larger than " + std::to_string(kMaxInflated) +
                                     " bytes");
        }
    }
    inflateEnd(&zs);
    return out;
}

std::tm LocalTime(std::chrono::system_clock::time_point tp) {
    std::time_t t = std::chrono::system_clock::to_time_t(tp);
    // to_time_t truncates toward zero only for positive values; we never go before 1970.
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

}  // namespace

std::int32_t HelperFuncs::GetUserId() {
    auto& source = UserIdSource();
    return source ? source() : 0;
}

void HelperFuncs::SetUserIdSource(std::function<std::int32_t()> source) {
    UserIdSource() = std::move(source);
}

void HelperFuncs::SetClock(Clock clock) {
    ClockOverride() = std::move(clock);
}

std::chrono::system_clock::time_point HelperFuncs::Now() {
    auto& clock = ClockOverride();
    return clock ? clock() : std::chrono::system_clock::now();
}

std::string HelperFuncs::GetTimeStamp() {
    auto now = Now();
    using namespace std::chrono;
    auto us = duration_cast<microseconds>(now.time_since_epoch()).count();
    std::tm tm = LocalTime(now);
    std::int64_t localUs = us + static_cast<std::int64_t>(tm.tm_gmtoff) * 1000000;
    std::int64_t ms = (localUs + 500) / 1000;
    return std::to_string(ms);
}

std::string HelperFuncs::GenerateOrderId(std::int32_t userId) {
    std::tm tm = LocalTime(Now());
    std::string date = std::to_string(tm.tm_year + 1900) + "-" + std::to_string(tm.tm_mon + 1) +
                       "-" + std::to_string(tm.tm_mday);
    int random = RandomCenter::Instance().GetIntRange(100000, 999999);
    return date + "-" + GetTimeStamp() + "-" + std::to_string(random) + "-" +
           std::to_string(userId);
}

std::string HelperFuncs::CreateRandomIds(int count) {
    std::string out;
    if (count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out.push_back(DistinctIdTable[Crypto::RandomIndex(DistinctIdTable.size())]);
    }
    return out;
}

void HelperFuncs::ShowNotification(std::string_view str) {
    DebugLog::Yellow(std::string("ShowNotification = ").append(str));
    // A buyer whose payment failed must see it, not only the log.
    if (notificationShown) notificationShown(std::string(str));
}

std::string HelperFuncs::StringToBase64String(std::string_view source) {
    return Crypto::Base64Encode(source);
}

std::string HelperFuncs::Base64StringToString(std::string_view str) {
    return Crypto::Base64Decode(str).value_or(std::string());
}

std::vector<std::int32_t> HelperFuncs::Base64StringToInt32s(std::string_view str) {
    std::vector<std::int32_t> out;
    for (unsigned char c : Base64StringToString(str)) out.push_back(c);
    return out;
}

std::string HelperFuncs::ZipCompress(std::string_view param) {
    if (param.empty()) return "";
    try {
        std::string compressed = Deflate(param);
        DebugLog::Log("ZipCompress compressedData.Length = " + std::to_string(compressed.size()));
        return Crypto::Base64Encode(compressed);
    } catch (const std::exception& e) {
        DebugLog::LogError(std::string("ZipCompress fail ") + e.what());
        return "";
    }
}

std::string HelperFuncs::ZipDecompress(std::string_view param) {
    if (param.empty()) return "";
    try {
        auto raw = Crypto::Base64Decode(param);
        if (!raw) throw std::runtime_error("the text is not Base64");
        return Inflate(*raw);
    } catch (const std::exception& e) {
        DebugLog::LogError(std::string("ZipDecompress fail ") + e.what());
        return "";
    }
}

std::string HelperFuncs::AutoDoubleCash(double cash) {
    double v = std::ceil(std::floor(cash * 10000) / 100) / 100;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    std::string s(buf, res.ptr);
    auto dot = s.find('.');
    if (dot == std::string::npos || dot + 3 != s.size()) return s;
    std::string whole = s.substr(0, dot);
    char d1 = s[dot + 1];
    char d2 = s[dot + 2];
    if (d1 == '0' && d2 == '0') return whole == "-0" ? "0" : whole;
    if (d2 == '0') return whole + "." + d1;
    return s;
}

bool HelperFuncs::IsNumberChar(char32_t c) {
    return IsDigit(c);
}
bool HelperFuncs::IsAccountChar(char32_t c) {
    return IsLetter(c) || IsDigit(c);
}
bool HelperFuncs::IsLetterNumberChar(char32_t c) {
    return IsLetter(c) || IsDigit(c);
}
bool HelperFuncs::IsEnNameChar(char32_t c) {
    return IsLetter(c);
}
bool HelperFuncs::IsCountryCodeChar(char32_t c) {
    return IsLetter(c);
}
bool HelperFuncs::IsPhoneNumberChar(char32_t c) {
    return IsDigit(c) || c == '+';
}
bool HelperFuncs::IsCardNumberChar(char32_t c) {
    return IsDigit(c) || c == ' ';
}
bool HelperFuncs::IsCardDateChar(char32_t c) {
    return IsDigit(c) || c == '/';
}
bool HelperFuncs::IsCreditDateChar(char32_t c) {
    return IsDigit(c) || c == '/';
}
bool HelperFuncs::IsLetterNameChar(char32_t c) {
    return IsLetter(c) || IsDigit(c) || c == ' ' || c == '_' || c == '.';
}
bool HelperFuncs::IsEmailChar(char32_t c) {
    return IsLetter(c) || IsDigit(c) || c == '.' || c == '@' || c == '_' || c == '-';
}
bool HelperFuncs::IsStateChar(char32_t c) {
    return IsLetter(c) || c == ' ';
}
bool HelperFuncs::IsCityChar(char32_t c) {
    return IsLetter(c) || c == ' ';
}
bool HelperFuncs::IsCashChar(std::string_view text, char32_t addedChar) {
    if (IsDigit(addedChar)) return true;
    if (addedChar == '.') return text.find('.') == std::string_view::npos;
    if (addedChar == '$') return text.find('$') == std::string_view::npos;
    return false;
}
bool HelperFuncs::IsCashCharNoMark(std::string_view text, char32_t addedChar) {
    if (IsDigit(addedChar)) return true;
    if (addedChar == '.') return text.find('.') == std::string_view::npos;
    return false;
}
bool HelperFuncs::IsChineseLetter(char32_t code) {
    return code >= 0x4E00 && code <= 0x9FFF;
}

bool HelperFuncs::IsEmailString(std::string_view email) {
    if (email.size() > kMaxEmailLength) return false;
    std::string lower(email);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return MatchesMailPattern(lower);
}

}  // namespace pipfold
