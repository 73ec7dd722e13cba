#include "SandboxContext.h"

#include <httplib.h>

#include <ctime>

#include "base/util/Crypto.h"

namespace pipfold::sandbox {

SandboxContext::SandboxContext(SandboxSettings settings, OrderStore& orders,
                               std::function<int64_t()> clock, int64_t timestampWindowSeconds,
                               std::string fallbackBase)
    : settings_(std::move(settings)),
      orders_(orders),
      nonces_(timestampWindowSeconds),
      clock_(std::move(clock)),
      window_(timestampWindowSeconds),
      fallbackBase_(std::move(fallbackBase)) {}

// Accepts both ends of the window: with a window of 300 and a clock at 1000, 700 and 1300 pass
// while 699 and 1301 fail.
bool SandboxContext::TimestampFresh(int64_t timestamp) const {
    // The timestamp is the client's: any 64-bit value, so the difference may not fit.
    int64_t delta = 0;
    if (__builtin_sub_overflow(Now(), timestamp, &delta)) return false;
    return delta <= window_ && delta >= -window_;
}

std::string SandboxContext::BaseUrl(const httplib::Request& req) const {
    const std::string host = req.get_header_value("Host");
    if (host.empty() || host.size() > 255) return fallbackBase_;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' || c == '[' ||
                        c == ']';
        if (!ok) return fallbackBase_;
    }
    return (secure_ ? "https://" : "http://") + host;
}

std::optional<SandboxContext::Keys> SandboxContext::KeysFor(const httplib::Request& req) {
    const std::string visit = VisitKeys::CookieIn(req.get_header_value("Cookie"));
    if (visit.empty()) {
        return Keys{settings_.payCenterAppSecret, settings_.messageEncryptKey, settings_.authKey};
    }
    auto key = visits_.KeyOf(visit, Now());
    if (!key) return std::nullopt;
    return Keys{*key, *key, *key};
}

std::string SandboxContext::CheckoutUrl(const httplib::Request& req,
                                        const std::string& orderNo) const {
    return BaseUrl(req) + "/checkout/" + orderNo;
}

const std::vector<std::string>& SandboxContext::EndMarkers() {
    static const std::vector<std::string> markers = {kPaidMarker, kCancelledMarker};
    return markers;
}

std::string SandboxContext::NewId(const std::string& prefix, size_t count) {
    return prefix + Crypto::RandomText(count, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

std::string SandboxContext::TimeText(int64_t unixSeconds) {
    if (unixSeconds == 0) return "";
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    // gmtime_r fills the local struct, where gmtime would share one static buffer between the
    // worker threads.
    gmtime_r(&t, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), "%Y-%m-%d %H:%M:%S", &utc);
    return buffer;
}

}  // namespace pipfold::sandbox
