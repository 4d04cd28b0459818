#pragma once
// A campaign's castle price table: its castles in castle order.
#include <memory>

#include "castles/records/castle_price_castle.h"
#include "serial/sequence.h"

namespace ks {

struct CastlePriceContainer {
    serial::List<std::shared_ptr<CastlePriceCastle>> castles;
};

}  // namespace ks
