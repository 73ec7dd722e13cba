/*
 * Answers sign-ins at once when a result was scripted, otherwise holds them until Answer settles
 * them all with one result.
 */
#include "support/ScriptedSocialService.h"

#include <utility>

namespace platform {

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
    // Emptied before the callbacks run, so a sign-in started from inside one waits for the next
    // Answer.
    answers.swap(waiting_);
    for (auto& a : answers) {
        if (a) a(success);
    }
    return true;
}

}  // namespace platform
