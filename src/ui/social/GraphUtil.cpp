/*
 * Builds picture queries, reads fields out of graph JSON and downloads pictures. The JSON readers
 * check each type before using it, so a missing field or one of the wrong type gives an empty
 * result or 0. LoadImgFromURL starts DownloadPicture as a task, which sends the request, waits
 * frame by frame for the answer, decodes it as PNG and then hands it to the callback.
 */
#include "ui/social/GraphUtil.h"

#include <limits>
#include <memory>

#include "base/engine/Log.h"
#include "base/engine/ui/PngDecoder.h"
#include "base/platform/HttpClient.h"
#include "base/platform/HttpPollSystem.h"
#include "base/platform/Services.h"
#include "base/platform/Url.h"
#include "core/flow/TaskRunner.h"

namespace pipfold {

std::string GraphUtil::GetPictureQuery(const std::string& facebookID, std::optional<int> width,
                                       std::optional<int> height, std::optional<std::string> type,
                                       bool onlyURL) {
    std::string query = "/" + facebookID + "/picture";
    if (!width && !height && !type && !onlyURL) return query;
    // The bare "g" lets every option start with "&", whichever comes first: id 42 with width 100
    // and onlyURL gives "/42/picture?g&width=100&redirect=false".
    query += "?g";
    if (width) query += "&width=" + std::to_string(*width);
    if (height) query += "&height=" + std::to_string(*height);
    if (type) query += "&type=" + *type;
    if (onlyURL) query += "&redirect=false";
    return query;
}

std::optional<std::string> GraphUtil::DeserializePictureURL(const nlohmann::json& userObject) {
    if (!userObject.is_object()) return std::nullopt;
    auto picture = userObject.find("picture");
    if (picture == userObject.end() || !picture->is_object()) return std::nullopt;
    auto data = picture->find("data");
    if (data == picture->end() || !data->is_object()) return std::nullopt;
    auto url = data->find("url");
    if (url == data->end() || !url->is_string()) return std::nullopt;
    return url->get<std::string>();
}

namespace {

// Takes its arguments by value because the coroutine goes on after LoadImgFromURL has returned,
// when references could dangle.
engine::Task DownloadPicture(std::string url, std::function<void(engine::Pixmap)> callback) {
    if (!platform::IsSecureOrLoopback(url)) {
        engine::Log::Error("picture download refused, not https: " + url);
        co_return;
    }
    struct Pending {
        bool done = false;
        platform::HttpResult result;
    };
    // Shared with the HTTP callback, so the result has somewhere to land even if this coroutine is
    // gone before the answer arrives.
    auto pending = std::make_shared<Pending>();
    platform::HttpPollSystem::Ensure();
    platform::HttpRequestSpec request;
    request.url = url;
    platform::Services::Http().Send(std::move(request),
                                    [pending](const platform::HttpResult& result) {
                                        pending->result = result;
                                        pending->done = true;
                                    });
    while (!pending->done) co_await engine::NextFrame{};
    const platform::HttpResult& result = pending->result;
    if (result.state != platform::HttpClientState::Finished || !result.IsSuccessStatus()) {
        engine::Log::Error("picture download failed: " +
                           result.exception.value_or(std::to_string(result.statusCode) + " " +
                                                     result.statusMessage));
        co_return;
    }
    std::optional<engine::Pixmap> picture = engine::PngDecoder::Decode(result.body);
    if (!picture) {
        engine::Log::Error("picture download failed: not a readable PNG: " + url);
        co_return;
    }
    if (callback) callback(std::move(*picture));
}

}  // namespace

engine::TaskHandle GraphUtil::LoadImgFromURL(const std::string& imgURL,
                                             std::function<void(engine::Pixmap)> callback) {
    return TaskRunner::StartTask(DownloadPicture(imgURL, std::move(callback)));
}

std::int32_t GraphUtil::GetScoreFromEntry(const nlohmann::json& obj) {
    if (!obj.is_object()) return 0;
    auto score = obj.find("score");
    if (score == obj.end()) return 0;
    double v = 0;
    if (score->is_number()) {
        v = score->get<double>();
    } else if (score->is_string()) {
        try {
            // stod throws on text such as "abc" and on numbers too large for a double; both give
            // 0. It stops at the first character that does not fit, so "12abc" reads as 12.
            v = std::stod(score->get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    } else {
        return 0;
    }
    // Checked before the cast, since converting a double outside the integer's range is undefined.
    // Such a score becomes 0 rather than the nearest limit: 3000000000 gives 0. The cast drops the
    // fraction, so 12.9 gives 12.
    if (v > std::numeric_limits<std::int32_t>::max() ||
        v < std::numeric_limits<std::int32_t>::min()) {
        return 0;
    }
    return static_cast<std::int32_t>(v);
}

}  // namespace pipfold
