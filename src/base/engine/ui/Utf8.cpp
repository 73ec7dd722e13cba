/*
 * Turns UTF-8 bytes into code points and back. Decode checks its input and replaces what is
 * malformed, Length counts what Decode gives, and the string form of Encode joins the results of
 * the one-character form.
 */
#include "base/engine/ui/Utf8.h"

namespace engine {

std::u32string Utf8::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many bytes follow; 9 marks a byte that cannot start a
        // sequence.
        size_t extra = b < 0x80         ? 0
                       : (b >> 5) == 6  ? 1
                       : (b >> 4) == 14 ? 2
                       : (b >> 3) == 30 ? 3
                                        : 9;
        bool ok = extra != 9 && i + extra < s.size();
        // The mask keeps the lead byte's payload bits. For C3 A9 that is 3, and the loop makes it
        // (3 << 6) | 0x29 = 0xE9.
        char32_t c = ok ? (extra == 0 ? b : b & (0x3F >> extra)) : 0;
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            // Steps over one byte only, so the rest is tried again: E2 82 41 gives two U+FFFD and
            // then A.
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

// The value's range decides the length: U+20AC is below 0x10000 and becomes the three bytes E2 82
// AC.
std::string Utf8::Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) out += Encode(c);
    return out;
}

int Utf8::Length(std::string_view text) {
    return static_cast<int>(Decode(text).size());
}

}  // namespace engine
