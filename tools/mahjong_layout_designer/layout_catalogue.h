#pragma once
// The fifty layouts of the game, each drawn in code on a sketch. The designer fits each to
// the full tile count and writes the source texts; the order here is the layout number.
#include <functional>
#include <string>
#include <vector>

#include "layout_sketch.h"

namespace ks {

struct LayoutDesign {
    std::string name;
    std::function<void(LayoutSketch&)> draw;
    TrimOrder order = TrimOrder::TOP_EDGE;
};

const std::vector<LayoutDesign>& LayoutCatalogue();

}  // namespace ks
