// The table as played: freedom at the reach thresholds, matching groups, pairs, clicks,
// matches to a win or a dead end, hints, shuffles, undo and redo, keyboard travel.
#include "mahjong/mahjong_board.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"

namespace ks {
namespace {

using Tiles = std::vector<MahjongLayoutTile>;

TEST(MahjongBoardFreedom, FollowsTheReachOfNeighbours) {
    struct Case {
        const char* name;
        Tiles tiles;
        std::vector<bool> free;
    };
    const Case cases[] = {
        // Side neighbours reach 89 pixels: the middle tile is held on both sides.
        {"dx 89 both sides", {{0, 100, 500}, {0, 189, 500}, {0, 278, 500}}, {true, false, true}},
        // At 90 pixels they no longer touch, so the middle tile is free.
        {"dx 90 both sides", {{0, 100, 500}, {0, 190, 500}, {0, 280, 500}}, {true, true, true}},
        // Vertical reach 117 counts, 118 does not.
        {"dy 117", {{0, 100, 383}, {0, 189, 500}, {0, 278, 617}}, {true, false, true}},
        {"dy 118", {{0, 100, 382}, {0, 189, 500}, {0, 278, 618}}, {true, true, true}},
        // One side neighbour only leaves a tile free.
        {"left only", {{0, 100, 500}, {0, 189, 500}}, {true, true}},
        // A tile lying on another: dx 49, dy 64 covers it, dx 50 does not.
        {"above 49/64", {{0, 500, 500}, {1, 549, 564}}, {false, true}},
        {"above 50", {{0, 500, 500}, {1, 550, 564}}, {true, true}},
        {"above dy 65", {{0, 500, 500}, {1, 549, 565}}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MahjongBoard board(c.tiles, std::vector<int>(c.tiles.size(), 0));
        for (int i = 0; i < board.size(); ++i)
            EXPECT_EQ(board.isFree(i), c.free[static_cast<size_t>(i)]) << "tile " << i;
    }
}

TEST(MahjongBoardMatching, KindsMatchWithinTheirGroups) {
    struct Case {
        int a, b;
        bool match;
    };
    const Case cases[] = {
        {31, 33, true},  {35, 37, true},  {38, 41, true}, {29, 29, true}, {29, 28, false},
        {33, 34, false}, {37, 38, false}, {30, 30, true}, {0, 0, true},   {0, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MahjongBoard::AreTokensMatch(c.a, c.b), c.match) << c.a << " " << c.b;
}

// Tiles far apart on one layer: all free.
Tiles Apart(int n) {
    Tiles t;
    for (int i = 0; i < n; ++i) t.push_back({0, 100 + 200 * i, 500});
    return t;
}

TEST(MahjongBoardPairs, FourFreeTilesOfOneKindGiveSixPairs) {
    const MahjongBoard board(Apart(5), {5, 5, 5, 5, 6});
    ASSERT_EQ(board.pairs().size(), 6u);
    std::set<std::pair<int, int>> seen;
    for (const MahjongPair& p : board.pairs()) {
        EXPECT_LT(p.t1, p.t2);
        EXPECT_TRUE(seen.insert({p.t1, p.t2}).second);
        EXPECT_NE(p.t1, 4);
        EXPECT_NE(p.t2, 4);
    }
}

TEST(MahjongBoardClicks, SelectUnselectMoveAndMatch) {
    MahjongBoard board(Apart(4), {1, 2, 1, 2});
    EXPECT_EQ(board.Click(0), MahjongClick::SELECTED);
    EXPECT_EQ(board.Click(0), MahjongClick::UNSELECTED);
    EXPECT_EQ(board.picked(), -1);
    EXPECT_EQ(board.Click(0), MahjongClick::SELECTED);
    // A free tile that does not match takes the selection.
    EXPECT_EQ(board.Click(1), MahjongClick::SELECTED);
    EXPECT_EQ(board.picked(), 1);
    EXPECT_EQ(board.Click(3), MahjongClick::MATCHED);
    EXPECT_EQ(board.picked(), -1);
    EXPECT_FALSE(board.isPresent(1));
    EXPECT_FALSE(board.isPresent(3));
    EXPECT_EQ(board.tilesLeft(), 2);
    // A removed tile cannot be clicked.
    EXPECT_EQ(board.Click(1), MahjongClick::IGNORED);
    EXPECT_EQ(board.Click(0), MahjongClick::SELECTED);
    EXPECT_EQ(board.Click(2), MahjongClick::MATCHED);
    EXPECT_TRUE(board.isWon());
    EXPECT_FALSE(board.isDeadEnd());
}

TEST(MahjongBoardClicks, BlockedTilesTakeNoClicks) {
    MahjongBoard board({{0, 500, 500}, {1, 500, 500}, {0, 900, 500}}, {1, 2, 1});
    EXPECT_EQ(board.Click(0), MahjongClick::IGNORED);
    EXPECT_FALSE(board.MakeMatch(0, 2));
    EXPECT_EQ(board.tilesLeft(), 3);
}

TEST(MahjongBoardEnd, AMatchCanLeaveADeadEnd) {
    // The top tile blocks its twin below: after taking the other pair nothing is left to take.
    MahjongBoard board({{0, 500, 500}, {1, 500, 500}, {0, 900, 500}, {0, 1300, 500}}, {7, 7, 3, 3});
    EXPECT_FALSE(board.isDeadEnd());
    ASSERT_TRUE(board.MakeMatch(2, 3));
    EXPECT_TRUE(board.isDeadEnd());
    EXPECT_FALSE(board.isWon());
}

TEST(MahjongBoardUndo, BringsTilesAndKindsBackAcrossShuffles) {
    Random random(42);
    MahjongBoard board(Apart(6), {1, 1, 2, 2, 3, 3});
    board.Click(0);
    ASSERT_TRUE(board.MakeMatch(0, 1));
    EXPECT_EQ(board.picked(), -1);
    // Undo right after a match: both tiles back with their kinds.
    board.Click(2);
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(board.picked(), -1);
    EXPECT_TRUE(board.isPresent(0));
    EXPECT_TRUE(board.isPresent(1));
    EXPECT_EQ(board.tile(0).kind, 1);
    EXPECT_EQ(board.tile(1).kind, 1);
    // Shuffle, then match: undo restores the shuffled kinds, not the first deal's.
    for (int tries = 0; tries < 20 && board.tile(0).kind == 1; ++tries) board.Shuffle(random);
    std::vector<int> shuffled;
    for (int i = 0; i < board.size(); ++i) shuffled.push_back(board.tile(i).kind);
    const MahjongPair p = board.pairs().front();
    ASSERT_TRUE(board.MakeMatch(p.t1, p.t2));
    ASSERT_TRUE(board.Undo());
    for (int i = 0; i < board.size(); ++i) {
        EXPECT_EQ(board.tile(i).kind, shuffled[static_cast<size_t>(i)]);
        EXPECT_TRUE(board.isPresent(i));
    }
    // Redo replays the match; a new match forgets what could be redone.
    ASSERT_TRUE(board.Redo());
    EXPECT_EQ(board.tilesLeft(), 4);
    ASSERT_TRUE(board.Undo());
    const MahjongPair q = board.pairs().back();
    ASSERT_TRUE(board.MakeMatch(q.t1, q.t2));
    EXPECT_FALSE(board.canRedo());
    board.ClearUndo();
    EXPECT_FALSE(board.Undo());
}

TEST(MahjongBoardShuffle, KeepsKindsAndPlacesAndCountsNewPairs) {
    Random random(7);
    Tiles tiles = Apart(8);
    MahjongBoard board(tiles, {1, 2, 3, 4, 1, 2, 3, 4});
    ASSERT_TRUE(board.MakeMatch(0, 4));
    std::multiset<int> before;
    for (int i = 0; i < board.size(); ++i)
        if (board.isPresent(i)) before.insert(board.tile(i).kind);
    board.Shuffle(random);
    std::multiset<int> after;
    int pairs = 0;
    for (int i = 0; i < board.size(); ++i) {
        EXPECT_EQ(board.tile(i).place, tiles[static_cast<size_t>(i)]);
        if (board.isPresent(i)) after.insert(board.tile(i).kind);
        for (int j = i + 1; j < board.size(); ++j)
            pairs += board.isPresent(i) && board.isPresent(j) &&
                     board.tile(i).kind == board.tile(j).kind;
    }
    EXPECT_EQ(before, after);
    EXPECT_FALSE(board.isPresent(0));
    EXPECT_EQ(static_cast<int>(board.pairs().size()), pairs);
}

TEST(MahjongBoardHint, PicksAnAvailablePairOrNone) {
    Random random(3);
    MahjongBoard board(Apart(4), {1, 1, 2, 2});
    for (int i = 0; i < 10; ++i) {
        const auto h = board.Hint(random);
        ASSERT_TRUE(h);
        EXPECT_TRUE(MahjongBoard::AreTokensMatch(board.tile(h->t1).kind, board.tile(h->t2).kind));
    }
    MahjongBoard none(Apart(2), {1, 2});
    EXPECT_FALSE(none.Hint(random));
    EXPECT_TRUE(none.isDeadEnd());
}

TEST(MahjongBoardKeys, ArrowsTravelAmongFreeTiles) {
    // A row of three free tiles and a blocked one under a top tile.
    MahjongBoard board({{0, 100, 500}, {0, 400, 500}, {0, 700, 500}, {0, 400, 900}, {1, 400, 900}},
                       {1, 2, 3, 4, 5});
    const int first = board.NextFree(-1, 0, 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(board.NextFree(0, 1, 0), 1);
    EXPECT_EQ(board.NextFree(1, 1, 0), 2);
    EXPECT_EQ(board.NextFree(2, 1, 0), -1);
    // Down from the middle goes to the top tile, not the blocked one below it.
    EXPECT_EQ(board.NextFree(1, 0, 1), 4);
}

TEST(MahjongBoardState, TheRecordHoldsTheTilesLeft) {
    MahjongBoard board(Apart(4), {1, 1, 2, 2});
    ASSERT_TRUE(board.MakeMatch(0, 1));
    const MahjongLevel level = board.GetCurrState();
    ASSERT_EQ(level.tokens.size(), 2u);
    EXPECT_EQ(level.tokens[0]->index, 2);
    EXPECT_EQ(level.tokens[0]->baseX, 500);
    const MahjongBoard again(level);
    EXPECT_EQ(again.tilesLeft(), 2);
    EXPECT_EQ(again.pairs().size(), 1u);
}

}  // namespace
}  // namespace ks
