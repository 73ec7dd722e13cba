#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Every question the game asks of an address goes through these functions, so
// the answer is the one the transport itself would give. The rules (Url.cpp)
// stand on two primitives, ParseWebAddress and EscapeDataString, which the
// desktop build defines with libcurl's URL API (CurlUrl.cpp); a build without
// libcurl supplies its own definitions of those two.

// An absolute http or https address, taken apart.
struct WebAddress {
    std::string scheme;  // "http" or "https", lowercase
    std::string host;    // as connected to; an IPv6 address keeps its brackets
    int port = 0;        // the scheme's default when none is written
    std::string path;    // "/" at least
    bool hasUserInfo = false;
};

// Absent for anything else: another scheme, no host, a relative or malformed
// address, control characters or spaces, a bare "http:///path".
[[nodiscard]] std::optional<WebAddress> ParseWebAddress(std::string_view url);

// 127.0.0.0/8 written as four decimal parts, [::1], or "localhost" (any case).
[[nodiscard]] bool IsLoopbackHost(std::string_view host);

// Whether a signed request may go to `url`: https to any host, plain http only to
// this machine. Anything else, other schemes included, would put the fields on the
// wire readable and changeable.
[[nodiscard]] bool IsSecureOrLoopback(std::string_view url);

// Whether a proxy named by the environment (http_proxy, https_proxy, all_proxy) may carry a
// send to `url`: only a tunnel to HTTPS on another machine, which the proxy cannot read. A
// send to this machine or over plain HTTP goes straight to its server.
[[nodiscard]] bool MayGoThroughProxy(std::string_view url);

// Whether the in-app browser may show `url` as a payment page: https to any host,
// or plain http to the configured server `paymentServer` when that server is on
// this machine (the same port: another local port is another program). No user
// name or password in the address: browsers and this parser read those forms apart.
[[nodiscard]] bool IsPaymentPageAddress(std::string_view url, std::string_view paymentServer);

// RFC 3986 data-string escaping: everything but ALPHA, DIGIT, "-", ".", "_", "~"
// becomes %XX with uppercase digits.
[[nodiscard]] std::string EscapeDataString(std::string_view text);

// Letters A–Z as a–z, everything else as it is (schemes and host names).
[[nodiscard]] std::string AsciiLower(std::string_view text);

}  // namespace platform
