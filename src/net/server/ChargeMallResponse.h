/*
 * Describes a server answer that adds two Commodity lists and a small config to the shared
 * Response members.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/server/Commodity.h"
#include "net/server/Response.h"

namespace pipfold::NetWork {

class ChargeMallResponse : public Response {
  public:
    struct Config {
        // Kept as text, so code that needs a number must convert it.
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
// The nested records have mappings of their own.
PIPFOLD_JSON_RECORD(ChargeMallResponse::Config, diamond)
PIPFOLD_JSON_RECORD(ChargeMallResponse::Data, list, config, season_card_list)
PIPFOLD_JSON_RECORD(ChargeMallResponse, PIPFOLD_RESPONSE_FIELDS, data)

}  // namespace pipfold::NetWork
