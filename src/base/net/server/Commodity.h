#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/util/JsonHelper.h"

namespace pipfold::NetWork {

// The item being bought. The mall answer and the order query's recommended
// charge use these field names; the store builds one per pack.
struct Commodity {
    std::int32_t id = 0;
    std::string type;
    double amount = 0;
    std::optional<JsonMap<double>> extra_items;  // reward amounts; "2" holds the coins
    std::int32_t posision = 0;
    std::optional<std::int32_t> first_buy;
    std::string productId;
    std::string productType;
    std::int32_t extra_recommend = 0;

    [[nodiscard]] bool IsFirstBuy() const { return first_buy && *first_buy > 0; }
    [[nodiscard]] std::int32_t UseChannelRecommend() const { return extra_recommend > 0 ? 1 : 0; }
    [[nodiscard]] double RewardCash() const { return Extra("1"); }
    [[nodiscard]] double RewardDiamond() const { return Extra("2"); }
    [[nodiscard]] double StartTime() const { return Extra("start_time"); }
    [[nodiscard]] std::int32_t PackId() const { return Truncated("pack_id"); }
    [[nodiscard]] std::int32_t CardNum() const { return Truncated("card_number"); }

  private:
    [[nodiscard]] double Extra(const std::string& key) const {
        if (!extra_items) return 0;
        const double* v = extra_items->Find(key);
        return v ? *v : 0;
    }
    [[nodiscard]] std::int32_t Truncated(const std::string& key) const;
};
PIPFOLD_JSON_DECLARE(Commodity)

}  // namespace pipfold::NetWork
