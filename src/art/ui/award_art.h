#pragma once
// The award medal: a gold medal on two ribbon tails when earned, a grey one with a keyhole
// while locked. 100x120 units.
#include <string>

namespace ks::art {

std::string AwardMedalSvg(bool earned);

}  // namespace ks::art
