#pragma once
// The butterfly that sits on a card and flies off with a joker.
#include <string>

namespace ks::art {

// Wing beat frame 0 to kButterflyFrames - 1 (wrapped, so any frame counter can be passed):
// frame 0 has the wings spread, at rest. A kButterflyWidth x kButterflyHeight picture, seen
// from above, head up.
std::string ButterflySvg(int set, int frame);

}  // namespace ks::art
