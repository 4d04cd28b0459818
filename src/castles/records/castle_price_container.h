#pragma once
// A campaign's castle price table: its castles in castle order.
#include <memory>

#include "castles/records/castle_price_castle.h"
#include "serial/record_binding.h"
#include "serial/sequence.h"

namespace ks {

struct CastlePriceContainer {
    serial::List<std::shared_ptr<CastlePriceCastle>> castles;
};

template <>
struct serial::RecordBinding<CastlePriceContainer> {
    static constexpr std::string_view kClassName = "CastlePriceContainer";
    static constexpr auto Fields() {
        using R = CastlePriceContainer;
        return std::make_tuple(serial::Field("castles", &R::castles));
    }
};

}  // namespace ks
