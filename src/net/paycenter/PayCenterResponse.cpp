/*
 * Turns the optional error of an answer into one text for the log and another for the player, and
 * writes the base fields as JSON.
 */
#include "net/paycenter/PayCenterResponse.h"

namespace pipfold::NetWorkPayC {

std::string PayCenterResponse::ErrorString() const {
    if (!error) return "";
    return "error_code=" + std::to_string(error->error_code) + ",error_msg=" + error->error_msg;
}

std::string PayCenterResponse::ErrorStringToUser() const {
    if (!error || error->error_msg.find("Request Successfully") != std::string::npos)
        return "Charge Failed";
    return error->error_msg;
}

std::string PayCenterResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWorkPayC
