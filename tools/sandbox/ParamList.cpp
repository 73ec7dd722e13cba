/*
 * Turns a request's query, form body or JSON object into one ordered list of text pairs, and gives
 * the copies that signing needs: without a key, or sorted by key. Both parsers return nullopt on
 * bad input rather than part of a list. URL decoding does not judge the bytes it produces, so a
 * caller that will echo them as JSON runs FirstNonUtf8 on the list afterwards.
 */
#include "ParamList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/platform/Url.h"

namespace pipfold::sandbox {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void ParamList::Add(std::string key, std::string value) {
    pairs_.emplace_back(std::move(key), std::move(value));
}

bool ParamList::Has(std::string_view key) const {
    return Get(key).has_value();
}

std::optional<std::string> ParamList::Get(std::string_view key) const {
    for (const auto& [k, v] : pairs_) {
        if (k == key) return v;
    }
    return std::nullopt;
}

std::string ParamList::GetOr(std::string_view key, std::string fallback) const {
    auto value = Get(key);
    return value ? *value : std::move(fallback);
}

ParamList ParamList::Without(std::string_view key) const {
    ParamList out;
    for (const auto& pair : pairs_) {
        if (pair.first != key) out.pairs_.push_back(pair);
    }
    return out;
}

ParamList ParamList::SortedByKey() const {
    ParamList out = *this;
    // Pairs with equal keys must keep their order of arrival, hence the stable sort: b=2, a=1, b=1
    // becomes a=1, b=2, b=1.
    std::stable_sort(out.pairs_.begin(), out.pairs_.end(),
                     [](const Pair& a, const Pair& b) { return a.first < b.first; });
    return out;
}

std::optional<std::string> ParamList::PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must be there: "%2B" gives 2*16+11 = 43, a plus sign that is kept as
            // one, while "%2" makes the whole decode fail.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool ParamList::IsUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        size_t length = 0;
        uint32_t code = 0;
        uint32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (static_cast<size_t>(end - p) < length) return false;
        for (size_t i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // The least value rejects a code spelled in more bytes than it needs: C0 80 gives 0, below
        // 0x80. E2 82 AC gives 0x20AC and passes; ED A0 80 gives 0xD800, a surrogate, and fails.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        p += length;
    }
    return true;
}

const ParamList::Pair* ParamList::FirstNonUtf8(std::string_view skipKey) const {
    for (const auto& pair : pairs_) {
        if (!IsUtf8(pair.first)) return &pair;
        if (pair.first != skipKey && !IsUtf8(pair.second)) return &pair;
    }
    return nullptr;
}

std::string ParamList::NotUtf8Message(const Pair& pair) {
    return IsUtf8(pair.first) ? "the value of " + pair.first + " is not UTF-8"
                              : std::string("a parameter name is not UTF-8");
}

std::string ParamList::PercentEncode(std::string_view text) {
    return platform::EscapeDataString(text);
}

std::optional<ParamList> ParamList::ParseUrlEncoded(std::string_view text, bool plusIsSpace) {
    ParamList out;
    size_t start = 0;
    // Pairs are split before decoding, so an escaped %26 or %3D stays inside its key or value.
    // Only the first "=" divides: "a=b=c" gives a and "b=c", "a" alone gives an empty value, and
    // empty items, as in "a=1&&b=2", are passed over.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view item = text.substr(start, end - start);
        if (!item.empty()) {
            const size_t eq = item.find('=');
            auto key = PercentDecode(item.substr(0, eq), plusIsSpace);
            auto value = PercentDecode(
                eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1),
                plusIsSpace);
            if (!key || !value) return std::nullopt;
            out.Add(std::move(*key), std::move(*value));
        }
        start = end + 1;
    }
    return out;
}

std::string ParamList::NumberText(double value) {
    if (!std::isfinite(value)) return "0";
    // Fixed form writes out every zero: the largest double takes 309 digits and the smallest ones
    // over 320 characters, so 400 are enough and the result's error code need not be looked at.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    return text == "-0" ? "0" : text;
}

std::optional<ParamList> ParamList::FromJsonObject(const nlohmann::ordered_json& doc) {
    // A body that failed to parse with exceptions off is a discarded value, not an object, so it
    // is refused here too.
    if (!doc.is_object()) return std::nullopt;
    ParamList out;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            out.Add(key, value.get<std::string>());
        } else if (value.is_number_integer()) {
            // Going through double instead would round integers above 2^53.
            out.Add(key, value.dump());
        } else if (value.is_number_float()) {
            out.Add(key, NumberText(value.get<double>()));
        } else if (value.is_boolean()) {
            out.Add(key, value.get<bool>() ? "true" : "false");
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace pipfold::sandbox
