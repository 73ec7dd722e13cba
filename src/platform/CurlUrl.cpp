/*
 * Splits web addresses with curl's URL parser and decides which ones are acceptable.
 * ParseWebAddress yields scheme, host, port and path, or nothing for input it refuses, and the
 * loopback and payment page checks build on that result, treating a refusal as a no. Text that
 * curl allocates is held in small owners that hand it back to curl. EscapeDataString stands apart
 * and percent-encodes text of any length.
 */
#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/Url.h"

namespace platform {
namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextDeleter {
    void operator()(char* p) const { curl_free(p); }
};

// Copies one component out of curl's own buffer, which is freed on return. A component that the
// address lacks comes back as none, not as an empty string.
std::optional<std::string> Part(CURLU* u, CURLUPart part, unsigned flags = 0) {
    char* raw = nullptr;
    if (curl_url_get(u, part, &raw, flags) != CURLUE_OK || raw == nullptr) return std::nullopt;
    std::unique_ptr<char, TextDeleter> text(raw);
    return std::string(text.get());
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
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
    // With no flags set, curl refuses an address without a scheme rather than guessing one.
    if (!u || curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    WebAddress out;
    auto scheme = Part(u.get(), CURLUPART_SCHEME);
    auto host = Part(u.get(), CURLUPART_HOST);
    auto port = Part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || host->empty() || !port) return std::nullopt;
    out.scheme = Lower(*scheme);
    if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
    out.host = *host;
    out.port = std::atoi(port->c_str());
    out.path = Part(u.get(), CURLUPART_PATH).value_or("/");
    out.hasUserInfo =
        Part(u.get(), CURLUPART_USER).has_value() || Part(u.get(), CURLUPART_PASSWORD).has_value();
    // The parser turns "127.1" and "0x7f.0.0.1" into 127.0.0.1; an address that
    // spells its host so oddly is refused, as other readers may not agree.
    const std::string lower = Lower(text);
    if (lower.find(Lower(out.host)) == std::string::npos) return std::nullopt;
    return out;
}

bool IsLoopbackHost(std::string_view host) {
    const std::string lower = Lower(host);
    if (lower == "localhost" || lower == "[::1]") return true;
    in_addr v4{};
    // inet_pton takes just the full four-part decimal form, so other host names end here as not
    // loopback.
    if (inet_pton(AF_INET, lower.c_str(), &v4) != 1) return false;
    return (ntohl(v4.s_addr) >> 24) == 127;
}

bool IsSecureOrLoopback(std::string_view url) {
    const auto address = ParseWebAddress(url);
    if (!address) return false;
    return address->scheme == "https" || IsLoopbackHost(address->host);
}

bool IsPaymentPageAddress(std::string_view url, std::string_view paymentServer) {
    // Browsers read a "\" in an http address as "/", this parser as a character.
    if (url.find('\\') != std::string_view::npos) return false;
    const auto page = ParseWebAddress(url);
    if (!page || page->hasUserInfo) return false;
    if (page->scheme == "https") return true;
    const auto server = ParseWebAddress(paymentServer);
    return server && server->scheme == "http" && IsLoopbackHost(server->host) &&
           IsLoopbackHost(page->host) && page->port == server->port;
}

std::string EscapeDataString(std::string_view text) {
    if (text.empty()) return std::string();
    // The handle is not used for escaping; lengths past INT_MAX are split.
    std::string out;
    while (!text.empty()) {
        // curl takes the length as an int and reads 0 as "measure the string", so n must stay
        // between 1 and INT_MAX. Escaping works byte by byte, so a cut inside a UTF-8 character
        // does not change the result.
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
