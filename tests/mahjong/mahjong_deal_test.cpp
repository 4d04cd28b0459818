// Dealing the packaged layouts: random deals use the full set, solvable deals are cleared by
// the solver and by playing their own construction order, and each load is a deal of its own.
#include "mahjong/mahjong_deal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/random.h"
#include "engine/resources.h"
#include "mahjong/mahjong_board.h"
#include "mahjong/mahjong_solver.h"

namespace ks {
namespace {

Resources Data() {
    return Resources(KS_BUILD_DATA_DIR);
}

std::vector<int> Kinds(const MahjongLevel& level) {
    std::vector<int> k;
    for (const auto& t : level.tokens) k.push_back(t->index);
    return k;
}

TEST(MahjongDeal, RandomDealsHoldTheFullSetAndDiffer) {
    Random random(11);
    const auto a = MahjongDeal::LoadLevel(Data(), 1, random, false);
    const auto b = MahjongDeal::LoadLevel(Data(), 1, random, false);
    ASSERT_TRUE(a && b);
    auto ka = Kinds(*a), kb = Kinds(*b);
    EXPECT_NE(ka, kb);
    std::sort(ka.begin(), ka.end());
    EXPECT_EQ(ka, MahjongLayout::SetKinds());
    EXPECT_FALSE(MahjongDeal::LoadLevel(Data(), 51, random, false));
}

// Every layout, a few deals each on fixed seeds (the command line checks 100 per layout).
TEST(MahjongDeal, SolvableDealsAreSolvedOnEveryLayout) {
    for (int n = 1; n <= MahjongDeal::kLayouts; ++n) {
        SCOPED_TRACE(testing::Message() << "layout " << n);
        const auto base = MahjongDeal::ReadLevel(Data(), n);
        ASSERT_TRUE(base);
        const MahjongLayout layout(MahjongDeal::Places(*base));
        const MahjongSolver solver(layout);
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            Random random(seed * 1000 + static_cast<uint64_t>(n));
            const std::vector<int> kinds = MahjongDeal::SolvableKinds(layout, random);
            ASSERT_EQ(kinds.size(), 144u) << "seed " << seed;
            auto sorted = kinds;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, MahjongLayout::SetKinds());
            const auto r = solver.Solve(kinds);
            EXPECT_EQ(r.outcome, MahjongSolveOutcome::SOLVED) << "seed " << seed;
            // The solver's own order plays through the table to a win.
            MahjongBoard board(MahjongDeal::Places(*base), kinds);
            for (const auto& [a, b] : r.moves) ASSERT_TRUE(board.MakeMatch(a, b));
            EXPECT_TRUE(board.isWon());
        }
    }
}

TEST(MahjongDeal, ALayoutWithoutAFullSetFallsBackToRandom) {
    Random random(5);
    const MahjongLayout small({{0, 100, 100}, {0, 300, 100}});
    EXPECT_TRUE(MahjongDeal::SolvableKinds(small, random).empty());
}

}  // namespace
}  // namespace ks
