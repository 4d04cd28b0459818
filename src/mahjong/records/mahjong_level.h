#pragma once
// A mahjong layout: its tiles in the layout's tile order.
#include <memory>

#include "mahjong/records/mahjong_level_token.h"
#include "serial/record_binding.h"
#include "serial/sequence.h"

namespace ks {

struct MahjongLevel {
    serial::List<std::shared_ptr<MahjongLevelToken>> tokens;
};

template <>
struct serial::RecordBinding<MahjongLevel> {
    static constexpr std::string_view kClassName = "MahjongLevel";
    static constexpr auto Fields() {
        using R = MahjongLevel;
        return std::make_tuple(serial::Field("tokens", &R::tokens));
    }
};

}  // namespace ks
