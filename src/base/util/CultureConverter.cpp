/*
 * Parses a number independently of the process's locale: it trims blanks, takes off the sign and
 * the group commas, and requires std::from_chars to consume everything that is left.
 */
#include "base/util/CultureConverter.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace pipfold {

double CultureConverter::ToDouble(std::string_view value) {
    std::string_view v = value;
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    std::string cleaned;
    bool negative = false;
    // The sign is handled here because std::from_chars does not accept a leading "+". "-1,234.5"
    // is parsed as 1234.5 and negated at the end.
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    auto dot = v.find('.');
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Group separators only belong in the whole-number part.
        if (v[i] == ',' && i > 0 && (dot == std::string_view::npos || i < dot)) continue;
        // A comma in first place or after the dot is kept, so "1.2,3" fails the full-length test
        // below.
        cleaned.push_back(v[i]);
    }
    double out = 0;
    auto res = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), out);
    if (cleaned.empty() || res.ec != std::errc() || res.ptr != cleaned.data() + cleaned.size()) {
        throw std::invalid_argument("not a number in the en-US culture: \"" + std::string(value) +
                                    "\"");
    }
    return negative ? -out : out;
}

float CultureConverter::ToSingle(std::string_view value) {
    return static_cast<float>(ToDouble(value));
}

}  // namespace pipfold
