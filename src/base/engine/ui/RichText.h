#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/engine/Color.h"

namespace engine {

// Splits a text with colour tags into runs of one colour each.
class RichText {
  public:
    struct Run {
        std::string text;
        Color color;
        bool operator==(const Run&) const = default;
    };
    // Tags that do not parse stay as text; an unclosed tag colours to the end.
    [[nodiscard]] static std::vector<Run> Parse(std::string_view text, Color base);
    // The text without its tags.
    [[nodiscard]] static std::string Strip(std::string_view text);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "orange", …).
    [[nodiscard]] static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
