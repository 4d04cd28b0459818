/*
 * Checks FindDamage, which compares the items painted before and after a change and returns the
 * rectangles to repaint. An item is an id, its bounds and a number standing for its looks, and its
 * place in the list is its stacking order. Each table case sets a lower limit, the areas that must
 * be covered, and an upper one, the total area, so that neither a missed change nor a needlessly
 * large repaint passes.
 */
#include "engine/damage.h"

#include <gtest/gtest.h>

#include <string>

namespace ks {
namespace {

// Ids for test items: the addresses of these.
int A, B, C;

// The right and bottom edges are exclusive: R(0, 0, 10, 10) is 10 by 10 pixels and does not
// contain column 10.
PixelRect R(int x0, int y0, int x1, int y1) {
    return {x0, y0, x1, y1};
}

PixelRect Bounds(const std::vector<PixelRect>& rects) {
    PixelRect all;
    for (const auto& r : rects) all = all.Union(r);
    return all;
}

// Overlapping parts are counted once for each rectangle, so pixels repainted twice weigh twice
// against maxArea.
long long Area(const std::vector<PixelRect>& rects) {
    long long a = 0;
    for (const auto& r : rects) a += r.area();
    return a;
}

bool Covers(const std::vector<PixelRect>& rects, const PixelRect& want) {
    // Every pixel of `want` lies in some rectangle (checked on a grid of the pixels).
    for (int y = want.y0; y < want.y1; ++y)
        for (int x = want.x0; x < want.x1; ++x) {
            // Different pixels may be covered by different rectangles; no single one has to hold
            // all of `want`. An empty `want` counts as covered.
            bool in = false;
            for (const auto& r : rects) in = in || r.Intersects(R(x, y, x + 1, y + 1));
            if (!in) return false;
        }
    return true;
}

struct Case {
    std::string what;
    std::vector<PaintedItem> before, after;
    std::vector<PixelRect> mustCover;  // each must be repainted
    long long maxArea;                 // and no more than this is
    int moved;                         // the most pixels an edge moved by
};

TEST(Damage, FindsWhatChangedAndNoMore) {
    // A move may cost the old and the new place, 100 + 100 = 200, and growth both whole
    // rectangles, 100 + 130 = 230. A swap must cover the 5 by 5 overlap but may repaint the 15 by
    // 15 square around both items. In the last case the left edge moves from -50 to 95, which is
    // 145, and the right from -40 to 120, which is 160; the larger is expected, measured before
    // clipping to the window.
    const Case cases[] = {
        {"nothing changed", {{&A, R(0, 0, 10, 10), 1}}, {{&A, R(0, 0, 10, 10), 1}}, {}, 0, 0},
        {"one moved: old and new place",
         {{&A, R(0, 0, 10, 10), 1}, {&B, R(50, 50, 60, 60), 2}},
         {{&A, R(20, 0, 30, 10), 1}, {&B, R(50, 50, 60, 60), 2}},
         {R(0, 0, 10, 10), R(20, 0, 30, 10)},
         200,
         20},
        {"one changed its looks in place",
         {{&A, R(0, 0, 10, 10), 1}, {&B, R(50, 50, 60, 60), 2}},
         {{&A, R(0, 0, 10, 10), 1}, {&B, R(50, 50, 60, 60), 3}},
         {R(50, 50, 60, 60)},
         100,
         0},
        {"one appeared",
         {{&A, R(0, 0, 10, 10), 1}},
         {{&A, R(0, 0, 10, 10), 1}, {&B, R(40, 40, 45, 45), 2}},
         {R(40, 40, 45, 45)},
         25,
         0},
        {"one grew at one edge",
         {{&A, R(0, 0, 10, 10), 1}},
         {{&A, R(0, 0, 10, 13), 1}},
         {R(0, 0, 10, 13)},
         230,
         3},
        {"one went",
         {{&A, R(0, 0, 10, 10), 1}, {&B, R(40, 40, 45, 45), 2}},
         {{&A, R(0, 0, 10, 10), 1}},
         {R(40, 40, 45, 45)},
         25,
         0},
        {"two overlapping swapped their stacking",
         {{&A, R(0, 0, 10, 10), 1}, {&B, R(5, 5, 15, 15), 2}, {&C, R(80, 80, 90, 90), 3}},
         {{&B, R(5, 5, 15, 15), 2}, {&A, R(0, 0, 10, 10), 1}, {&C, R(80, 80, 90, 90), 3}},
         {R(5, 5, 10, 10)},
         15 * 15,
         0},
        {"outside the window is dropped",
         {{&A, R(-50, -50, -40, -40), 1}},
         {{&A, R(95, 95, 120, 120), 1}},
         {R(95, 95, 100, 100)},
         25,
         160},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a result that was never written shows up as a failure.
        int moved = -1;
        const auto damage = FindDamage(c.before, c.after, 100, 100, 8, &moved);
        EXPECT_EQ(moved, c.moved) << c.what;
        for (const auto& r : c.mustCover) EXPECT_TRUE(Covers(damage, r)) << c.what;
        EXPECT_LE(Area(damage), c.maxArea) << c.what;
        for (const auto& r : damage) {
            EXPECT_FALSE(r.empty()) << c.what;
            // Clipping to the 100 by 100 window must change nothing, which proves that the
            // rectangle lies inside it.
            EXPECT_TRUE(R(0, 0, 100, 100).Intersection(r) == r) << c.what;
        }
    }
}

TEST(Damage, ManySmallChangesBecomeFewRectanglesThatStillCoverThem) {
    std::vector<PaintedItem> before, after;
    // Only the addresses matter, as forty distinct ids; the values are not read.
    static int ids[40];
    for (int i = 0; i < 40; ++i) {
        // Forty 8 by 8 squares stand 20 apart across and cycle through four rows 100 apart: item 5
        // is at (100, 100). They are too scattered for six rectangles without joining some.
        const PixelRect r = R(i * 20, (i % 4) * 100, i * 20 + 8, (i % 4) * 100 + 8);
        before.push_back({&ids[i], r, 1});
        after.push_back({&ids[i], r, 2});
    }
    const auto damage = FindDamage(before, after, 800, 400, 6);
    EXPECT_LE(damage.size(), 6u);
    for (const auto& item : after) EXPECT_TRUE(Covers(damage, item.bounds));
    EXPECT_TRUE(Bounds(damage).area() <= 800LL * 400);
}

}  // namespace
}  // namespace ks
