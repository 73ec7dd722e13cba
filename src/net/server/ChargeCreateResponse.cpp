/*
 * Decides whether a charge is under a risk hold, and writes the response as JSON.
 */
#include "net/server/ChargeCreateResponse.h"

#include "net/server/ServerTimeTool.h"

namespace pipfold::NetWork {

bool ChargeCreateResponse::Data::IsRiskStep() const {
    return !step.empty() && step == "risk_control";
}

bool ChargeCreateResponse::Data::IsInRisk() const {
    // Without an end time there is no hold; at the end second itself it is over.
    return IsRiskStep() && risk_charge_end_time &&
           ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time;
}

std::string ChargeCreateResponse::ToJson() const {
    return JsonHelper::ToJson(*this);
}

}  // namespace pipfold::NetWork
