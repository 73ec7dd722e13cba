#pragma once

#include <string>

#include "base/net/server/ChargeCreateCreditResponse.h"

namespace pipfold::NetWork {

// The card form's commit answers with the same record as the credit charge launch.
class ChargeFormCommitResponse : public ChargeCreateCreditResponse {
  public:
    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(ChargeFormCommitResponse)

}  // namespace pipfold::NetWork
