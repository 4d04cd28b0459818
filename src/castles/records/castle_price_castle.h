#pragma once
// The parts of one castle, in the castle picture's part order.
#include <memory>

#include "castles/records/castle_object_price.h"
#include "serial/sequence.h"

namespace ks {

struct CastlePriceCastle {
    int castleId = 0;
    serial::List<std::shared_ptr<CastleObjectPrice>> castleObjects;
};

}  // namespace ks
