#pragma once
// The game's fixed numbers, set once when the program starts. Two are switches: the
// collector's edition (a build or start-up choice) and the debug mode (switched on at run
// time by the access code).
#include <string_view>

namespace ks {

struct Constants {
    static constexpr std::string_view version = "V. 2022-07-01";
    static inline bool isCE = false;
    static inline bool isCheatsOn = false;
    static constexpr float cardLight = 0.25f;
    static constexpr float cardFlySpeed = 2;
    static constexpr float boardWidth = 16;
    static constexpr float boardHeight = 9;
    static constexpr float bushDestroyDelayTime = 1;
    static constexpr float chainDestroyDelayTime = 1;
    static constexpr float debushTrailTime = 1;
    static constexpr float ribbonDestroySpeed = 1;
    static constexpr int goldAmmount = 4;
    static constexpr int goldAmmount1 = 2;
    static constexpr int maxJokers = 2;
    static constexpr int maxWildCards = 7;
    static constexpr int maxStandardLevels = 200;
    static constexpr int maxCELevels = 200;
    static constexpr int maxCECastles = 3;
    static constexpr int maxCardSets = 3;
};

}  // namespace ks
