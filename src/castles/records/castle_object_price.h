#pragma once
// One buyable castle part as the price tables know it.
#include <string_view>
#include <tuple>

#include "serial/record_binding.h"

namespace ks {

struct CastleObjectPrice {
    int objectId = 0;  // 1-based within its castle, in the castle picture's order
    int castleId = 0;
    int price = 0;  // emeralds
    int layer = 0;  // building phase, 1 and up
};

template <>
struct serial::RecordBinding<CastleObjectPrice> {
    static constexpr std::string_view kClassName = "CastleObjectPrice";
    static constexpr auto Fields() {
        using R = CastleObjectPrice;
        return std::make_tuple(
            serial::Field("objectId", &R::objectId), serial::Field("castleId", &R::castleId),
            serial::Field("price", &R::price), serial::Field("layer", &R::layer));
    }
};

}  // namespace ks
