/*
 * Carries two separate lists of Commodity items and a small config record. Both lists share the
 * item type, so its helpers, such as IsFirstBuy, work on entries from either one.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/net/server/Commodity.h"
#include "base/net/server/Response.h"

namespace pipfold::NetWork {

class ChargeMallResponse : public Response {
  public:
    struct Config {
        std::string diamond;
    };
    struct Data {
        std::vector<Commodity> list;
        Config config;
        std::vector<Commodity> season_card_list;
    };
    Data data;

    [[nodiscard]] std::string ToJson() const override;
};
PIPFOLD_JSON_DECLARE(ChargeMallResponse::Config)
PIPFOLD_JSON_DECLARE(ChargeMallResponse::Data)
PIPFOLD_JSON_DECLARE(ChargeMallResponse)

}  // namespace pipfold::NetWork
