/*
 * Closes subscriptions and moves entries between them; a closed entry is only flagged here, since
 * its channel may still hold it.
 */
#include "core/Subscription.h"

namespace pipfold {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Without this, the old entries would stay open with no owner.
        Close();
        entries_ = std::move(other.entries_);
        other.entries_.clear();
    }
    return *this;
}

void Subscription::Close() {
    for (const auto& e : entries_) e->open = false;
    entries_.clear();
}

void Subscription::Take(Subscription&& other) {
    for (auto& e : other.entries_) entries_.push_back(std::move(e));
    other.entries_.clear();
}

}  // namespace pipfold
