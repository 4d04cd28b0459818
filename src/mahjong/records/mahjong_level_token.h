#pragma once
// One tile of a mahjong layout.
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

}  // namespace ks
