/*
 * Hands out signing keys per visit and finds them again, in one map under one mutex. Issue gives a
 * visit id and key, CookieIn takes the id out of a later Cookie header, and KeyOf turns it back
 * into the key. Ended visits have no timer: they go when KeyOf meets them or when Issue makes a
 * new visit.
 */
#include "VisitKeys.h"

#include <algorithm>

#include "base/util/Crypto.h"

namespace pipfold::sandbox {

namespace {

constexpr const char* kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

// At least one visit, since with 0 Issue would try to erase from an empty map.
VisitKeys::VisitKeys(int64_t idleSeconds, int64_t longestSeconds, std::size_t maxVisits)
    : idle_(idleSeconds),
      longest_(longestSeconds),
      maxVisits_(std::max<std::size_t>(1, maxVisits)) {}

// The caller must hold mutex_; locking it again here would deadlock.
void VisitKeys::DropEnded(int64_t now) {
    for (auto it = visits_.begin(); it != visits_.end();) {
        it = it->second.expiresAt <= now ? visits_.erase(it) : std::next(it);
    }
}

VisitKeys::Issued VisitKeys::Issue(const std::string& visitId, int64_t now) {
    std::lock_guard lock(mutex_);
    if (auto it = visits_.find(visitId); it != visits_.end() && it->second.expiresAt > now) {
        Visit& v = it->second;
        // With idle 1800 and longest 86400, a visit begun at 0 and used at 86000 ends at 86400,
        // not 87800.
        v.expiresAt = std::min(now + idle_, v.startedAt + longest_);
        return {visitId, v.key, v.expiresAt};
    }
    DropEnded(now);
    // Full of live visits: the one nearest its end makes room.
    if (visits_.size() >= maxVisits_) {
        visits_.erase(std::min_element(visits_.begin(), visits_.end(), [](auto& a, auto& b) {
            return a.second.expiresAt < b.second.expiresAt;
        }));
    }
    // An unknown or ended id is not reused, so a client cannot choose the name of its visit.
    Issued issued{Crypto::RandomText(32, kAlphabet), Crypto::RandomText(32, kAlphabet),
                  now + std::min(idle_, longest_)};
    visits_[issued.visitId] = {issued.key, now, issued.expiresAt};
    return issued;
}

std::optional<std::string> VisitKeys::KeyOf(const std::string& visitId, int64_t now) {
    std::lock_guard lock(mutex_);
    auto it = visits_.find(visitId);
    if (it == visits_.end()) return std::nullopt;
    if (it->second.expiresAt <= now) {
        visits_.erase(it);
        return std::nullopt;
    }
    it->second.expiresAt = std::min(now + idle_, it->second.startedAt + longest_);
    return it->second.key;
}

std::string VisitKeys::CookieIn(const std::string& cookieHeader) {
    const std::string name = std::string(kCookie) + "=";
    std::size_t at = 0;
    while (at < cookieHeader.size()) {
        std::size_t end = cookieHeader.find(';', at);
        if (end == std::string::npos) end = cookieHeader.size();
        std::size_t begin = cookieHeader.find_first_not_of(' ', at);
        // The name holds no ";", so a match lies wholly before end and the length below cannot
        // wrap.
        if (begin < end && cookieHeader.compare(begin, name.size(), name) == 0) {
            return cookieHeader.substr(begin + name.size(), end - begin - name.size());
        }
        at = end + 1;
    }
    return "";
}

}  // namespace pipfold::sandbox
