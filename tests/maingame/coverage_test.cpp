#include <gtest/gtest.h>

#include "maingame/card_geometry.h"
#include "maingame/coverage.h"

namespace ks {
namespace {

using card_geometry::kCardHeight;
using card_geometry::kCardWidth;
using card_geometry::kPieceSize;

CardOutline At(float x, float y, float rot = 0, bool piece = false, bool bush = false) {
    CardOutline o;
    o.m = Affine2::Translate(x, y) * Affine2::RotateDeg(rot);
    o.size = piece ? Vec2{kPieceSize, kPieceSize} : Vec2{kCardWidth, kCardHeight};
    o.isPiece = piece;
    o.hasBush = bush;
    return o;
}

TEST(Coverage, OneCollidePointInsideTheOtherCovers) {
    // The upper card's bottom-left corner point just reaches into the lower card's top-right.
    const float dx = kCardWidth - 0.06f, dy = kCardHeight - 0.06f;
    auto r = ComputeCoverage({At(0, 0), At(dx, dy)});
    EXPECT_TRUE(r[0].covered);
    EXPECT_EQ(r[0].coveredBy, 1);
    EXPECT_FALSE(r[1].covered);
    // Merely touching outlines, no point inside: not covered.
    r = ComputeCoverage({At(0, 0), At(kCardWidth - 0.01f, kCardHeight - 0.01f)});
    EXPECT_FALSE(r[0].covered);
}

TEST(Coverage, OnlyLaterCardsCoverAndPiecesCoverNothing) {
    auto r = ComputeCoverage({At(0, 0), At(0.2f, 0.2f, 0, true)});
    EXPECT_FALSE(r[0].covered) << "a coin lying on a card leaves it free";
    r = ComputeCoverage({At(0.2f, 0.2f, 0, true), At(0, 0)});
    EXPECT_TRUE(r[0].covered) << "a card lying on a coin covers it";
    r = ComputeCoverage({At(0.3f, 0), At(0, 0)});
    EXPECT_TRUE(r[0].covered);
    EXPECT_FALSE(r[1].covered);
}

TEST(Coverage, ABushCoversItsOwnCard) {
    auto r = ComputeCoverage({At(0, 0, 0, false, true), At(5, 0)});
    EXPECT_TRUE(r[0].covered);
    EXPECT_EQ(r[0].coveredBy, -1);
}

TEST(Coverage, RotationIsRespected) {
    // Side by side with a small gap: apart when upright, overlapping when the right one
    // is turned a quarter so its long side reaches over.
    const float gap = kCardWidth + 0.05f;
    EXPECT_FALSE(ComputeCoverage({At(0, 0), At(gap, 0)})[0].covered);
    EXPECT_TRUE(ComputeCoverage({At(0, 0), At(gap, 0, 90)})[0].covered);
}

TEST(Coverage, FirstCoveringCardIsRecorded) {
    auto r = ComputeCoverage({At(0, 0), At(5, 5), At(0.1f, 0), At(-0.1f, 0)});
    EXPECT_EQ(r[0].coveredBy, 2);
    EXPECT_FALSE(r[1].covered);
    EXPECT_TRUE(r[2].covered);
}

}  // namespace
}  // namespace ks
