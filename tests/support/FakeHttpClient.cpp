/*
 * Plays the network for tests without any connection. Send gives each request an id and keeps its
 * callback, and the script, Complete and Abort only queue answers. Poll alone runs callbacks, so a
 * caller never gets its answer from inside Send.
 */
#include "support/FakeHttpClient.h"

namespace platform {

std::uint64_t FakeHttpClient::Send(HttpRequestSpec request, HttpCallback onDone) {
    std::uint64_t id = nextId_++;
    sent_.push_back({id, request});
    inFlight_.emplace(id, std::move(onDone));
    if (script_) {
        if (auto answer = script_(request)) answers_.emplace_back(id, std::move(*answer));
    }
    return id;
}

void FakeHttpClient::Complete(std::uint64_t id, HttpResult result) {
    answers_.emplace_back(id, std::move(result));
}

void FakeHttpClient::Abort(std::uint64_t id) {
    Complete(id, Failure(HttpClientState::Aborted, "Request aborted"));
}

std::vector<std::uint64_t> FakeHttpClient::Pending() const {
    std::vector<std::uint64_t> out;
    // The map is keyed by id and ids only grow, so the list runs from the oldest send to the
    // newest.
    for (const auto& [id, cb] : inFlight_) out.push_back(id);
    return out;
}

void FakeHttpClient::Poll() {
    // The queue is taken out first because a callback may send again. An answer queued meanwhile
    // waits for the next Poll instead of changing the vector being walked.
    auto answers = std::move(answers_);
    answers_.clear();
    for (auto& [id, result] : answers) {
        auto it = inFlight_.find(id);
        // The first answer for an id wins. A later one, such as an Abort after a Complete, finds
        // nothing in flight and is dropped.
        if (it == inFlight_.end()) continue;
        HttpCallback cb = std::move(it->second);
        // Removed before the callback runs, so the callback no longer sees its own request counted
        // as in flight.
        inFlight_.erase(it);
        if (cb) cb(result);
    }
}

HttpResult FakeHttpClient::Answer(int status, std::string body, std::string statusMessage) {
    HttpResult r;
    r.state = HttpClientState::Finished;
    r.statusCode = status;
    r.statusMessage = std::move(statusMessage);
    r.body = std::move(body);
    return r;
}

HttpResult FakeHttpClient::Failure(HttpClientState state, std::string exception) {
    HttpResult r;
    r.state = state;
    r.exception = std::move(exception);
    return r;
}

}  // namespace platform
