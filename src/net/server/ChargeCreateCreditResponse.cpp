/*
 * Derives the channel name and the error text of a credit charge answer, and writes it as JSON.
 */
#include "net/server/ChargeCreateCreditResponse.h"

namespace pipfold::NetWork {

std::string ChargeCreateCreditResponse::Data::ChannelName() {
    if (!_channel.empty()) return _channel;
    if (order_id.empty()) return "";
    // Cuts at the last underscore, so "card_pay_123" gives "card_pay"; "_123" and "123" give "".
    auto cut = order_id.rfind('_');
    if (cut == std::string::npos || cut == 0) return "";
    _channel = order_id.substr(0, cut);
    return _channel;
}

std::string ChargeCreateCreditResponse::Data::ErrorEx() const {
    if (!error_code) return "";
    if (*error_code == 400) return "Fail";
    return Error();
}

std::string ChargeCreateCreditResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
