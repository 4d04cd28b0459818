// Setting prices: totals rise and stay within what a good player has collected; parts add
// up to their castle's total.
#include "castle_price_design.h"

#include <gtest/gtest.h>

#include <numeric>

namespace ks {
namespace {

// Checks the steps that turn the emeralds of the levels into prices. CastleShares cuts the levels
// into a group for each castle, CastleTotals sets a total for each group under the limits of the
// design, and PartPrices splits one total over the parts of a castle. The totals are checked by
// replaying the campaign castle by castle, with running sums of what was offered and what was
// spent.
struct Campaign {
    const char* what;
    std::vector<int> perLevel;
    int castles;
};

class CastleTotalsTable : public ::testing::TestWithParam<Campaign> {};

TEST_P(CastleTotalsTable, RiseAndStayWithinTheRunningBudget) {
    const Campaign& c = GetParam();
    const CastlePriceDesign design;
    const auto shares = CastleShares(c.perLevel, c.castles);
    const std::vector<int> totals = CastleTotals(shares, design);
    ASSERT_EQ(totals.size(), static_cast<size_t>(c.castles));
    // Both sums run from the start, because emeralds left over from one castle may pay for the
    // next.
    long long offered = design.startingEmeralds, spent = 0;
    for (size_t k = 0; k < totals.size(); ++k) {
        offered += std::accumulate(shares[k].begin(), shares[k].end(), 0);
        spent += totals[k];
        // The small margin allows for rounding in the product when the spending meets the limit
        // exactly.
        EXPECT_LE(spent, offered * design.share + 1e-9) << c.what << " castle " << k + 1;
        if (k > 0) {
            EXPECT_GT(totals[k], totals[k - 1]) << c.what;
        }
    }
    // Little is wasted: the last castle uses most of what is left.
    EXPECT_GE(spent, offered * design.share * 0.9) << c.what;
}

// The short campaign has 50 levels for three castles, fewer than the 120 that forty each would
// take, and its totals must still rise.
INSTANTIATE_TEST_SUITE_P(Table, CastleTotalsTable,
                         ::testing::Values(Campaign{"even", std::vector<int>(200, 2), 5},
                                           Campaign{"rich early",
                                                    [] {
                                                        // The first forty levels give 200 emeralds and each
                                                        // later forty only 40, so totals can rise only if
                                                        // the first castle leaves much of its share unspent.
                                                        std::vector<int> v(200, 1);
                                                        for (int i = 0; i < 40; ++i) v[i] = 5;
                                                        return v;
                                                    }(),
                                                    5},
                                           Campaign{"lean",
                                                    [] {
                                                        std::vector<int> v(200, 0);
                                                        // Every second level gives one emerald, which leaves
                                                        // just 20 for each castle.
                                                        for (size_t i = 0; i < v.size(); i += 2)
                                                            v[i] = 1;
                                                        return v;
                                                    }(),
                                                    5},
                                           Campaign{"short", std::vector<int>(50, 3), 3},
                                           Campaign{"one castle", std::vector<int>(40, 2), 1}));

TEST(CastleShares, FortyLevelsEachAndTheRestToTheLast) {
    // 130 levels split into 40 and 40, and the last castle takes its own forty and the ten left
    // over.
    const auto shares = CastleShares(std::vector<int>(130, 1), 3);
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_EQ(shares[0].size(), 40u);
    EXPECT_EQ(shares[1].size(), 40u);
    EXPECT_EQ(shares[2].size(), 50u);
}

TEST(PartPrices, AddUpToTheTotalWithLaterLayersDearer) {
    std::vector<CastlePricePart> parts;
    // Twenty parts, five to a layer and in layer order, so indexes 0 to 4 are layer 1 and 15 to 19
    // are layer 4.
    for (int layer = 1; layer <= 4; ++layer)
        for (int k = 0; k < 5; ++k) parts.push_back({layer, 10000.0 * (k + 1)});
    // A total of 20 is the least that gives each of the twenty parts its 1; 21 leaves a single
    // emerald to hand out.
    for (int total : {20, 21, 57, 130}) {
        const std::vector<int> prices = PartPrices(parts, total, 1);
        EXPECT_EQ(std::accumulate(prices.begin(), prices.end(), 0), total) << total;
        for (int p : prices) EXPECT_GE(p, 1);
        int layerOne = 0, layerFour = 0;
        for (size_t i = 0; i < 5; ++i) layerOne += prices[i];
        for (size_t i = 15; i < 20; ++i) layerFour += prices[i];
        // With a price or two to spare per part the last layer is the dearer one.
        if (total >= 2 * static_cast<int>(parts.size())) {
            EXPECT_LT(layerOne, layerFour) << total;
        } else {
            EXPECT_LE(layerOne, layerFour) << total;
        }
        // The cheapest first-layer part is the fixed one.
        EXPECT_EQ(prices[0], 1);
    }
}

TEST(PartPrices, NeverBelowOneEvenWhenTheTotalIsTooSmall) {
    // Three parts at the minimum of 1 cost 3, not the 1 asked for: the minimum wins over the
    // total, so the sum matches only when the total covers all parts.
    const std::vector<int> prices = PartPrices({{1, 1}, {2, 1}, {3, 1}}, 1);
    EXPECT_EQ(prices, (std::vector<int>{1, 1, 1}));
}

}  // namespace
}  // namespace ks
