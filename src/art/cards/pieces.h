#pragma once
// The coin and emerald pieces that lie on the board.
#include <string>

namespace ks::art {

// The gold coin: a kPieceSize square.
std::string CoinSvg(int set);

// The emerald, frame 0 to kEmeraldFrames - 1 (clamped): a kPieceSize square. The frames turn
// the gem by one facet and sweep a glint across it, so playing them forward and back again
// rocks it in the light.
std::string EmeraldSvg(int set, int frame);

}  // namespace ks::art
