#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/engine/Task.h"
#include "base/engine/ui/Pixmap.h"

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
    // Downloads a picture (https, or loopback for tests) on a carrier that
    // survives scene loads and hands it to `callback`; a failed download or an
    // unreadable picture is logged as an error and `callback` is not called.
    static engine::TaskHandle LoadImgFromURL(const std::string& imgURL,
                                             std::function<void(engine::Pixmap)> callback);
    // "score" of an entry as a 32-bit integer; 0 when absent or not a number.
    [[nodiscard]] static std::int32_t GetScoreFromEntry(const nlohmann::json& obj);
};

}  // namespace pipfold
