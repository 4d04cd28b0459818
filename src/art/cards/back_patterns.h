#pragma once
// The back designs of the classic set: each a repeating pattern inside a border.
#include <string>

#include "art/cards/card_style.h"

namespace ks::art {

std::string CrimsonLatticeBack(const CardStyle& style);
std::string BlueRosetteBack(const CardStyle& style);
std::string KeepstoneBack(const CardStyle& style);
std::string PlumWaveBack(const CardStyle& style);
std::string AmberStarBack(const CardStyle& style);

}  // namespace ks::art
