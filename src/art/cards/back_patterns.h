#pragma once
// The back designs of the card sets: each a repeating pattern inside a border.
#include <string>

#include "art/cards/card_style.h"

namespace ks::art {

std::string CrimsonLatticeBack(const CardStyle& style);
std::string BlueRosetteBack(const CardStyle& style);
std::string KeepstoneBack(const CardStyle& style);
std::string PlumWaveBack(const CardStyle& style);
std::string AmberStarBack(const CardStyle& style);
// The large-index set's: high contrast.
std::string BoldCheckBack(const CardStyle& style);
std::string SunburstBack(const CardStyle& style);
// The four-colour set's.
std::string MeadowBack(const CardStyle& style);
std::string OceanBack(const CardStyle& style);

}  // namespace ks::art
