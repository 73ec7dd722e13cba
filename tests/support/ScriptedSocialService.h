#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "support/ScriptedSocialService.h"

#include "base/platform/SocialService.h"

namespace platform {

// Test double: answers sign-ins as scripted (at once, or held until Answer)
// and remembers the reports.
class ScriptedSocialService : public SocialService {
  public:
    struct Report {
        std::int64_t score = 0;
        std::string board;
    };

    // The answer given at once; without one, sign-ins wait for Answer().
    explicit ScriptedSocialService(std::optional<bool> answer = true) : answer_(answer) {}

    void AuthenticateLocalUser(AuthenticationAnswer answer) override;
    [[nodiscard]] bool LocalUserAuthenticated() const override { return authenticated_; }
    void ReportScore(std::int64_t score, const std::string& board) override;

    // Answers the sign-ins that are waiting; false when none was.
    bool Answer(bool success);

    int authenticationRequests = 0;
    std::vector<Report> reports;

  private:
    std::optional<bool> answer_;
    bool authenticated_ = false;
    std::vector<AuthenticationAnswer> waiting_;
};

}  // namespace platform
