#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 helpers for widgets that count characters (caret, character limit).
class Utf8 {
  public:
    // Code points of `text`; malformed bytes come out as U+FFFD, one each.
    [[nodiscard]] static std::u32string Decode(std::string_view text);
    [[nodiscard]] static std::string Encode(std::u32string_view text);
    [[nodiscard]] static std::string Encode(char32_t c);
    [[nodiscard]] static int Length(std::string_view text);
};

}  // namespace engine
