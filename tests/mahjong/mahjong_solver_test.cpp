/*
 * Pits the mahjong solver against an exhaustive search on random boards, then tries it on
 * hand-made positions and under a tight node limit. A board is a list of tiles plus a parallel
 * list of kinds; both searches get the same layout and kinds and must agree. Where the solver
 * claims a solution, its moves are replayed on the layout, so a right verdict with a wrong move
 * list still fails. Fixed seeds make a failing trial repeatable.
 */
#include "mahjong/mahjong_solver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unordered_map>

#include "engine/random.h"

namespace ks {
namespace {

// Plays the moves with the layout's own rule: each match must be two present, free,
// matching tiles, and nothing may be left at the end.
::testing::AssertionResult ClearsTheTable(const MahjongLayout& layout,
                                          const std::vector<int>& kinds,
                                          const std::vector<std::pair<int, int>>& moves) {
    std::vector<bool> present(static_cast<size_t>(layout.size()), true);
    for (size_t m = 0; m < moves.size(); ++m) {
        const auto [a, b] = moves[m];
        const auto ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
        // Both tiles are judged while both still lie on the table, so a tile freed by taking its
        // own partner is refused. a == b needs its own test, since a tile's kind could match
        // itself.
        if (a == b || !present[ia] || !present[ib] || layout.isBlocked(a, present) ||
            layout.isBlocked(b, present) || !MahjongLayout::AreKindsMatch(kinds[ia], kinds[ib]))
            return ::testing::AssertionFailure()
                   << "move " << m << " (" << a << ", " << b << ") is not a legal match";
        present[ia] = present[ib] = false;
    }
    for (int i = 0; i < layout.size(); ++i)
        if (present[static_cast<size_t>(i)])
            return ::testing::AssertionFailure() << "tile " << i << " is left";
    return ::testing::AssertionSuccess();
}

// Tries every order of matches, remembering positions already seen.
class BruteForce {
  public:
    BruteForce(const MahjongLayout& layout, const std::vector<int>& kinds)
        : layout_(layout), kinds_(kinds) {}
    // Bit i stands for tile i, so four tiles start as 0b1111 = 15. The boards made here have at
    // most 20 tiles, which fit the 32 bits.
    bool Solvable() { return Solve((uint32_t{1} << layout_.size()) - 1); }

