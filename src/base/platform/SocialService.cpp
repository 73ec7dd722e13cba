/*
 * Two player services that sign the local user in as soon as they are asked; the desktop one logs
 * scores reported after sign-in and warns about earlier ones.
 */
#include "base/platform/SocialService.h"

#include <utility>

#include "base/engine/Log.h"

namespace platform {

void DesktopSocialService::AuthenticateLocalUser(AuthenticationAnswer answer) {
    // Set before the answer runs, so a callback that reports a score at once already counts as
    // signed in.
    authenticated_ = true;
    if (answer) answer(true);
}

void DesktopSocialService::ReportScore(std::int64_t score, const std::string& board) {
    if (!authenticated_) {
        // The phone's service drops reports of a player who is not signed in.
        engine::Log::Warning("social: score " + std::to_string(score) +
                             " not reported, no player signed in");
        return;
    }
    engine::Log::Info("social: score " + std::to_string(score) + " reported to leaderboard \"" +
                      board + "\"");
}

void SilentSocialService::AuthenticateLocalUser(AuthenticationAnswer answer) {
    authenticated_ = true;
    if (answer) answer(true);
}

}  // namespace platform
