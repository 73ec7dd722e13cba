#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace pipfold {

// Social-graph helpers: picture queries and reading graph answers.
class GraphUtil {
  public:
    // "/<id>/picture", then "?g" and "&width=…", "&height=…", "&type=…",
    // "&redirect=false" for the options given.
    [[nodiscard]] static std::string GetPictureQuery(const std::string& facebookID,
                                                     std::optional<int> width = std::nullopt,
                                                     std::optional<int> height = std::nullopt,
                                                     std::optional<std::string> type = std::nullopt,
                                                     bool onlyURL = false);
    // picture → data → url of a user object, when it is there and a text.
    [[nodiscard]] static std::optional<std::string> DeserializePictureURL(
        const nlohmann::json& userObject);
    // "score" of an entry as a 32-bit integer; 0 when absent or not a number.
    [[nodiscard]] static std::int32_t GetScoreFromEntry(const nlohmann::json& obj);
};

}  // namespace pipfold
