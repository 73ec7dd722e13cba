#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace pipfold::sandbox {

// Nonces the payment center has accepted. The client keeps a request's nonce through its
// retries but signs each send with a new timestamp, so a replay is the same nonce with the
// same timestamp: only a holder of the secret can make a new timestamp valid.
class NonceRegistry {
  public:
    explicit NonceRegistry(int64_t windowSeconds) : window_(windowSeconds) {}

    // False when this nonce was already accepted with this timestamp.
    bool Accept(const std::string& nonce, int64_t timestamp, int64_t now);
    [[nodiscard]] size_t size() const;

  private:
    mutable std::mutex mutex_;
    int64_t window_;
    std::set<std::pair<std::string, int64_t>> seen_;
    std::multimap<int64_t, std::pair<std::string, int64_t>> byTime_;
};

}  // namespace pipfold::sandbox
