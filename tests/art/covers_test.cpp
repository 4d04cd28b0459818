#include "art/cards/covers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "art/cards/card_size.h"
#include "art/cards/seals.h"
#include "art/cards/special_cards.h"
#include "raster_probe.h"

namespace ks::art {
namespace {

// An iced card can be played, so the player must still read it through the ice.
TEST(Covers, IceLetsTheCornerIndexShowThroughButABushHidesTheCard) {
    const test::Box corner{0.04, 0.04, 0.26, 0.36}, inside{0.06, 0.06, 0.94, 0.94};
    const RgbaImage ice = test::Raster(IceSvg(0), 140);
    EXPECT_LT(test::MeanAlpha(ice, corner), 0.7);
    EXPECT_GT(test::MeanAlpha(ice, corner), 0.2);  // and still reads as ice
    EXPECT_GT(test::MeanAlpha(test::Raster(BushSvg(0), 140), inside), 0.97);
}

TEST(Covers, TheLockCardsKeyholeIsAtItsKeyPoint) {
    const RgbaImage lock = test::Raster(LockSvg(0), static_cast<int>(kCardHeight));
    ASSERT_EQ(lock.width, static_cast<int>(kCardWidth));
    const test::Rgba hole =
        test::PixelAt(lock, static_cast<int>(kLockKeyPointX), static_cast<int>(kLockKeyPointY));
    EXPECT_EQ(hole.a, 255);
    EXPECT_LT(hole.r + hole.g + hole.b, 3 * 60);
    // Just beside the keyhole is the bright brass of the lock.
    const test::Rgba brass = test::PixelAt(lock, static_cast<int>(kLockKeyPointX) + 30,
                                           static_cast<int>(kLockKeyPointY));
    EXPECT_GT(brass.r + brass.g, 2 * 150);
}

TEST(Covers, TheTurningKeyHasItsTipAtTheTipPoint) {
    const double lean = kKeyLean * 3.14159265358979 / 180;
    for (int frame : {0, kKeyAnimFrames - 1}) {
        const RgbaImage key = test::Raster(KeyAnimSvg(0, frame), static_cast<int>(kKeyAnimSize));
        // A little way up the shaft from the tip there is key; a little beyond the tip there is
        // none.
        const int upX = static_cast<int>(kKeyTipX - 12 * std::sin(lean)),
                  upY = static_cast<int>(kKeyTipY - 12 * std::cos(lean));
        const int outX = static_cast<int>(kKeyTipX + 14 * std::sin(lean)),
                  outY = static_cast<int>(kKeyTipY + 14 * std::cos(lean));
        EXPECT_GT(test::PixelAt(key, upX, upY).a, 200) << frame;
        EXPECT_EQ(test::PixelAt(key, outX, outY).a, 0) << frame;
    }
}

TEST(Covers, SixDistinctSealsAndTheirFragmentColours) {
    std::set<std::string> seen;
    for (int t = 1; t <= kSealTypes; ++t)
        EXPECT_TRUE(seen.insert(test::Crop(test::Raster(SealSvg(0, t), 60))).second) << t;
    EXPECT_EQ(SealSvg(0, 0), SealSvg(0, 1));
    EXPECT_EQ(SealSvg(0, 7), SealSvg(0, 1));
    for (int t = 0; t <= kSealTypes; ++t)
        EXPECT_EQ(UsesDarkFragments(t), t == 0 || t == 1 || t == 5) << t;
    EXPECT_TRUE(test::Crop(test::Raster(SealFragmentSvg(0, true, 0, 0), 50)) !=
                test::Crop(test::Raster(SealFragmentSvg(0, false, 0, 0), 50)));
}

}  // namespace
}  // namespace ks::art
