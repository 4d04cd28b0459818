#pragma once
// The wild cards and the joker.
#include <string>

namespace ks::art {

// A wild card of value 0 (Ace) to 12 (King), or the joker for 13. Values outside 0 to 13
// give the first image, like the other lookups of the set.
std::string WildCardSvg(int set, int value);

}  // namespace ks::art
