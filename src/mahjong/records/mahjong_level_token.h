#pragma once
// One tile of a mahjong layout.
#include <string_view>
#include <tuple>

#include "serial/record_binding.h"

namespace ks {

struct MahjongLevelToken {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;  // smaller is nearer the viewer
    int layer = 0;   // 0 at the bottom
    int index = 0;   // tile kind 0..41, filled when the layout is loaded
    int baseX = 0;   // source pixels of the 1920 x 1080 design
    int baseY = 0;   // growing downward
};

template <>
struct serial::RecordBinding<MahjongLevelToken> {
    static constexpr std::string_view kClassName = "MahjongLevelToken";
    static constexpr auto Fields() {
        using R = MahjongLevelToken;
        return std::make_tuple(serial::Field("x", &R::x), serial::Field("y", &R::y),
                               serial::Field("z", &R::z), serial::Field("layer", &R::layer),
                               serial::Field("index", &R::index), serial::Field("baseX", &R::baseX),
                               serial::Field("baseY", &R::baseY));
    }
};

}  // namespace ks
