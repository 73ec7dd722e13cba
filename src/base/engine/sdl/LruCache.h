#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

// Values that cost memory, by key. Past either limit (entries, or bytes of
// the values and their keys) the least recently used go first. The entry
// just put in always stays, even when it alone is over the byte limit, so
// the caller can draw with it. Values own what they hold: dropping one frees it.
template <class Value>
class LruCache {
  public:
    LruCache(size_t maxBytes, size_t maxEntries) : maxBytes_(maxBytes), maxEntries_(maxEntries) {}
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // Null when absent; a hit counts as a use.
    Value* Find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    // Puts or replaces `key` as the most recently used, then evicts.
    Value& Put(const std::string& key, Value value, size_t bytes) {
        Erase(key);
        order_.push_front({key, std::move(value), bytes + key.size()});
        // The index views the node's own key: list nodes never move.
        index_.emplace(std::string_view(order_.front().key), order_.begin());
        bytes_ += order_.front().bytes;
        while (order_.size() > 1 && (bytes_ > maxBytes_ || order_.size() > maxEntries_)) {
            Drop(std::prev(order_.end()));
        }
        if (bytes_ > peakBytes_) peakBytes_ = bytes_;
        return order_.front().value;
    }

    void Erase(const std::string& key) {
        auto it = index_.find(key);
        if (it != index_.end()) Drop(it->second);
    }

    void Clear() {
        order_.clear();
        index_.clear();
        bytes_ = 0;
    }

    [[nodiscard]] size_t size() const { return order_.size(); }
    [[nodiscard]] size_t bytes() const { return bytes_; }
    // The most bytes held at once after an eviction.
    [[nodiscard]] size_t peakBytes() const { return peakBytes_; }
    [[nodiscard]] size_t maxBytes() const { return maxBytes_; }
    [[nodiscard]] size_t maxEntries() const { return maxEntries_; }

  private:
    struct Node {
        std::string key;
        Value value;
        size_t bytes;
    };
    using Iter = typename std::list<Node>::iterator;

    void Drop(Iter it) {
        bytes_ -= it->bytes;
        index_.erase(std::string_view(it->key));
        order_.erase(it);
    }

    size_t maxBytes_;
    size_t maxEntries_;
    size_t bytes_ = 0;
    size_t peakBytes_ = 0;
    std::list<Node> order_;
    std::unordered_map<std::string_view, Iter> index_;
};

}  // namespace engine
