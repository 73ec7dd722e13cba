#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/Subscription.h"

namespace pipfold {

// One kind of thing that happened in the game, for the layers above it (the
// HUD, the panels, the sounds, the simulator, tests). The game raises it at
// the moment the thing happens, and every handler runs at once, in the order
// it subscribed, so effects keep the order the game gives them.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        DropClosed();
        auto entry = std::make_shared<Entry>();
        entry->handler = std::move(handler);
        entries_.push_back(entry);
        return Subscription(std::move(entry));
    }

    // Raises the event: the first handler, then every open subscriber. A copy
    // of the list, because a handler may subscribe or close; one closed
    // meanwhile is skipped, one added meanwhile waits for the next time.
    void operator()(Args... args) {
        if (first_) first_(args...);
        if (entries_.empty()) return;
        const std::vector<std::shared_ptr<Entry>> now = entries_;
        for (const auto& e : now) {
            if (e->open && e->handler) e->handler(args...);
        }
        DropClosed();
    }

    // The handler that runs before every subscriber and is never closed, for
    // the simulator and tests: set it, or clear it with {}.
    [[nodiscard]] Handler& first() { return first_; }

  private:
    struct Entry : Subscription::Entry {
        Handler handler;
    };

    void DropClosed() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->open; });
    }

    Handler first_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace pipfold
