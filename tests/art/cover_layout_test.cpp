/*
 * Checks that the places set for ribbons, chains and seals fit the card and leave its corner index
 * readable, and that the highlight stays outside the face. Places are offsets from the card's
 * centre with y growing downward, so a smaller y is higher up. Rendered pictures supply the real
 * top edge of a cover, which is then added to the offsets.
 */
#include "art/cards/cover_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art/cards/card_highlight.h"
#include "art/cards/card_size.h"
#include "art/cards/card_stock.h"
#include "art/cards/covers.h"
#include "art/cards/ribbons.h"
#include "raster_probe.h"

namespace ks::art {
namespace {

// Topmost drawn row of a card-sized cover, as an offset from the card's centre.
double TopReach(const std::string& cover) {
    // At this height one pixel row is one card unit. Alpha of 8 or less counts as empty, so a
    // faint edge does not move the result.
    const RgbaImage image = test::Raster(cover, static_cast<int>(kCardHeight));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (test::PixelAt(image, x, y).a > 8) return y - kCardHeight / 2;
    return kCardHeight / 2;
}

TEST(CoverLayout, EachTableHoldsOnePlacePerCoverInsideTheCard) {
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(RibbonOffsets(n).size(), static_cast<size_t>(n));
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(ChainOffsets(n).size(), static_cast<size_t>(n));
    // Counts out of range use the nearest table: 0 gives one place, 9 gives seven.
    EXPECT_EQ(RibbonOffsets(0).size(), 1u);
    EXPECT_EQ(RibbonOffsets(9).size(), 7u);
    EXPECT_EQ(ChainOffsets(5).size(), 4u);
    ASSERT_GE(SealAnchors().size(), 5u);
    // Anchors are seal centres, so half a seal is added before comparing with half the card.
    for (const auto& [x, y] : SealAnchors()) {
        EXPECT_LE(std::abs(x) + kSealSize / 2, kCardWidth / 2);
        EXPECT_LE(std::abs(y) + kSealSize / 2, kCardHeight / 2);
    }
}

// The top-left index is what the player reads of a locked card.
TEST(CoverLayout, UpToFourRibbonsOrChainsAndEverySealLeaveTheCornerIndexFree) {
    // The index constants count from the card's top left corner; subtracting half the card makes
    // them comparable with the offsets.
    const double indexBottom = kIndexPipY + kIndexPipSize / 2 - kCardHeight / 2;
    // The smaller value is the design that reaches higher, the harder case.
    const double ribbonTop = std::min(TopReach(RibbonSvg(0, 0, 0)), TopReach(RibbonSvg(0, 1, 0)));
    const double chainTop = TopReach(ChainSvg(0));
    for (int n = 1; n <= 4; ++n) {
        // One unit of overlap is allowed for rounding to whole pixel rows.
        for (const auto& offset : RibbonOffsets(n))
            EXPECT_GE(offset.second + ribbonTop, indexBottom - 1) << n << " ribbons";
        for (const auto& offset : ChainOffsets(n))
            EXPECT_GE(offset.second + chainTop, indexBottom - 1) << n << " chains";
    }
    // A seal may sit beside the index or below it; clearing one edge is enough.
    const double indexRight = kIndexX + kIndexPipSize / 2 - kCardWidth / 2;
    for (const auto& [x, y] : SealAnchors())
        EXPECT_TRUE(y - kSealSize / 2 >= indexBottom || x - kSealSize / 2 >= indexRight)
            << x << " " << y;
}

TEST(CardHighlight, GlowsAroundTheCardAndLeavesTheFaceAlone) {
    const std::string light = CardHighlightSvg(0);
    const double w = kCardWidth + 2 * kHighlightMargin, h = kCardHeight + 2 * kHighlightMargin;
    const RgbaImage image = test::Raster(light, static_cast<int>(h));
    ASSERT_EQ(image.width, static_cast<int>(w));
    // The margin as a fraction of the picture: 10 around a card 100 wide gives 10 / 120, about
    // 0.083.
    const double mx = kHighlightMargin / w, my = kHighlightMargin / h;
    // The inset of 0.02 keeps soft edge pixels out, so the face can be required to be exactly
    // clear.
    EXPECT_EQ(test::MeanAlpha(image, {mx + 0.02, my + 0.02, 1 - mx - 0.02, 1 - my - 0.02}), 0.0);
    EXPECT_GT(test::MeanAlpha(image, {0, 0.3, mx, 0.7}), 0.15);
}

}  // namespace
}  // namespace ks::art
