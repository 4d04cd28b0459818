// The eighteen games of the design data: they parse, deal the right cards, and the solver
// wins deals of each.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "bonus/bo_sol_solver.h"
#include "bonus/bo_sol_variants.h"
#include "engine/random.h"

namespace ks {
namespace {

const std::vector<BoSolVariant>& Games() {
    static const std::vector<BoSolVariant> games = [] {
        std::ifstream f(std::string(KS_BUILD_DATA_DIR) + "/" +
                        std::string(BoSolVariants::kResource));
        std::stringstream ss;
        ss << f.rdbuf();
        std::string error;
        auto parsed = BoSolVariants::Parse(ss.str(), error);
        EXPECT_TRUE(parsed) << error;
        return parsed ? *parsed : std::vector<BoSolVariant>{};
    }();
    return games;
}

TEST(BoSolVariants, EighteenGamesEachWithAStockAndCardsEnough) {
    const auto& games = Games();
    ASSERT_EQ(games.size(), 18u);
    for (const BoSolVariant& v : games) {
        SCOPED_TRACE(v.name);
        EXPECT_GE(v.stockPile, 0);
        int asked = 0;
        for (const BoSolPileDef& d : v.piles)
            asked += d.cardsAtStart + (d.forceCardAtStart != PileForceCard::NONE ? 1 : 0);
        EXPECT_LE(asked, v.CardCount()) << "the piles ask for more cards than the deck holds";
        EXPECT_FALSE(v.tabPiles.empty() && v.cellPiles.empty());
        // A foundation that builds must refuse a card that carries others, or a run dropped
        // on it would bring other suits along.
        for (int c : v.cellPiles) {
            const BoSolPileDef& d = v.piles[static_cast<size_t>(c)];
            if (d.kind == BoSolPileKind::CELL &&
                d.cardsSeqPuttingAllowance != PileCardsSeqAllow::NONE) {
                EXPECT_TRUE(d.canAcceptOnlyOneCardAtOnce) << "cell " << c;
            }
        }
        if (v.isPiramid()) {
            EXPECT_GE(v.piramidWastePile, 0);
        }
        if (v.isAcesUp()) {
            EXPECT_EQ(v.holdingCardsType, BoSolMaxCardsHolding::ACES_UP);
        }
    }
}

TEST(BoSolVariants, ParserNamesTheFaultyLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"decks 1\n", "line 1: a setting before the first game"},
        {"game 1 x\n", "line 1: games must be listed by index"},
        {"game 0 x\n  pile heap at 0 0\n", "line 2: unknown pile kind 'heap'"},
        {"game 0 x\n  pile tab colour RED\n", "line 2: bad pile setting 'colour'"},
        {"game 0 x\n  holding SOME\n", "line 2: bad setting 'holding'"},
        {"game 0 x\n  pile tab at 0 0\n", "game 0 has no stock"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BoSolVariants::Parse(c.text, error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    auto ok = BoSolVariants::Parse(
        "game 0 x # a comment\n  pile stock at 0 0 draws -1\n  pyramid at 3 0 rows 3 step 1 0.5\n",
        error);
    ASSERT_TRUE(ok) << error;
    const BoSolVariant& v = (*ok)[0];
    ASSERT_EQ(v.piles.size(), 7u);
    EXPECT_EQ(v.piles[1].childPile1, 2);
    EXPECT_EQ(v.piles[1].childPile2, 3);
    EXPECT_EQ(v.piles[3].childPile2, 6);
    EXPECT_EQ(v.piles[4].childPile1, -1) << "the bottom row lies free";
    EXPECT_TRUE(v.isPiramid());
}

// Every game dealt a thousand times: each card lies in exactly one pile, the stock keeps
// what was not dealt, and a forced card lies at the bottom of its pile.
TEST(BoSolVariants, EveryGameDealtAThousandTimes) {
    for (const BoSolVariant& v : Games()) {
        SCOPED_TRACE(v.name);
        int dealt = 0;
        for (const BoSolPileDef& d : v.piles) dealt += d.cardsAtStart;
        for (uint64_t seed = 0; seed < 1000; ++seed) {
            Random r(seed);
            BoSolLogic l(v);
            l.StartCards(r);
            l.StartGame(r);
            l.SettleAtStart();
            ASSERT_EQ(static_cast<int>(l.table.cards.size()), v.CardCount());
            std::vector<int> seen(l.table.cards.size(), 0);
            int forced = 0;
            for (int p = 0; p < static_cast<int>(v.piles.size()); ++p) {
                for (int id : l.cards(p)) ++seen[static_cast<size_t>(id)];
                const BoSolPileDef& d = v.piles[static_cast<size_t>(p)];
                if (d.forceCardAtStart == PileForceCard::NONE || l.isEmpty(p)) continue;
                ++forced;
                const BoSolCard& bottom = l.card(l.cards(p).front());
                const int f = static_cast<int>(d.forceCardAtStart);
                if (f >= 1 && f <= 4) {
                    EXPECT_EQ(bottom.seq, 0);
                }
                if (f >= 5 && f <= 8) {
                    EXPECT_EQ(bottom.seq, 12);
                }
            }
            for (int n : seen) ASSERT_EQ(n, 1);
            ASSERT_EQ(l.count(v.stockPile), v.CardCount() - dealt - forced) << "seed " << seed;
        }
    }
}

// One deal per game that the solver wins, replayed move by move on a fresh deal.
TEST(BoSolVariants, SolverWinsAFixedDealOfEveryGame) {
    // Seeds the solver wins within 100,000 positions (found by running it over seeds 1-30).
    const uint64_t seeds[18] = {2, 1, 1, 1, 7, 18, 1, 1, 1, 3, 2, 2, 3, 3, 1, 4, 1, 1};
    int checked = 0;
    for (const BoSolVariant& v : Games()) {
        SCOPED_TRACE(v.name);
        const uint64_t seed = seeds[v.index];
        BoSolSolver solver;
        solver.nodeLimit = 100000;
        const BoSolSolution s = solver.Solve(DealBoSol(v, seed), seed);
        ASSERT_EQ(s.result, BoSolSolveResult::WON) << "seed " << seed;
        BoSolLogic replay = DealBoSol(v, seed);
        Random r(seed);
        for (const BoSolMove& m : s.moves)
            for (int k = 0; k < std::max(1, m.type == BoSolMoveType::STOCK ? m.card2 : 1); ++k) {
                ASSERT_TRUE(replay.Apply(m, r));
                replay.Settle(true);
            }
        EXPECT_TRUE(replay.isWin());
        ++checked;
    }
    EXPECT_EQ(checked, 18);
}

TEST(BoSolVariants, SolverStopsAtItsLimitAndWhenCancelled) {
    const BoSolVariant& v = Games()[1];
    BoSolSolver solver;
    solver.nodeLimit = 10;
    const BoSolSolution s = solver.Solve(DealBoSol(v, 5), 5);
    EXPECT_EQ(s.result, BoSolSolveResult::UNKNOWN);
    EXPECT_LE(s.nodes, 11);
    std::atomic<bool> cancel{true};
    BoSolSolver cancelled;
    cancelled.cancel = &cancel;
    EXPECT_EQ(cancelled.Solve(DealBoSol(v, 5), 5).result, BoSolSolveResult::UNKNOWN);
    EXPECT_EQ(BoSolSolutionJson(1, 5, s, 12.4),
              "{\"index\":1,\"seed\":5,\"result\":\"unknown\",\"moves\":0,\"nodes\":" +
                  std::to_string(s.nodes) + ",\"ms\":12}");
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// "Winnable deals only": the seed it returns is a deal the solver wins; when its time is up
// it deals the first seed it drew, as a plain deal would.
TEST(BoSolVariants, WinnableDealsOnlyFindsAWonDealOrFallsBack) {
    // Games and the seeds of their candidate deals (chosen so that a win comes early).
    const std::pair<int, uint64_t> cases[] = {{0, 1}, {4, 8}, {5, 5}, {15, 7}};
    for (const auto& [index, candidates] : cases) {
        const BoSolVariant& v = Games()[static_cast<size_t>(index)];
        SCOPED_TRACE(v.name);
        Random random(candidates);
        bool won = false;
        // No time bound that a slow machine could hit: each try has its node limit only, so
        // the tries and the seed found are the same everywhere.
        const uint64_t seed = FindWinnableSeed(v, random, 1e9, true, &won);
        ASSERT_TRUE(won);
        BoSolSolver solver;
        solver.nodeLimit = 20000;
        EXPECT_EQ(solver.Solve(DealBoSol(v, seed), seed).result, BoSolSolveResult::WON);
    }
    // No time at all: one try only, and its seed comes back whatever the solver found.
    const BoSolVariant& spider = Games()[2];
    Random a(5), b(5);
    bool won = true;
    const uint64_t plain = FindWinnableSeed(spider, a, 0, true, &won, 1);
    EXPECT_FALSE(won);
    EXPECT_EQ(plain, FindWinnableSeed(spider, b, 0, true, nullptr, 1));
}

}  // namespace
}  // namespace ks
