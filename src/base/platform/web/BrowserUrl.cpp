#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/platform/Url.h"

// The browser build reads addresses with the browser's own URL parser, the one
// its fetch uses; the checks built on them are the desktop's (Url.cpp).
namespace platform {
namespace {

// clang-format off
// "scheme\nhost\nport\npath\nuserinfo" of an address, or an empty string
// when the browser cannot read it; the caller frees the text.
EM_JS(char*, pipfold_parse_url, (const char* text), {
    var out = "";
    try {
        var u = new URL(UTF8ToString(text));
        var scheme = u.protocol.slice(0, -1);
        var port = u.port || (scheme === "https" ? "443" : scheme === "http" ? "80" : "");
        out = [scheme, u.hostname, port, u.pathname || "/",
               (u.username || u.password) ? "1" : "0"].join("\n");
    } catch (e) {
        out = "";
    }
    var size = lengthBytesUTF8(out) + 1;
    var p = _malloc(size);
    stringToUTF8(out, p, size);
    return p;
});
// clang-format on

}  // namespace

std::optional<WebAddress> ParseWebAddress(std::string_view url) {
    // The browser's parser drops blanks and line breaks a caller may not have
    // meant, and reads "http:///x" as the host "x": both are refused first.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return std::nullopt;
    }
    const std::string text(url);
    if (const auto scheme = text.find("://");
        scheme != std::string::npos && scheme + 3 < text.size() &&
        (text[scheme + 3] == '/' || text[scheme + 3] == '\\')) {
        return std::nullopt;
    }
    std::unique_ptr<char, decltype(&std::free)> raw(pipfold_parse_url(text.c_str()), &std::free);
    std::string parts = raw ? raw.get() : "";
    std::vector<std::string> field;
    for (std::size_t at = 0; at <= parts.size();) {
        std::size_t end = parts.find('\n', at);
        if (end == std::string::npos) end = parts.size();
        field.push_back(parts.substr(at, end - at));
        at = end + 1;
    }
    if (field.size() != 5) return std::nullopt;
    WebAddress out;
    out.scheme = AsciiLower(field[0]);
    if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
    out.host = field[1];
    if (out.host.empty()) return std::nullopt;
    out.port = std::atoi(field[2].c_str());
    out.path = field[3];
    out.hasUserInfo = field[4] == "1";
    // The parser turns "127.1" and "0x7f.0.0.1" into 127.0.0.1; an address that
    // spells its host so oddly is refused, as other readers may not agree.
    if (AsciiLower(text).find(AsciiLower(out.host)) == std::string::npos) return std::nullopt;
    return out;
}

std::string EscapeDataString(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

}  // namespace platform
