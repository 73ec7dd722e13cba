/*
 * Decides whether an HTTP request to a local server may go ahead, judging by its Host, its browser
 * headers and a token. The Refuse methods return the reason as text, or nullopt when the request
 * may pass. Control requests carry a fixed token in a header, while page actions build on the page
 * checks and add a token tied to one order. That token is keyed with random bytes drawn at
 * construction, so a page rendered before a restart can no longer post its form.
 */
#include "LocalAccess.h"

#include <arpa/inet.h>
#include <httplib.h>

#include <cctype>

#include "ParamList.h"
#include "base/platform/Url.h"
#include "base/util/Crypto.h"

namespace pipfold::sandbox {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char cast is needed because tolower is undefined for negative values other than
    // EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An IPv4 or IPv6 address literal; sets loopback for 127.0.0.0/8 and ::1.
bool IsAddress(const std::string& name, bool& loopback) {
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) {
        loopback = (ntohl(v4.s_addr) >> 24) == 127;
        return true;
    }
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1) {
        loopback = IN6_IS_ADDR_LOOPBACK(&v6);
        return true;
    }
    return false;
}

}  // namespace

// bindAll_ reads bindHost_, so bindHost_ must be declared before it in the class.
LocalAccess::LocalAccess(std::string bindHost, int port, std::string controlToken)
    : bindHost_(Lower(bindHost)),
      bindAll_(bindHost_ == "0.0.0.0" || bindHost_ == "::" || bindHost_.empty()),
      port_(port),
      controlToken_(std::move(controlToken)),
      formKey_(Crypto::RandomBytes(32)) {}

// Apart from localhost, only address literals pass, so a DNS name that resolves to this machine is
// refused even when bindAll_ is set.
bool LocalAccess::HostIsOurs(std::string_view host) const {
    // A Host header is host[:port] alone; read as the clients' addresses are.
    if (host.empty() || host.find_first_of("/?#@\\ \t") != std::string_view::npos) return false;
    const auto address = platform::ParseWebAddress("http://" + std::string(host) + "/");
    if (!address || address->port != port_) return false;
    std::string name = Lower(address->host);
    if (name == "localhost") return true;
    // inet_pton takes no brackets: "[::1]" becomes "::1".
    if (name.size() > 2 && name.front() == '[') name = name.substr(1, name.size() - 2);
    bool loopback = false;
    if (!IsAddress(name, loopback)) return false;
    return loopback || name == bindHost_ || bindAll_;
}

bool LocalAccess::CrossSite(const httplib::Request& req) {
    // Sent by browsers: another site, or another port of this machine (same-site).
    const std::string site = Lower(req.get_header_value("Sec-Fetch-Site"));
    // A missing header reads as empty and passes, as do "same-origin" and "none".
    return site == "cross-site" || site == "same-site";
}

std::optional<std::string> LocalAccess::RefuseControl(const httplib::Request& req) const {
    if (!HostIsOurs(req.get_header_value("Host"))) {
        return "the Host header does not name this sandbox";
    }
    // Tools send neither; a browser sends them with every request a page makes.
    const std::string site = Lower(req.get_header_value("Sec-Fetch-Site"));
    if (req.has_header("Origin") || (!site.empty() && site != "none")) {
        return "requests from web pages are refused";
    }
    // A POST needs the type even when its body is empty.
    if (!req.body.empty() || req.method == "POST") {
        std::string type = Lower(req.get_header_value("Content-Type"));
        // "application/json; charset=utf-8" is cut at index 16, dropping the parameters.
        if (const size_t semi = type.find(';'); semi != std::string::npos) type.resize(semi);
        if (type != "application/json") return "the body must be sent as application/json";
    }
    if (!req.has_header(kTokenHeader) ||
        !Crypto::ConstantTimeEquals(req.get_header_value(kTokenHeader), controlToken_)) {
        return std::string("missing or wrong ") + kTokenHeader;
    }
    return std::nullopt;
}

std::optional<std::string> LocalAccess::RefusePage(const httplib::Request& req) const {
    if (!HostIsOurs(req.get_header_value("Host"))) {
        return "the Host header does not name this sandbox";
    }
    if (CrossSite(req)) return "requests from other sites are refused";
    return std::nullopt;
}

std::optional<std::string> LocalAccess::RefusePageAction(const httplib::Request& req,
                                                         const std::string& orderNo) const {
    if (auto why = RefusePage(req)) return why;
    // A browser names the page a form was posted from; it must be one of ours.
    if (req.has_header("Origin") &&
        Lower(req.get_header_value("Origin")) != "http://" + Lower(req.get_header_value("Host"))) {
        return "the form was not posted from this sandbox's page";
    }
    const auto fields = ParamList::ParseUrlEncoded(req.body, true);
    // An unreadable body and a missing field both leave token empty, which refuses the request.
    const auto token = fields ? fields->Get(kFormTokenField) : std::nullopt;
    if (!token || !Crypto::ConstantTimeEquals(*token, FormToken(orderNo))) {
        return "the form does not belong to this order's page";
    }
    return std::nullopt;
}

// Nothing is stored per order: the same number gives the same 32 hex digits, so the check simply
// recomputes them.
std::string LocalAccess::FormToken(const std::string& orderNo) const {
    return Crypto::HmacSha256Hex(formKey_, orderNo).substr(0, 32);
}

}  // namespace pipfold::sandbox
