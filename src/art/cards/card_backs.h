#pragma once
// The card backs of a set.
#include <string>

namespace ks::art {

// How many back designs the set has (a new profile starts on the third).
int CardBackCount(int set);

// One back design; an index outside 0 .. CardBackCount(set) - 1 gives the first design.
std::string CardBackSvg(int set, int back);

}  // namespace ks::art
