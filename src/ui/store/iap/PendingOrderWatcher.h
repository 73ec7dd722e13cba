#pragma once

#include <set>
#include <string>
#include <vector>

#include "base/engine/Component.h"
#include "ui/store/iap/OrderBook.h"

namespace pipfold {

// Settles the orders launched but never seen to an end (the game was killed
// or sent away mid-payment): at start and on every return to the foreground
// it asks about each once, one request at a time. An order of the payment
// center without its number is launched again under the game's own name (the
// center answers a repeated launch with the same order); one of the game
// server is asked about by that name. A paid order is confirmed through the
// success list (credited once); one the server says is failed, cancelled or
// unknown is dropped; any other answer keeps it for next time. At start, an
// order still open whose page was the game's own web view (gone with the game
// that showed it) is closed as the web view closes a page left unpaid: the
// center answers how it really ended.
class PendingOrderWatcher : public engine::Component {
  public:
    // Starts a round unless one is running; false when none started. `atStart`:
    // no page of the game's can be open on an order recorded before it.
    bool Recover(bool atStart = false);
    [[nodiscard]] bool Recovering() const { return !queue_.empty(); }

    // A panel that will ask about the order itself claims it, so one return
    // to the game sends one query, not two; the round leaves it alone until released.
    static void Claim(const std::string& orderId);
    static void Release(const std::string& orderId);

  protected:
    void Start() override { Recover(true); }
    void OnApplicationPause(bool paused) override {
        if (!paused) Recover();
    }

  private:
    void Next();
    // Each sends one request for the front order; false when its path is busy.
    bool Query(const PendingOrder& order, bool close = false);
    bool Relaunch(const PendingOrder& order);
    bool AskServer(const PendingOrder& order);
    // Closes an open game-server order as the web view closes a page left
    // unpaid (charge/webview/commit); its answer settles the order.
    bool CloseOnServer(const PendingOrder& order, const std::string& orderId);
    void OnQueryAnswer(const PendingOrder& order, const std::string& text);
    void OnRelaunchAnswer(const PendingOrder& order, const std::string& text);
    void Done();

    std::vector<PendingOrder> queue_;  // front is the one being asked about
    bool atStart_ = false;
    inline static std::set<std::string> claimed_;
};

}  // namespace pipfold
