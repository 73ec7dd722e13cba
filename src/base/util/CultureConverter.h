#pragma once

#include <string_view>

namespace pipfold {

// Number parsing with the fixed "en-US" culture ("." as decimal separator),
// whatever the device's language.
class CultureConverter {
  public:
    static constexpr std::string_view culture = "en-US";

    // Surrounding white space, a leading sign and "," thousands separators are
    // accepted; anything else throws std::invalid_argument.
    [[nodiscard]] static float ToSingle(std::string_view value);
    [[nodiscard]] static double ToDouble(std::string_view value);
    [[nodiscard]] static float ToSingle(double value) { return static_cast<float>(value); }
    [[nodiscard]] static double ToDouble(double value) { return value; }
};

}  // namespace pipfold
