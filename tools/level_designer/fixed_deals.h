#pragma once
// The first two standard levels are dealt from fixed tables instead of being redealt at
// random: level 1 from 43 values after its stock loses its Aces and 2s and then its first
// four cards, level 2 from one full deck. These count the values each deal needs.
#include "maingame/records/level.h"

namespace ks::design {

inline constexpr int kLevelOneValues = 43;
inline constexpr int kLevelTwoValues = 52;

// Board cards plus the stock cards left once Aces and 2s and then four cards are gone.
int LevelOneValuesNeeded(const Level& level);
// Board cards other than coins and emeralds, plus the stock.
int LevelTwoValuesNeeded(const Level& level);

}  // namespace ks::design
