#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/server/HttpNotification.h"
#include "net/server/PopupNotice.h"
#include "util/DebugLog.h"
#include "util/JsonHelper.h"

namespace pipfold::NetWork {

// The base record of every game-server answer. Each answer class adds `data`.
class Response {
  public:
    Response() = default;
    virtual ~Response() = default;
    Response(const Response&) = default;
    Response& operator=(const Response&) = default;

    std::int32_t code = 0;
    std::optional<std::int32_t> time;
    std::string message;
    std::string error;
    std::vector<std::string> errors;
    JsonMap<Json> tag;
    std::optional<PopupNotice> popup_notice;
    std::vector<HttpNotification> notification;

    [[nodiscard]] std::int32_t TimeSpan() const { return time.value_or(0); }
    [[nodiscard]] bool HasPopupNotice() const { return popup_notice.has_value(); }
    [[nodiscard]] std::string Error() const { return error; }
    [[nodiscard]] virtual std::string ToJson() const;

    // Parses an answer into T; on any failure a fresh T with code 100000 and the reason in `error`.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> ToObject(const std::string& jsons) {
        try {
            auto r = std::make_shared<T>();
            Json j = JsonHelper::Parse(jsons);
            json_detail::ReadValue(j, *r);
            return r;
        } catch (const std::exception& e) {
            auto r = std::make_shared<T>();
            r->code = 100000;
            r->error = DebugLog::Excerpt(e.what());
            return r;
        }
    }
};

// The members every answer shares, for the answer classes' mappers.
#define PIPFOLD_RESPONSE_FIELDS code, time, message, error, errors, tag, popup_notice, notification
PIPFOLD_JSON_RECORD(Response, PIPFOLD_RESPONSE_FIELDS)

}  // namespace pipfold::NetWork
