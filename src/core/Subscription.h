#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace pipfold {

// A subscriber's hold on one or more event channels: closes them when it goes;
// empty when default-built.
class Subscription {
  public:
    // What a channel keeps of one subscriber. A closed one is skipped at once
    // and dropped from its channel the next time the channel changes.
    struct Entry {
        virtual ~Entry() = default;
        bool open = true;
    };

    Subscription() = default;
    explicit Subscription(std::shared_ptr<Entry> entry) { entries_.push_back(std::move(entry)); }
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Close(); }

    void Close();
    [[nodiscard]] bool open() const { return !entries_.empty(); }

    // One subscription for a subscriber that listens on several channels.
    template <class... More>
    [[nodiscard]] static Subscription Of(Subscription first, More... more) {
        (first.Take(std::move(more)), ...);
        return first;
    }

  private:
    void Take(Subscription&& other);
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace pipfold
