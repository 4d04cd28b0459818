#pragma once
// The 52 card faces.
#include <string>

namespace ks::art {

// The face of a card: color 0 clover, 1 tiles, 2 hearts, 3 pikes; seq 0 Ace .. 12 King.
// A suit or rank outside those ranges gives the clover Ace, as the set's lookups do.
std::string CardFaceSvg(int set, int color, int seq);

}  // namespace ks::art
