#pragma once
// The effects of covers being removed: a chain bursting, a bush torn away, ice breaking.
#include <string>

namespace ks::art {

// A chain bursting at its middle, frame 0 to kChainBreakFrames - 1 (clamped); the card's
// size, the chain through the centre, like the chain cover.
std::string ChainBreakSvg(int set, int frame);

// Leaves of a cleared bush flying off, frame 0 to kVineBreakFrames - 1 (clamped); the card's
// size.
std::string VineBreakSvg(int set, int frame);

// One drop or shard of breaking ice, index 0 to kIceDroplets - 1 (anything else gives 0):
// two drops of melt water and two shards. A kDropletSize square.
std::string IceDropletSvg(int set, int index);

}  // namespace ks::art
