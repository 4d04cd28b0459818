#pragma once
// The mahjong tiles: an ivory face with the kind's sign (the Symbola font's tile faces, in the
// colour of its suit) over a bone-coloured body whose edge shows to the lower left, as the
// stack climbs to the upper right, and a soft shadow. Also the selection ring, the hint glow,
// the keyboard's ring and the table's felt. Every picture of a tile is drawn in the same box
// (kBoxW x kBoxH units), the face at kFaceX, kFaceY, so the game can place them alike.
#include <string>

namespace ks::art {

struct MahjongTileBox {
    static constexpr double kFaceW = 88, kFaceH = 120;  // the face, as in the layouts
    static constexpr double kEdge = 9;                  // the body's depth to the lower left
    static constexpr double kShadow = 5;                // the shadow's reach beyond the body
    static constexpr double kFaceX = kEdge + kShadow, kFaceY = 2;
    static constexpr double kBoxW = kFaceX + kFaceW + 2;
    static constexpr double kBoxH = kFaceY + kFaceH + kEdge + kShadow;
};

// Kinds 0..41: characters 1-9, bamboo 1-9, circles 1-9, the three dragons, the four winds
// (four of each, matching among themselves), the four flowers and the four seasons.
std::string MahjongTileSvg(int kind);
// The Unicode tile face the kind shows.
std::string MahjongTileGlyph(int kind);
// Outlines in the tile's box: the selected tile, the hinted pair's glow, the keyboard focus.
std::string MahjongSelectionSvg();
std::string MahjongHintSvg();
std::string MahjongFocusSvg();
// The table under the tiles (16:9, stretched to cover).
std::string MahjongTableSvg();
// The little burst where a pair leaves the table.
std::string MahjongSparkSvg();

}  // namespace ks::art
