/*
 * Implements sign-in and score reporting for the desktop and for tests. The desktop service
 * accepts the sign-in at once and logs scores from then on. The scripted one replies with its
 * preset answer, or parks the callbacks until Answer releases them together.
 */
#include "platform/SocialService.h"

#include <utility>

#include "engine/Log.h"

namespace platform {

void DesktopSocialService::AuthenticateLocalUser(AuthenticationAnswer answer) {
    // Set before the callback runs, so a score reported from inside it is accepted.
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

void ScriptedSocialService::AuthenticateLocalUser(AuthenticationAnswer answer) {
    ++authenticationRequests;
    if (!answer_) {
        waiting_.push_back(std::move(answer));
        return;
    }
    authenticated_ = *answer_;
    if (answer) answer(*answer_);
}

void ScriptedSocialService::ReportScore(std::int64_t score, const std::string& board) {
    reports.push_back({score, board});
}

bool ScriptedSocialService::Answer(bool success) {
    if (waiting_.empty()) return false;
    authenticated_ = success;
    std::vector<AuthenticationAnswer> answers;
    // The list is emptied before the calls, so a callback that signs in again joins a new waiting
    // list instead of changing the one being walked.
    answers.swap(waiting_);
    for (auto& a : answers) {
        if (a) a(success);
    }
    return true;
}

}  // namespace platform
