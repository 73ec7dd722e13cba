// The address primitives of platform/Url.h on libcurl's URL API.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>

#include "base/platform/Url.h"

namespace platform {
namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextDeleter {
    void operator()(char* p) const { curl_free(p); }
};

std::optional<std::string> Part(CURLU* u, CURLUPart part, unsigned flags = 0) {
    char* raw = nullptr;
    if (curl_url_get(u, part, &raw, flags) != CURLUE_OK || raw == nullptr) return std::nullopt;
    std::unique_ptr<char, TextDeleter> text(raw);
    return std::string(text.get());
}

}  // namespace

std::optional<WebAddress> ParseWebAddress(std::string_view url) {
    // curl's parser would stop at a NUL and reads "http:///x" as the host "x".
    if (url.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string text(url);
    if (const auto scheme = text.find("://");
        scheme != std::string::npos && scheme + 3 < text.size() &&
        (text[scheme + 3] == '/' || text[scheme + 3] == '\\')) {
        return std::nullopt;
    }
    std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    WebAddress out;
    auto scheme = Part(u.get(), CURLUPART_SCHEME);
    auto host = Part(u.get(), CURLUPART_HOST);
    auto port = Part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || host->empty() || !port) return std::nullopt;
    out.scheme = AsciiLower(*scheme);
    if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
    out.host = *host;
    out.port = std::atoi(port->c_str());
    out.path = Part(u.get(), CURLUPART_PATH).value_or("/");
    out.hasUserInfo =
        Part(u.get(), CURLUPART_USER).has_value() || Part(u.get(), CURLUPART_PASSWORD).has_value();
    // The parser turns "127.1" and "0x7f.0.0.1" into 127.0.0.1; an address that
    // spells its host so oddly is refused, as other readers may not agree.
    const std::string lower = AsciiLower(text);
    if (lower.find(AsciiLower(out.host)) == std::string::npos) return std::nullopt;
    return out;
}

std::string EscapeDataString(std::string_view text) {
    if (text.empty()) return std::string();
    // The handle is not used for escaping; lengths past INT_MAX are split.
    std::string out;
    while (!text.empty()) {
        const std::size_t n = std::min<std::size_t>(text.size(), 1u << 30);
        std::unique_ptr<char, TextDeleter> escaped(
            curl_easy_escape(nullptr, text.data(), static_cast<int>(n)));
        if (!escaped) throw std::bad_alloc();
        out += escaped.get();
        text.remove_prefix(n);
    }
    return out;
}

}  // namespace platform
