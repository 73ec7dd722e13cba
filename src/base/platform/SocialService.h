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

// The player service of `pipfold sim` and `pipfold drive`: the local user signs
// in at once and scores go nowhere, so their output is the same on every machine.
class SilentSocialService : public SocialService {
  public:
    void AuthenticateLocalUser(AuthenticationAnswer answer) override;
    [[nodiscard]] bool LocalUserAuthenticated() const override { return authenticated_; }
    void ReportScore(std::int64_t /*score*/, const std::string& /*board*/) override {}

  private:
    bool authenticated_ = false;
};

}  // namespace platform
