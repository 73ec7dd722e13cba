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
// the values and their keys) the least recently used go first, and among
// those first the ones never asked for again since they were put: a panel
// growing in asks for a new size every frame, and that run of pictures drawn
// once must not push out the ones drawn every frame. A value asked for again
// is kept among the used ones, which hold at most three quarters of the
// bytes; past that their least recent fall back among the new. The entry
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
        Iter node = it->second;
        used_.splice(used_.begin(), ListOf(*node), node);
        if (!node->used) {
            node->used = true;
            usedBytes_ += node->bytes;
        }
        // The used keep at most their share; the least recent of them go back among the new.
        while (usedBytes_ > maxBytes_ / 4 * 3 && used_.size() > 1) {
            Iter last = std::prev(used_.end());
            last->used = false;
            usedBytes_ -= last->bytes;
            fresh_.splice(fresh_.begin(), used_, last);
        }
        return &node->value;
    }

    // Puts or replaces `key` as the most recently used, then evicts.
    Value& Put(const std::string& key, Value value, size_t bytes) {
        Erase(key);
        fresh_.push_front({key, std::move(value), bytes + key.size(), false});
        // The index views the node's own key: list nodes never move.
        index_.emplace(std::string_view(fresh_.front().key), fresh_.begin());
        bytes_ += fresh_.front().bytes;
        Evict();
        if (bytes_ > peakBytes_) peakBytes_ = bytes_;
        return fresh_.front().value;
    }

    // A new byte limit; what is over it goes at once, as a Put would evict.
    void SetMaxBytes(size_t maxBytes) {
        maxBytes_ = maxBytes;
        Evict();
    }

    void Erase(const std::string& key) {
        auto it = index_.find(key);
        if (it != index_.end()) Drop(it->second);
    }

    void Clear() {
        fresh_.clear();
        used_.clear();
        index_.clear();
        bytes_ = 0;
        usedBytes_ = 0;
    }

    [[nodiscard]] size_t size() const { return fresh_.size() + used_.size(); }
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
        // Asked for since it was put (or since it last fell back among the new).
        bool used;
    };
    using Iter = typename std::list<Node>::iterator;

    std::list<Node>& ListOf(const Node& n) { return n.used ? used_ : fresh_; }

    void Evict() {
        while (size() > 1 && (bytes_ > maxBytes_ || size() > maxEntries_)) {
            // The new first, but never the newest (the one just put in).
            if (fresh_.size() > 1) {
                Drop(std::prev(fresh_.end()));
            } else {
                Drop(std::prev(used_.end()));
            }
        }
    }

    void Drop(Iter it) {
        bytes_ -= it->bytes;
        if (it->used) usedBytes_ -= it->bytes;
        index_.erase(std::string_view(it->key));
        ListOf(*it).erase(it);
    }

    size_t maxBytes_;
    size_t maxEntries_;
    size_t bytes_ = 0;
    size_t usedBytes_ = 0;
    size_t peakBytes_ = 0;
    std::list<Node> fresh_;
    std::list<Node> used_;
    std::unordered_map<std::string_view, Iter> index_;
};

}  // namespace engine
