#include "base/platform/UrlOpener.h"

#include <mutex>
#include <utility>

#include "base/engine/Log.h"
#include "base/platform/Url.h"

namespace platform {
namespace {

std::shared_ptr<UrlOpener>& OpenerSlot() {
    static std::shared_ptr<UrlOpener> opener = MakeSystemUrlOpener();
    return opener;
}

struct Failures {
    std::mutex mutex;
    std::vector<UrlOpenFailure> pending;
};

Failures& PendingFailures() {
    static Failures failures;
    return failures;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

bool UrlOpener::IsOpenable(const std::string& url) {
    // A web address with a host, read as the game's other checks read it; browsers
    // take a space in a link where the parser wants %20.
    if (!StartsWith(url, "mailto:")) {
        std::string spaced;
        for (char c : url) spaced += c == ' ' ? std::string("%20") : std::string(1, c);
        return ParseWebAddress(spaced).has_value();
    }
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) return false;  // no line breaks or other controls
    }
    return true;
}

void UrlOpener::ReportFailure(UrlOpenFailure failure) {
    auto& f = PendingFailures();
    std::lock_guard lock(f.mutex);
    f.pending.push_back(std::move(failure));
}

std::vector<UrlOpenFailure> UrlOpener::TakeFailures() {
    auto& f = PendingFailures();
    std::lock_guard lock(f.mutex);
    return std::exchange(f.pending, {});
}

UrlOpener& UrlOpener::Current() {
    return *OpenerSlot();
}

void UrlOpener::Set(std::shared_ptr<UrlOpener> opener) {
    OpenerSlot() = opener ? std::move(opener) : MakeSystemUrlOpener();
}

}  // namespace platform
