#pragma once
// The single cover a level card can carry. Ribbons, chains and seals are counted by the
// card's own fields instead; their values exist so the numbering stays the saved one.
#include <cstdint>

#include "serial/record_binding.h"

namespace ks {

enum class CardCoverType : std::int32_t {
    NONE = 0,
    ICE = 1,
    BUSH = 2,
    RIBBON = 3,
    CHAIN = 4,
    BUTTERFLY = 5,
    SEAL = 6,
    SCISSORS = 7,
};

template <>
struct serial::EnumBinding<CardCoverType> {
    static constexpr std::string_view kTypeName = "CardCoverType";
};

}  // namespace ks
