#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Text;
class TextCache;

// The size a text is drawn at under the player's text scale: the scaled size,
// made smaller step by step while it does not fit its box (wrapped to the box
// when the text wraps, on one line per line break when it does not). At scale
// 1 a text keeps its own size and nothing is measured, unless it asks to
// shrink to fit or checking is on.
class TextFitter {
  public:
    // Never smaller than this share of the text's own size.
    static constexpr float kSmallest = 0.6f;

    explicit TextFitter(TextCache& texts) : texts_(texts) {}

    [[nodiscard]] int SizeFor(const Text& text, float boxWidth, float boxHeight);

    // Measures every text, at any scale, and lists those that do not fit.
    void SetChecking(bool on) { checking_ = on; }
    // Starts a frame's list of texts that do not fit.
    void BeginFrame();
    // The texts drawn since BeginFrame that stand out of their boxes, by the
    // path of their objects.
    [[nodiscard]] const std::vector<std::string>& overflowing() const { return overflowing_; }

  private:
    struct Memo {
        std::size_t content = 0;
        int fontSize = 0;
        int boxW = 0;
        int boxH = 0;
        bool wrap = false;
        bool shrink = false;
        bool bold = false;
        float lineSpacing = 1;
        std::uint64_t generation = 0;
        int size = 0;
        bool fits = true;
        bool operator==(const Memo&) const = default;
    };
    void Report(const Text& text);

    TextCache& texts_;
    bool checking_ = false;
    std::unordered_map<const Text*, Memo> memos_;
    std::unordered_set<const Text*> reported_;
    std::vector<std::string> overflowing_;
};

}  // namespace engine
