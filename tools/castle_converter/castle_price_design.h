#pragma once
// How the castles' prices are set (an authors' step; its output is the committed prices
// files, which people may still tune by hand).
//
// Each castle is paid for by the emeralds of its share of the levels: castle k of a campaign
// by levels 40(k-1)+1 .. 40k of that campaign (the last castle also by any levels beyond).
// Emeralds carry over, also from the standard campaign into the collector's, which opens
// only after it. A player who collects `share` of the emeralds on offer can afford every
// castle by the end of its levels; totals rise from castle to castle over both campaigns;
// within a castle later layers and larger parts cost more.
#include <vector>

namespace ks {

struct CastlePricePart {
    int phase = 1;
    double area = 1;  // how much of the picture the part covers, in square pixels
};

struct CastlePriceDesign {
    static constexpr int kLevelsPerCastle = 40;
    double share = 0.85;  // of the emeralds on offer a good player collects
    int startingEmeralds = 1;
};

// Splits a campaign's emeralds per level (in level order) into its castles' shares.
std::vector<std::vector<int>> CastleShares(const std::vector<int>& levelEmeralds, int castles);

// Each castle's total from the castles' shares in playing order. The totals rise strictly
// and their running sums stay within `share` of the running sum of emeralds (plus the
// starting ones) at the end of each castle's levels.
std::vector<int> CastleTotals(const std::vector<std::vector<int>>& shares,
                              const CastlePriceDesign& design);

// One castle's total spread over its parts (each at least 1), in part order. The first
// layer's cheapest part costs `firstPrice` when that is set (above 0), so the very first
// castle offers something from the first emerald on.
std::vector<int> PartPrices(const std::vector<CastlePricePart>& parts, int total,
                            int firstPrice = 0);

}  // namespace ks
