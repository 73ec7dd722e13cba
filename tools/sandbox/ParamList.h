#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pipfold::sandbox {

// The parameters of one request in the order they arrived; duplicate keys are kept,
// because the clients sign every pair they send.
class ParamList {
  public:
    using Pair = std::pair<std::string, std::string>;

    void Add(std::string key, std::string value);
    [[nodiscard]] const std::vector<Pair>& pairs() const { return pairs_; }
    [[nodiscard]] bool Has(std::string_view key) const;
    // The first value of key.
    [[nodiscard]] std::optional<std::string> Get(std::string_view key) const;
    [[nodiscard]] std::string GetOr(std::string_view key, std::string fallback) const;
    // The pairs without the ones under key (the signature itself is not signed).
    [[nodiscard]] ParamList Without(std::string_view key) const;
    // Stable sort by key in byte order: "_" before letters, a prefix before longer keys.
    [[nodiscard]] ParamList SortedByKey() const;

    // a=b&c=d with percent escapes decoded. The clients escape nothing in a query but "&",
    // so "+" stays a plus sign there; a form body (plusIsSpace) follows the HTML rules.
    // nullopt on a broken escape.
    [[nodiscard]] static std::optional<ParamList> ParseUrlEncoded(std::string_view text,
                                                                  bool plusIsSpace);
    [[nodiscard]] static std::optional<std::string> PercentDecode(std::string_view text,
                                                                  bool plusIsSpace);
    // The members of a JSON object, each in the text form the client signed: strings as
    // they are, integers in decimal, other numbers in their shortest fixed form (5, 9.99),
    // booleans as true/false. nullopt for a non-object or a nested value.
    [[nodiscard]] static std::optional<ParamList> FromJsonObject(const nlohmann::ordered_json& doc);
    [[nodiscard]] static std::string NumberText(double value);

    // Well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
    [[nodiscard]] static bool IsUtf8(std::string_view text);
    // The first pair whose key or value is not UTF-8, leaving out values under skipKey
    // (raw attachments); nullptr when all are.
    [[nodiscard]] const Pair* FirstNonUtf8(std::string_view skipKey = {}) const;
    // Names the key of such a pair when the key itself is readable.
    [[nodiscard]] static std::string NotUtf8Message(const Pair& pair);

    // Percent-encodes everything but RFC 3986 unreserved characters.
    [[nodiscard]] static std::string PercentEncode(std::string_view text);

  private:
    std::vector<Pair> pairs_;
};

}  // namespace pipfold::sandbox
