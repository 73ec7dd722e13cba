#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace pipfold::sandbox {

// The keys the pages we serve sign with in place of the application's secrets,
// which anyone who opens a page could read. One key per visit: the visit is
// named by a cookie the page's scripts cannot read, so a key copied out of one
// browser signs nothing from another. A key lives a while after its last use
// and never past a day.
class VisitKeys {
  public:
    static constexpr const char* kCookie = "pipfold_visit";

    struct Issued {
        std::string visitId;
        std::string key;
        int64_t expiresAt = 0;
    };

    VisitKeys(int64_t idleSeconds, int64_t longestSeconds, std::size_t maxVisits);

    // The key of the live visit `visitId`, kept alive, else a new visit.
    [[nodiscard]] Issued Issue(const std::string& visitId, int64_t now);
    // The key of the live visit `visitId`, kept alive by the use; nullopt for an
    // unknown or ended one.
    [[nodiscard]] std::optional<std::string> KeyOf(const std::string& visitId, int64_t now);

    // The value of our cookie in a Cookie header; "" without one.
    [[nodiscard]] static std::string CookieIn(const std::string& cookieHeader);

  private:
    struct Visit {
        std::string key;
        int64_t startedAt = 0;
        int64_t expiresAt = 0;
    };
    void DropEnded(int64_t now);

    int64_t idle_;
    int64_t longest_;
    std::size_t maxVisits_;
    std::mutex mutex_;
    std::map<std::string, Visit> visits_;
};

}  // namespace pipfold::sandbox
