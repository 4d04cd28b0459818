#pragma once
// The ribbons tied across a card, and their cutting.
#include <string>

namespace ks::art {

// Ribbon set `which` (0 or 1; anything else gives 0) at frame 0 .. kRibbonFrames - 1:
// frame 0 is the ribbon at rest, the later frames show it snapping at the knot and falling
// away. Frames from kRibbonFrames on show nothing. The band runs across the card's centre;
// the picture has the card's size.
std::string RibbonSvg(int set, int which, int frame);

}  // namespace ks::art
