#pragma once
// A coin or emerald piece lying on the board, saved among the level's cards.
#include "maingame/records/level_card.h"
#include "serial/record_binding.h"

namespace ks {

struct LevelRes : LevelCard {
    int type = 0;   // 0 a gold coin, 1 an emerald
    int resId = 0;  // level number * 100 + the piece's position in the level source
};

template <>
struct serial::RecordBinding<LevelRes> {
    static constexpr std::string_view kClassName = "LevelRes";
    static constexpr auto Fields() {
        using R = LevelRes;
        return std::tuple_cat(
            std::make_tuple(serial::Field("type", &R::type), serial::Field("resId", &R::resId)),
            serial::RecordBinding<LevelCard>::Fields());
    }
};

}  // namespace ks
