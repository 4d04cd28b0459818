#pragma once
// The parts of one castle, in the castle picture's part order.
#include <memory>

#include "castles/records/castle_object_price.h"
#include "serial/record_binding.h"
#include "serial/sequence.h"

namespace ks {

struct CastlePriceCastle {
    int castleId = 0;
    serial::List<std::shared_ptr<CastleObjectPrice>> castleObjects;
};

template <>
struct serial::RecordBinding<CastlePriceCastle> {
    static constexpr std::string_view kClassName = "CastlePriceCastle";
    static constexpr auto Fields() {
        using R = CastlePriceCastle;
        return std::make_tuple(serial::Field("castleId", &R::castleId),
                               serial::Field("castleObjects", &R::castleObjects));
    }
};

}  // namespace ks
