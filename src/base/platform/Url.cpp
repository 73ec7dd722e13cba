/*
 * Decides which addresses may be used for signed requests, proxies and payment pages. The three
 * URL rules refuse what ParseWebAddress cannot take apart, then judge the scheme and ask
 * IsLoopbackHost about the host.
 */
#include "base/platform/Url.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace platform {
std::string AsciiLower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for most negative values, which a plain char above 0x7F can become,
    // hence the unsigned parameter.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsLoopbackHost(std::string_view host) {
    const std::string lower = AsciiLower(host);
    if (lower == "localhost" || lower == "[::1]") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, lower.c_str(), &v4) != 1) return false;
    return (ntohl(v4.s_addr) >> 24) == 127;
}

bool IsSecureOrLoopback(std::string_view url) {
    const auto address = ParseWebAddress(url);
    if (!address) return false;
    return address->scheme == "https" || IsLoopbackHost(address->host);
}

bool MayGoThroughProxy(std::string_view url) {
    const auto address = ParseWebAddress(url);
    return address && address->scheme == "https" && !IsLoopbackHost(address->host);
}

bool IsPaymentPageAddress(std::string_view url, std::string_view paymentServer) {
    // Browsers read a "\" in an http address as "/", this parser as a character.
    if (url.find('\\') != std::string_view::npos) return false;
    const auto page = ParseWebAddress(url);
    if (!page || page->hasUserInfo) return false;
    if (page->scheme == "https") return true;
    // With a local server on port 8080, a loopback page on 8080 passes however its host is
    // spelled, and one on 8081 fails.
    const auto server = ParseWebAddress(paymentServer);
    return server && server->scheme == "http" && IsLoopbackHost(server->host) &&
           IsLoopbackHost(page->host) && page->port == server->port;
}

}  // namespace platform
