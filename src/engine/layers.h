#pragma once
// Drawing layers, back to front, by name. The game names its layers once at start
// (SetDrawLayers); until then there is the one layer "Default". Within a layer, larger
// depth is drawn first.
#include <string>
#include <string_view>
#include <vector>

namespace ks {

// Replaces the layer list. Nodes keep the index of their layer, so this comes before the
// first node is given a layer. A list without "Default" gets it at the front.
void SetDrawLayers(std::vector<std::string> names);
const std::vector<std::string>& DrawLayers();

// The index of a layer name; unknown names go to "Default".
int LayerIndex(std::string_view name);

}  // namespace ks
