/*
 * Describes the state of a credit charge: the step reached, the page and scripts to run, the
 * fields to ask for and any error. The helpers in Data interpret those raw values for callers.
 * ChargeFormCommitResponse derives from this class, so a change to Data alters that answer too.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/FormField.h"
#include "base/net/server/JavaScript.h"
#include "base/net/server/Response.h"

namespace pipfold::NetWork {

class ChargeCreateCreditResponse : public Response {
  public:
    struct Monitor {
        std::vector<std::string> sub_string;
    };
    struct Data {
        std::string step;
        std::int32_t charge_id = 0;
        std::string order_id;
        std::string url;
        std::string js;
        Monitor monitor;
        std::vector<JavaScript> javascript;
        std::vector<FormField> fields;
        std::string _channel;
        std::int64_t user_id = 0;
        std::optional<std::int32_t> id;
        std::string error;
        std::optional<std::int32_t> error_handle;
        std::optional<std::int32_t> error_code;
        std::optional<std::int32_t> charge_activity_id;
        std::string channel;

        // `_channel`, else the part of `order_id` before its last "_" (kept in `_channel`).
        [[nodiscard]] std::string ChannelName();
        // Both parts are needed: the step "wait_form" with an empty field list gives false, as
        // there is nothing to ask for.
        [[nodiscard]] bool WaitForm() const { return step == "wait_form" && !fields.empty(); }
        // Presence decides, not the value: an error code of 0 still counts as failed.
        [[nodiscard]] bool Failed() const { return error_code.has_value(); }
        [[nodiscard]] std::string Error() const { return error; }
        // Returns 0 both for no code and for a code of 0, so use Failed to tell them apart.
        [[nodiscard]] std::int32_t ErrorCode() const { return error_code.value_or(0); }
        // "" without an error code, "Fail" for 400, else the error text.
        [[nodiscard]] std::string ErrorEx() const;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(ChargeCreateCreditResponse::Monitor)
PIPFOLD_JSON_DECLARE(ChargeCreateCreditResponse::Data)
PIPFOLD_JSON_DECLARE(ChargeCreateCreditResponse)

}  // namespace pipfold::NetWork
