#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/net/server/HttpNotification.h"
#include "base/net/server/PopupNotice.h"
#include "base/util/JsonHelper.h"

namespace pipfold::NetWork {

// The base record of every game-server answer. Each answer class adds `data`.
class Response {
  public:
    // Out of line: `tag` holds JSON values, whose type only the sources see.
    Response();
    virtual ~Response();
    Response(const Response&);
    Response& operator=(const Response&);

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
        auto r = std::make_shared<T>();
        auto failure =
            Read(jsons, r.get(), [](const Json& j, void* p) { from_json(j, *static_cast<T*>(p)); });
        if (failure) {
            r = std::make_shared<T>();
            r->code = 100000;
            r->error = std::move(*failure);
        }
        return r;
    }
    // Reads `jsons` into the record through `read`; the failure's excerpt, if any.
    [[nodiscard]] static std::optional<std::string> Read(const std::string& jsons, void* record,
                                                         JsonHelper::RecordReader read);
};

// The members every answer shares, for the answer classes' mappers.
#define PIPFOLD_RESPONSE_FIELDS code, time, message, error, errors, tag, popup_notice, notification
PIPFOLD_JSON_DECLARE(Response)

}  // namespace pipfold::NetWork
