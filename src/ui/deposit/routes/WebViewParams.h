#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/JavaScript.h"

namespace pipfold {

// What a charge page needs: where it is, which order it pays, which addresses
// end it and which helper scripts run on which pages. The deposit panel and the
// card form fill it; the payment web view reads it.
struct WebViewParams {
    std::string deposite_type;  // originating panel: "paypal" or "credit_card"
    std::int32_t charge_id = 0;
    std::string order_id;  // the game's order id, or the game server's on its road
    std::string order_no;  // the payment center's order number; empty on the server road
    std::string channel;
    std::string url;
    std::string currency;
    std::optional<std::vector<std::string>> sub_string;  // end markers
    std::optional<std::vector<NetWork::JavaScript>> javascripts;

    // The scripts arrive as Base64; this turns every one into its text.
    void DeBase64JS();
    // Whether `_target` contains an end marker (case-sensitive); false for an
    // empty address or without markers. Empty markers are passed over.
    [[nodiscard]] bool CheckChargeEnd(const std::string& _target) const;
    // The script of the first entry whose fragment `_target` contains; "" for none.
    [[nodiscard]] std::string CheckEvaluateJavaScript(const std::string& _target) const;
    // Every fragment and its script, for the development panel.
    [[nodiscard]] std::string JavaScriptsToString() const;
};

}  // namespace pipfold
