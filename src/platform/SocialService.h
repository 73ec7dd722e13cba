#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The platform's player service: signing the local user in and posting
// scores to a leaderboard.
class SocialService {
  public:
    using AuthenticationAnswer = std::function<void(bool success)>;

    virtual ~SocialService() = default;
    // Asks to sign the local user in; `answer` is called once with the outcome,
    // possibly on a later frame.
    virtual void AuthenticateLocalUser(AuthenticationAnswer answer) = 0;
    [[nodiscard]] virtual bool LocalUserAuthenticated() const = 0;
    // Posts `score` to the leaderboard `board`.
    virtual void ReportScore(std::int64_t score, const std::string& board) = 0;
};

// The desktop stand-in for the phone's service: the local account signs in at
// once and score reports are written to the log.
class DesktopSocialService : public SocialService {
  public:
    void AuthenticateLocalUser(AuthenticationAnswer answer) override;
    [[nodiscard]] bool LocalUserAuthenticated() const override { return authenticated_; }
    void ReportScore(std::int64_t score, const std::string& board) override;

  private:
    bool authenticated_ = false;
};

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
