#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/util/JsonHelper.h"

namespace pipfold::NetWorkPayC {

// The base answer of the payment center; `status` 1 means success. Each answer
// class adds `data`.
class PayCenterResponse {
  public:
    struct Error {
        std::int32_t error_code = 0;
        std::string error_msg;
    };

    PayCenterResponse() = default;
    virtual ~PayCenterResponse() = default;
    PayCenterResponse(const PayCenterResponse&) = default;
    PayCenterResponse& operator=(const PayCenterResponse&) = default;

    std::string info;
    std::optional<std::int32_t> status;
    std::optional<Error> error;

    [[nodiscard]] std::int32_t Status() const { return status.value_or(-1); }
    [[nodiscard]] bool IsFailed() const { return Status() != 1; }
    // For the debug log: "error_code=..,error_msg=..", "" without an error.
    [[nodiscard]] std::string ErrorString() const;
    // For the player: "Charge Failed" unless the center gave a message of its own.
    [[nodiscard]] std::string ErrorStringToUser() const;
    [[nodiscard]] virtual std::string ToJson() const;

    // Parses an answer into T. A text that is not a readable answer gives a
    // failed record (no status) whose debug text names the reason and whose
    // player text is "Charge Failed".
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> ToObject(const std::string& jsons) {
        auto r = std::make_shared<T>();
        auto failure =
            Read(jsons, r.get(), [](const Json& j, void* p) { from_json(j, *static_cast<T*>(p)); });
        if (failure) {
            r = std::make_shared<T>();
            r->error = Error{kUnreadable, std::string(kUnreadableText) + *failure};
        }
        return r;
    }
    // Reads `jsons` into the record through `read`; the failure's excerpt, if any.
    [[nodiscard]] static std::optional<std::string> Read(const std::string& jsons, void* record,
                                                         JsonHelper::RecordReader read);
    static constexpr std::int32_t kUnreadable = 100000;
    static constexpr const char* kUnreadableText =
        "Request Successfully, but the answer is not readable: ";
};

PIPFOLD_JSON_DECLARE(PayCenterResponse::Error)
#define PIPFOLD_PAYC_RESPONSE_FIELDS info, status, error
PIPFOLD_JSON_DECLARE(PayCenterResponse)

}  // namespace pipfold::NetWorkPayC
