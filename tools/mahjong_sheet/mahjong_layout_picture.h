#pragma once
// A layout drawn as a player would see it from the table: every tile a block with its side
// showing, stacked in the game's drawing order, the face coloured by layer.
#include <string>
#include <vector>

#include "mahjong/mahjong_layout.h"

namespace ks {

// The face colour of a layer (0xRRGGBB), from the bottom up.
unsigned MahjongLayerColour(int layer);

// An SVG of the whole 1920 x 1080 design with the tiles on it.
std::string MahjongLayoutPicture(const std::vector<MahjongLayoutTile>& tiles);

}  // namespace ks
