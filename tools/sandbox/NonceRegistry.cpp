#include "NonceRegistry.h"

namespace pipfold::sandbox {

bool NonceRegistry::Accept(const std::string& nonce, int64_t timestamp, int64_t now) {
    std::lock_guard lock(mutex_);
    // A pair older than the timestamp window can never be accepted again anyway.
    while (!byTime_.empty() && byTime_.begin()->first < now - 2 * window_) {
        seen_.erase(byTime_.begin()->second);
        byTime_.erase(byTime_.begin());
    }
    auto key = std::make_pair(nonce, timestamp);
    if (!seen_.insert(key).second) return false;
    byTime_.emplace(now, std::move(key));
    return true;
}

size_t NonceRegistry::size() const {
    std::lock_guard lock(mutex_);
    return seen_.size();
}

}  // namespace pipfold::sandbox
