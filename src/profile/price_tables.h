#pragma once
// The star prices of the bonus games and mahjong games, set up with the first screen.
#include <vector>

#include "profile/mahjong_gate_rule.h"

namespace ks {

struct PriceTables {
    // Stars needed to unlock each bonus game, by index: 0-11 standard, 12-17 collector's.
    // The standard campaign holds 600 stars and the collector's 360 more.
    static std::vector<int> BonusSolitairePrices() {
        return {5, 20, 40, 65, 95, 130, 170, 215, 265, 320, 380, 445, 630, 680, 730, 780, 830, 880};
    }
    // The price label of each mahjong game button, one per mahjong level (1-based level n
    // is element n - 1): the standard level whose win opens its gate, five games behind
    // each gate (MahjongGateRule).
    static std::vector<int> MahjongLevelPrices(int levels = 100) {
        std::vector<int> out;
        for (int i = 0; i < levels; ++i) out.push_back(MahjongGateRule::OpeningLevel(i / 5));
        return out;
    }
    static std::vector<int> MahjongGatePrices() {
        std::vector<int> out;
        for (int gate = 0; gate < 10; ++gate) out.push_back(10 + gate * 30);
        return out;
    }
};

}  // namespace ks
