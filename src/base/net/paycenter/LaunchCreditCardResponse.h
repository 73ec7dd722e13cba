/*
 * Holds the payment-centre answer to a credit card launch. Its Data joins the order's state and a
 * URL with lists of input fields, strings to monitor and helper entries, and HelperToJavaScript
 * turns those helpers into scripts.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/paycenter/PayCenterResponse.h"
#include "base/net/server/JavaScript.h"

namespace pipfold::NetWorkPayC {

class LaunchCreditCardResponse : public PayCenterResponse {
  public:
    struct Monitor {
        std::vector<std::string> sub_string;
    };
    struct Field {
        std::string key;
        std::string type;
        std::string title;
        std::string placeholder;
    };
    struct Helper {
        std::string sub_string;
        std::string content;
    };
    // A fresh Data has status 0, so that value alone does not tell an unfilled answer from one
    // that carried 0.
    struct Data {
        std::string step;
        std::string order_no;
        std::string app_order_id;
        std::string url;
        std::int32_t status = 0;
        Monitor monitor;
        std::vector<Field> fields;
        std::string request_id;
        // Source of HelperToJavaScript, whose caller must test the optional before looking at the
        // list inside.
        std::vector<Helper> helpers;
        // The helper scripts, decrypted with the application secret ("IV#Base64");
        // absent without helpers, empty when none fits.
        [[nodiscard]] std::optional<std::vector<NetWork::JavaScript>> HelperToJavaScript() const;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(LaunchCreditCardResponse::Monitor)
PIPFOLD_JSON_DECLARE(LaunchCreditCardResponse::Field)
PIPFOLD_JSON_DECLARE(LaunchCreditCardResponse::Helper)
PIPFOLD_JSON_DECLARE(LaunchCreditCardResponse::Data)
PIPFOLD_JSON_DECLARE(LaunchCreditCardResponse)

}  // namespace pipfold::NetWorkPayC