  private:
    // Takes one free matching pair, clears its two bits and recurses until no tile is left; a
    // position without a match falls through as false. What can still be done depends on the tiles
    // left and not on the order they went in, so one stored answer per mask is enough.
    bool Solve(uint32_t mask) {
        if (mask == 0) return true;
        if (const auto it = seen_.find(mask); it != seen_.end()) return it->second;
        std::vector<bool> present(static_cast<size_t>(layout_.size()));
        for (int i = 0; i < layout_.size(); ++i) present[static_cast<size_t>(i)] = (mask >> i) & 1u;
        const auto free = layout_.FreeTiles(present);
        bool ok = false;
        for (size_t i = 0; i < free.size() && !ok; ++i)
            for (size_t j = i + 1; j < free.size() && !ok; ++j)
                if (MahjongLayout::AreKindsMatch(kinds_[static_cast<size_t>(free[i])],
                                                 kinds_[static_cast<size_t>(free[j])]))
                    ok = Solve(mask & ~(uint32_t{1} << free[i]) & ~(uint32_t{1} << free[j]));
        seen_[mask] = ok;
        return ok;
    }
    const MahjongLayout& layout_;
    const std::vector<int>& kinds_;
    std::unordered_map<uint32_t, bool> seen_;
};

// A small random board on the half-face grid: rows with holes, tiles stacked straight,
// half a face over or on four, and kinds drawn from plain kinds and the three groups.
struct SmallBoard {
    std::vector<MahjongLayoutTile> tiles;
    std::vector<int> kinds;
};

SmallBoard MakeSmallBoard(Random& r) {
    SmallBoard board;
    // Range leaves out its upper end, as the pool index below relies on: 3 to 6 columns and 1 to 3
    // rows, so at most 18 tiles on the ground.
    const int cols = r.Range(3, 7), rows = r.Range(1, 4);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            if (r.Range(0, 5) > 0) board.tiles.push_back({0, 100 + 88 * i, 100 + 120 * j});
    // The size is read anew on each pass, so a tile added here can later carry another and stacks
    // may rise above layer 1.
    for (size_t k = 0; k < board.tiles.size() && board.tiles.size() < 20; ++k) {
        if (r.Range(0, 3) != 0) continue;
        const MahjongLayoutTile below = board.tiles[k];
        // Bit 0 shifts by half a width, bit 1 by half a height: 3 over a tile at (100, 100) gives
        // (144, 160), resting across up to four tiles.
        const int shift = r.Range(0, 4);
        const MahjongLayoutTile t{below.layer + 1, below.baseX + (shift & 1 ? 44 : 0),
                                  below.baseY + (shift & 2 ? 60 : 0)};
        bool overlaps = false;
        for (const auto& u : board.tiles)
            overlaps |= u.layer == t.layer && std::abs(u.baseX - t.baseX) < 88 &&
                        std::abs(u.baseY - t.baseY) < 120;
        if (!overlaps) board.tiles.push_back(t);
    }
    // An odd count could never be cleared. The last tile pushed carries nothing, because a tile is
    // added after the one it lies on.
    if (board.tiles.size() % 2) board.tiles.pop_back();
    const int pool[] = {0, 1, 2, 3, 30, 31, 34, 35, 38, 39};
    // Kinds go in as matching pairs, so a board can fail because of how its tiles lie and not for
    // want of a partner. 35, for one, is joined by 35 or 36.
    while (board.kinds.size() < board.tiles.size()) {
        const int k = pool[r.Range(0, 10)];
        board.kinds.push_back(k);
        board.kinds.push_back(k < 30 ? k : k + r.Range(0, 2));  // a group partner
    }
    r.Shuffle(board.kinds);
    return board;
}

TEST(MahjongSolver, AgreesWithTryingEveryOrder) {
    Random r(2024);
    int solvable = 0, unsolvable = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const SmallBoard board = MakeSmallBoard(r);
        const MahjongLayout layout(board.tiles);
        const MahjongSolver solver(layout);
        const bool expected = BruteForce(layout, board.kinds).Solvable();
        const auto result = solver.Solve(board.kinds);
        // Checked first, because giving up would otherwise count as not solved and agree with an
        // unsolvable board.
        ASSERT_NE(result.outcome, MahjongSolveOutcome::GAVE_UP) << "trial " << trial;
        ASSERT_EQ(result.outcome == MahjongSolveOutcome::SOLVED, expected) << "trial " << trial;
        if (expected) {
            ASSERT_TRUE(ClearsTheTable(layout, board.kinds, result.moves)) << "trial " << trial;
            ++solvable;
        } else {
            ++unsolvable;
        }
    }
    // Both answers must have been put to the test.
    EXPECT_GT(solvable, 100);
    EXPECT_GT(unsolvable, 30);
}

// Positions that look open but can never be cleared, and their near twins that can.
TEST(MahjongSolver, TellsTrapsFromTheirTwins) {
    const MahjongLayoutTile row4[] = {{0, 100, 300}, {0, 188, 300}, {0, 276, 300}, {0, 364, 300}};
    struct Case {
        const char* what;
        std::vector<MahjongLayoutTile> tiles;
        std::vector<int> kinds;
        MahjongSolveOutcome expected;
    };
    // Kinds follow the order of the tiles. In A B A B the free ends are 1 and 2, which do not
    // match; in A B B A the ends 1 and 1 go, then 2 and 2. The crossing stacks show 4 and 3 on top
    // with their partners beneath; the level ones show 4 and 4, then 3 and 3.
    const Case cases[] = {
        {"a tile lies on its only partner",
         {{0, 100, 300}, {1, 100, 300}, {0, 400, 300}, {0, 600, 300}},
         {7, 7, 8, 8},
         MahjongSolveOutcome::UNSOLVABLE},
        {"the partner lies beside it instead",
         {{0, 100, 300}, {1, 100, 300}, {0, 400, 300}, {0, 600, 300}},
         {7, 8, 7, 8},
         MahjongSolveOutcome::SOLVED},
        {"a row of A B A B",
         {row4[0], row4[1], row4[2], row4[3]},
         {1, 2, 1, 2},
         MahjongSolveOutcome::UNSOLVABLE},
        {"a row of A B B A",
         {row4[0], row4[1], row4[2], row4[3]},
         {1, 2, 2, 1},
         MahjongSolveOutcome::SOLVED},
        {"two stacks, each pair crossing into the other",
         {{0, 100, 300}, {1, 100, 300}, {0, 400, 300}, {1, 400, 300}},
         {3, 4, 4, 3},
         MahjongSolveOutcome::UNSOLVABLE},
        {"two stacks, the pairs level with each other",
         {{0, 100, 300}, {1, 100, 300}, {0, 400, 300}, {1, 400, 300}},
         {3, 4, 3, 4},
         MahjongSolveOutcome::SOLVED},
        {"season tiles of different kinds pair up",
         {{0, 100, 300}, {0, 400, 300}, {0, 700, 300}, {0, 1000, 300}},
         {30, 33, 34, 37},
         MahjongSolveOutcome::SOLVED},
        {"a lone kind cannot be matched",
         {{0, 100, 300}, {0, 400, 300}},
         {5, 6},
         MahjongSolveOutcome::UNSOLVABLE},
        {"a kind without a picture",
         {{0, 100, 300}, {0, 400, 300}},
         {42, 42},
         MahjongSolveOutcome::UNSOLVABLE},
        {"fewer kinds than tiles",
         {{0, 100, 300}, {0, 400, 300}},
         {5},
         MahjongSolveOutcome::UNSOLVABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MahjongLayout layout(c.tiles);
        const auto result = MahjongSolver(layout).Solve(c.kinds);
        EXPECT_EQ(result.outcome, c.expected);
        if (result.outcome == MahjongSolveOutcome::SOLVED) {
            EXPECT_TRUE(ClearsTheTable(layout, c.kinds, result.moves));
        }
    }
}

TEST(MahjongSolver, GivesUpWhenTheBudgetRunsOut) {
    // Six rows of six, stacked twice: far more than a handful of positions.
    std::vector<MahjongLayoutTile> tiles;
    for (int layer = 0; layer < 2; ++layer)
        for (int j = 0; j < 6; ++j)
            for (int i = 0; i < 6; ++i) tiles.push_back({layer, 100 + 88 * i, 100 + 120 * j});
    std::vector<int> kinds;
    for (int k = 0; k < 18; ++k) kinds.insert(kinds.end(), {k, k, k, k});
    Random r(3);
    r.Shuffle(kinds);
    const MahjongLayout layout(tiles);
    MahjongSolver solver(layout);
    solver.nodeLimit = 3;
    const auto hurried = solver.Solve(kinds);
    EXPECT_EQ(hurried.outcome, MahjongSolveOutcome::GAVE_UP);
    // The count may run one past the limit of 3.
    EXPECT_LE(hurried.nodes, 4);
    // The same solver is asked again, so giving up must leave nothing behind that spoils the next
    // call. Either real answer will do here.
    solver.nodeLimit = 200000;
    EXPECT_NE(solver.Solve(kinds).outcome, MahjongSolveOutcome::GAVE_UP);
}

}  // namespace
}  // namespace ks
