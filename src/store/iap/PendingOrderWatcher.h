#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "store/iap/OrderBook.h"

namespace pipfold {

// Settles the orders launched but never seen to an end (the game was killed
// or sent away mid-payment): at start and on every return to the foreground
// it asks the payment center once about each, one query at a time. A paid
// order is confirmed through the success list (credited once); a failed or
// cancelled one is dropped; any other answer keeps it for next time, and so
// does an order whose launch answer never came (it has no number to ask by).
class PendingOrderWatcher : public engine::Component {
  public:
    // Starts a round unless one is running; false when none started.
    bool Recover();
    [[nodiscard]] bool Recovering() const { return !queue_.empty(); }

  protected:
    void Start() override { Recover(); }
    void OnApplicationPause(bool paused) override {
        if (!paused) Recover();
    }

  private:
    void QueryNext();
    void OnAnswer(const PendingOrder& order, const std::string& text);

    std::vector<PendingOrder> queue_;  // front is the one being asked about
};

}  // namespace pipfold
