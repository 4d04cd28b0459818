#pragma once
// Draws every layout of the catalogue, fits it to the tile count and checks that it can be
// built: nothing floats, nothing overlaps, everything fits the design. The same run always
// gives the same layouts, as each is seeded with its number.
#include <iosfwd>
#include <string>
#include <vector>

#include "mahjong/mahjong_layout.h"

namespace ks {

struct DesignedLayout {
    std::string name;
    std::vector<MahjongLayoutTile> tiles;  // in source order
    int layers = 0;
};

// Returns false when a layout cannot be made; the faults (and with `verbose` a line per
// layout) go to `report`.
bool DesignLayouts(std::vector<DesignedLayout>& out, std::ostream& report, bool verbose);

// The source text of a layout: one "layer|baseX|baseY" line per tile.
std::string LayoutSourceText(const std::vector<MahjongLayoutTile>& tiles);

}  // namespace ks
