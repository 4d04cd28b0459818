#include "mahjong/mahjong_layout.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/random.h"

namespace ks {
namespace {

constexpr float kW = MahjongLayout::kDefaultSizeX;

TEST(MahjongLayoutPosition, FollowsTheSourceConversion) {
    struct Case {
        int layer, baseX, baseY;
        float sizeX, x, y, z;
    };
    const Case cases[] = {
        // The middle of the design is the middle of the table.
        {0, 960, 540, kW, 0.0f, 0.0f, 0.0f},
        // Top left and bottom right corners of a layout area 20 wide.
        {0, 0, 0, 20.0f, -10.0f, 5.0f, -5.0f / 10000.0f},
        {0, 1920, 1080, 20.0f, 10.0f, -5.0f, 5.0f / 10000.0f},
        // A layer up moves 4 pixels right and 14 up: a tile placed back by that much lands
        // on the middle again, one unit nearer the viewer.
        {1, 956, 554, kW, 0.0f, 0.0f, -1.0f},
        {3, 960, 540, 10.0f, 12.0f / 1920.0f * 10.0f, 42.0f / 108.0f,
         (12.0f / 192.0f + 42.0f / 108.0f) / 10000.0f - 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layer << "|" << c.baseX << "|" << c.baseY);
        const auto p = MahjongLayout::TablePosition(c.layer, c.baseX, c.baseY, c.sizeX);
        EXPECT_NEAR(p.x, c.x, 1e-5);
        EXPECT_NEAR(p.y, c.y, 1e-5);
        EXPECT_NEAR(p.z, c.z, 1e-6);
    }
}

TEST(MahjongLayoutPosition, NearerTilesHaveSmallerDepth) {
    // Within a layer, further left and lower is nearer; any higher layer is nearer still.
    const auto at = [](int layer, int x, int y) {
        return MahjongLayout::TablePosition(layer, x, y, kW).z;
    };
    EXPECT_LT(at(0, 100, 500), at(0, 200, 500));
    EXPECT_LT(at(0, 100, 600), at(0, 100, 500));
    EXPECT_LT(at(1, 1800, 100), at(0, 100, 1000));
}

TEST(MahjongLayoutRelation, ReachOfSidesAndTop) {
    struct Case {
        MahjongLayoutTile a, b;
        MahjongRelation expected;
    };
    const Case cases[] = {
        {{0, 100, 300}, {0, 189, 300}, MahjongRelation::RIGHT},  // dx 89 still touches
        {{0, 100, 300}, {0, 190, 300}, MahjongRelation::NONE},   // dx 90 does not
        {{0, 189, 300}, {0, 100, 300}, MahjongRelation::LEFT},
        {{0, 100, 300}, {0, 188, 417}, MahjongRelation::RIGHT},  // dy 117, half a row lower
        {{0, 100, 300}, {0, 188, 418}, MahjongRelation::NONE},   // dy 118
        {{0, 100, 300}, {0, 100, 360}, MahjongRelation::LEFT},   // equal baseX counts as left
        {{0, 100, 300}, {1, 149, 364}, MahjongRelation::ABOVE},  // dx 49, dy 64
        {{0, 100, 300}, {1, 150, 364}, MahjongRelation::NONE},   // dx 50
        {{0, 100, 300}, {1, 149, 365}, MahjongRelation::NONE},   // dy 65
        {{0, 100, 300}, {3, 100, 300}, MahjongRelation::ABOVE},  // any higher layer
        {{2, 100, 300}, {1, 100, 300}, MahjongRelation::NONE},   // lower layers are ignored
        {{1, 100, 300}, {0, 188, 300}, MahjongRelation::NONE},   // sides only on one layer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "b at " << c.b.layer << "|" << c.b.baseX << "|" << c.b.baseY);
        EXPECT_EQ(MahjongLayout::Relate(c.a, c.b), c.expected);
    }
}

TEST(MahjongLayoutFreedom, SidesAndTop) {
    // A row of three with a fourth tile lying on the right one.
    const MahjongLayout layout({{0, 100, 300}, {0, 188, 300}, {0, 276, 300}, {1, 276, 300}});
    std::vector<bool> present(4, true);
    EXPECT_FALSE(layout.isBlocked(0, present));  // left end: a right neighbour only
    EXPECT_TRUE(layout.isBlocked(1, present));   // neighbours on both sides
    EXPECT_TRUE(layout.isBlocked(2, present));   // something lies on it
    EXPECT_FALSE(layout.isBlocked(3, present));
    EXPECT_EQ(layout.FreeTiles(present), (std::vector<int>{0, 3}));

    present[0] = false;  // the middle one now has a right neighbour only
    EXPECT_FALSE(layout.isBlocked(1, present));
    present[0] = true;
    present[3] = false;  // the right end is uncovered
    EXPECT_FALSE(layout.isBlocked(2, present));
    EXPECT_TRUE(layout.isBlocked(1, present));
}

TEST(MahjongLayoutFreedom, NeighbourListsCoverTheWholeLayout) {
    // Half a row up counts as a side neighbour too; a tile half a face over lies on both.
    const MahjongLayout layout({{0, 100, 300}, {0, 188, 360}, {0, 276, 300}, {1, 144, 330}});
    EXPECT_EQ(layout.rightNeighbors(0), (std::vector<int>{1}));
    EXPECT_EQ(layout.leftNeighbors(1), (std::vector<int>{0}));
    EXPECT_EQ(layout.rightNeighbors(1), (std::vector<int>{2}));
    EXPECT_EQ(layout.tilesAbove(0), (std::vector<int>{3}));
    EXPECT_EQ(layout.tilesAbove(1), (std::vector<int>{3}));
    EXPECT_TRUE(layout.tilesAbove(2).empty());
    EXPECT_TRUE(layout.tilesAbove(3).empty());
}

TEST(MahjongLayoutMatch, GroupsMatchWithinThemselves) {
    struct Case {
        int k1, k2;
        bool match;
    };
    const Case cases[] = {
        {31, 33, true},  {30, 32, true},  {35, 37, true},  {34, 36, true},
        {38, 41, true},  {39, 40, true},  {29, 29, true},  {0, 0, true},
        {29, 28, false}, {29, 30, false}, {33, 34, false}, {37, 38, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MahjongLayout::AreKindsMatch(c.k1, c.k2), c.match) << c.k1 << " " << c.k2;
        EXPECT_EQ(MahjongLayout::AreKindsMatch(c.k2, c.k1), c.match) << c.k2 << " " << c.k1;
    }
}

TEST(MahjongLayoutDeal, HoldsEveryKindAsOftenAsTheSetHasIt) {
    Random random(11);
    const auto kinds = MahjongLayout::DealKinds(random);
    ASSERT_EQ(kinds.size(), 144u);
    std::map<int, int> counts;
    for (const int k : kinds) ++counts[k];
    ASSERT_EQ(counts.size(), 42u);
    for (const auto& [kind, n] : counts) EXPECT_EQ(n, kind <= 33 ? 4 : 1) << kind;
}

TEST(MahjongLayoutDeal, EachDealIsNewAndASeedRepeatsIt) {
    Random a(5), b(5);
    const auto first = MahjongLayout::DealKinds(a);
    EXPECT_EQ(first, MahjongLayout::DealKinds(b));
    EXPECT_NE(first, MahjongLayout::DealKinds(a));
}

TEST(MahjongLayoutDeal, ShufflesAsTheGameShufflesEverything) {
    // The same draws as the shared shuffle, so a seeded game and the solver see one deal.
    Random a(77), b(77);
    std::vector<int> shuffled = MahjongLayout::SetKinds();
    a.Shuffle(shuffled);
    EXPECT_EQ(MahjongLayout::DealKinds(b), shuffled);
}

}  // namespace
}  // namespace ks
