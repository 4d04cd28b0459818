/*
 * Checks the rules of play as plain function calls, without an engine or a screen: which rank fits
 * the waste, how many stars a hand earns, which suits break a seal and how many steps a run adds.
 * The larger rules are driven by tables, and a failing row prints its inputs. The tests share no
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "maingame/maingame_constants.h"
#include "maingame/play_rules.h"

namespace ks {
namespace {

TEST(PlayRule, RanksOneApartWithKingAndAceWrappingAndTheJoker) {
    // Ranks run from 0, the Ace, to 12, the King; 13 is the joker. The empty waste has a value of
    // its own that takes no card.
    struct Case {
        int waste, seq;
        bool ok;
    };
    const Case cases[] = {
        {5, 6, true},
        {5, 4, true},
        {5, 5, false},
        {5, 7, false},  // one apart, either way
        {12, 0, true},
        {0, 12, true},  // Ace on King, King on Ace
        {12, 11, true},
        {0, 1, true},
        {11, 0, false},
        {1, 12, false},  // no other wrap
        {13, 0, true},
        {13, 7, true},
        {13, 12, true},  // anything on a joker
        {maingame::kEmptyWasteRank, 0, false},
        {maingame::kEmptyWasteRank, 12, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSequenceOk(c.waste, c.seq), c.ok) << "waste " << c.waste << " card " << c.seq;
}

TEST(Stars, RelaxedCountsRedealsCappedByCardsLeftOtherModesCountCardsLeft) {
    // The most cards that may be left for three, two and one stars: 0 left gives 3, up to 3 gives
    // 2, up to 8 gives 1 and 9 gives none.
    const StarThresholds t{0, 3, 8};
    struct Case {
        ProfileGameMode mode;
        int redeals, left, stars;
    };
    // In relaxed mode the redeals give 3 minus their number, and the lower of that and the count
    // for cards left wins: 2 redeals with 3 left is min(1, 2) = 1. The other modes ignore redeals,
    // as the NORMAL row with 5 shows.
    const Case cases[] = {
        {ProfileGameMode::RELAXED, 0, 0, 3},
        {ProfileGameMode::RELAXED, 1, 0, 2},
        {ProfileGameMode::RELAXED, 2, 0, 1},
        {ProfileGameMode::RELAXED, 3, 0, 0},
        // The hand ended with cards left: the lower of the two counts.
        {ProfileGameMode::RELAXED, 0, 20, 0},
        {ProfileGameMode::RELAXED, 0, 3, 2},
        {ProfileGameMode::RELAXED, 1, 3, 2},
        {ProfileGameMode::RELAXED, 2, 3, 1},
        {ProfileGameMode::RELAXED, 0, 5, 1},
        {ProfileGameMode::NORMAL, 5, 0, 3},
        {ProfileGameMode::NORMAL, 0, 3, 2},
        {ProfileGameMode::TIMED, 0, 4, 1},
        {ProfileGameMode::HARD, 0, 8, 1},
        {ProfileGameMode::HARD, 0, 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountStars(c.mode, c.redeals, c.left, t), c.stars)
            << "mode " << static_cast<int>(c.mode) << " redeals " << c.redeals << " left "
            << c.left;
}

TEST(Seals, EachTypeBreaksOnItsSuitsOnly) {
    // Rows: seal types 1..6; columns: clover, tiles, hearts, pikes.
    const bool table[6][4] = {{true, false, false, true},  {true, false, false, false},
                              {false, true, false, false}, {false, false, true, false},
                              {false, true, true, false},  {false, false, false, true}};
    // Types are numbered from 1 and suits from 0, hence the type - 1 in the index.
    for (int type = 1; type <= 6; ++type)
        for (int color = 0; color < 4; ++color)
            EXPECT_EQ(isSealBrokenBy(type, color), table[type - 1][color]) << type << "/" << color;
    EXPECT_FALSE(isSealBrokenBy(1, -1));  // special cards have no suit
    EXPECT_TRUE(isGroupSealType(1) && isGroupSealType(5));
    EXPECT_FALSE(isGroupSealType(2) || isGroupSealType(6));
}

TEST(Combos, OnlyRunsOfFiveOrMoreEarnSteps) {
    // A run earns its length minus four, and never less than zero in these cases.
    EXPECT_EQ(ComboSteps(4), 0);
    EXPECT_EQ(ComboSteps(5), 1);
    EXPECT_EQ(ComboSteps(7), 3);
}

}  // namespace
}  // namespace ks
