#pragma once
// Leaves, for the bush and its clearing.
#include <string>

namespace ks::art {

// One leaf with its stem at the origin, pointing up, `length` long; a vein the colour of the
// leaf is left out.
std::string Leaf(double length, unsigned fill, unsigned vein);

// A dense mound of leaves filling a w x h box centred on (cx, cy), with a few berries.
// The same seed gives the same bush.
std::string LeafCluster(double cx, double cy, double w, double h, int seed, double leafScale);

// The greens of the leaves, dark to light.
inline constexpr unsigned kLeafGreens[4] = {0x2d6a31, 0x3f8a3a, 0x58a844, 0x7cc35a};

}  // namespace ks::art
