#pragma once
// A mahjong layout: its tiles in the layout's tile order.
#include <memory>

#include "mahjong/records/mahjong_level_token.h"
#include "serial/sequence.h"

namespace ks {

struct MahjongLevel {
    serial::List<std::shared_ptr<MahjongLevelToken>> tokens;
};

}  // namespace ks
