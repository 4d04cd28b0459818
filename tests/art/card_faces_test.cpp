/*
 * Renders card faces, backs and wild cards and compares their pixels, so two SVG texts that differ
 * but look the same still count as duplicates. A set collects the cropped pixels, and an insert
 * that finds its value already there fails the test. Fallbacks for arguments out of range are
 * compared as SVG text instead, since there the very same picture is expected.
 */
#include "art/cards/card_faces.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/cards/card_backs.h"
#include "art/cards/wild_cards.h"
#include "raster_probe.h"

namespace ks::art {
namespace {

// The top-left corner is what stays in sight when another card lies over this one.
constexpr test::Box kCorner{0, 0, 0.26, 0.36};

TEST(CardFaces, EveryCardLooksDifferent) {
    std::set<std::string> seen;
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s < 13; ++s)
            EXPECT_TRUE(seen.insert(test::Crop(test::Raster(CardFaceSvg(0, c, s), 70))).second)
                << "suit " << c << " rank " << s;
}

TEST(CardFaces, TheCornerAloneTellsTheCardAndItsColour) {
    std::set<std::string> corners;
    for (int c = 0; c < 4; ++c) {
        // Suits 1 and 2 are the red ones, 0 and 3 the black ones.
        const bool red = c == 1 || c == 2;
        for (int s = 0; s < 13; ++s) {
            SCOPED_TRACE("suit " + std::to_string(c) + " rank " + std::to_string(s));
            const RgbaImage face = test::Raster(CardFaceSvg(0, c, s), 140);
            EXPECT_TRUE(corners.insert(test::Crop(face, kCorner)).second);
            // Grey or black ink scores about 0 and strong red far more, so the limits 20 and 80
            // leave a wide gap between the colours.
            const double redness = test::InkRedness(face, kCorner);
            if (red)
                EXPECT_GT(redness, 80);
            else
                EXPECT_LT(redness, 20);
        }
    }
}

TEST(CardFaces, AValueOutsideTheSuitsOrRanksGivesTheCloverAce) {
    const std::string ace = CardFaceSvg(0, 0, 0);
    // The pairs break one bound at a time, suit 4 or -1 and rank 13 or -1, and then both at once.
    const int bad[][2] = {{4, 3}, {-1, 5}, {2, 13}, {1, -1}, {99, 99}};
    for (const auto& b : bad) EXPECT_EQ(CardFaceSvg(0, b[0], b[1]), ace) << b[0] << " " << b[1];
    // Guards against a function that returns the ace for any input.
    EXPECT_NE(CardFaceSvg(0, 0, 1), ace);
}

TEST(CardBacks, SeveralDistinctDesignsAndAFallbackForUnknownOnes) {
    const int count = CardBackCount(0);
    ASSERT_GE(count, 4);
    std::set<std::string> seen;
    for (int b = 0; b < count; ++b)
        EXPECT_TRUE(seen.insert(test::Crop(test::Raster(CardBackSvg(0, b), 70))).second) << b;
    // Valid backs run from 0 to count - 1, so count itself is the first unknown one.
    EXPECT_EQ(CardBackSvg(0, count), CardBackSvg(0, 0));
    EXPECT_EQ(CardBackSvg(0, -1), CardBackSvg(0, 0));
}

TEST(WildCards, EveryValueLooksDifferentFromTheOthersAndFromPlainCards) {
    std::set<std::string> seen;
    // There are 14 wild values, one more than the ranks, so the comparison with plain cards below
    // stops at 12.
    for (int v = 0; v <= 13; ++v)
        EXPECT_TRUE(seen.insert(test::Crop(test::Raster(WildCardSvg(0, v), 70))).second) << v;
    // A wild card must not pass for the plain card of its rank.
    for (int v = 0; v < 13; ++v)
        EXPECT_TRUE(test::Crop(test::Raster(WildCardSvg(0, v), 70)) !=
                    test::Crop(test::Raster(CardFaceSvg(0, 0, v), 70)))
            << v;
    EXPECT_EQ(WildCardSvg(0, 14), WildCardSvg(0, 0));
    EXPECT_EQ(WildCardSvg(0, -2), WildCardSvg(0, 0));
}

}  // namespace
}  // namespace ks::art
