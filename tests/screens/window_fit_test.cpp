// The first window fits the screen it opens on, its frame included.
#include <gtest/gtest.h>

#include "engine/sdl/window_fit.h"

namespace ks {
namespace {

// Runs FitWindow over a table of screens and frames, comparing each result with exact numbers and
// then with the edges of the usable area. The rows cover windows limited by width, by height or
// not at all, and a display whose origin is not zero.
TEST(WindowFit, ShrinksKeepingItsShapeUntilWindowAndFrameFitTheUsableArea) {
    struct Case {
        const char* name;
        int w, h;
        ScreenRect usable;
        WindowFrame frame;
        ScreenRect expect;
    };
    // Take the laptop row: the frame leaves 1364 by 703, so the height decides and the width is
    // 703 * 1280 / 720 = 1249, rounded down. The spare 115 is halved to 57, giving x = 0 + 1 + 57
    // = 58 and y = 27 + 37 = 64.
    const Case cases[] = {
        {"room enough", 1280, 720, {0, 0, 1920, 1040}, {30, 2, 2, 2}, {320, 174, 1280, 720}},
        {"a laptop screen with a panel",
         1280,
         720,
         {0, 27, 1366, 741},
         {37, 1, 1, 1},
         {58, 64, 1249, 703}},
        {"narrow", 1280, 720, {0, 0, 1024, 768}, {0, 0, 0, 0}, {0, 96, 1024, 576}},
        {"low", 1280, 720, {0, 0, 1280, 600}, {0, 0, 0, 0}, {107, 0, 1066, 600}},
        {"the title bar alone is too much",
         1280,
         720,
         {0, 0, 1280, 720},
         {28, 0, 0, 0},
         {25, 28, 1230, 692}},
        {"a second display to the right",
         1280,
         720,
         {1920, 0, 1024, 600},
         {0, 0, 0, 0},
         {1920, 12, 1024, 576}},
        {"the platform cannot tell", 1280, 720, {0, 0, 0, 0}, {30, 0, 0, 0}, {0, 0, 1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenRect r = FitWindow(c.w, c.h, c.usable, c.frame);
        EXPECT_EQ(r.w, c.expect.w);
        EXPECT_EQ(r.h, c.expect.h);
        EXPECT_EQ(r.x, c.expect.x);
        EXPECT_EQ(r.y, c.expect.y);
        // An empty usable area gives no edges to keep to: the last row stays at y 0, and its title
        // bar of 30 would fail the top check.
        if (c.usable.w > 0) {
            EXPECT_GE(r.x - c.frame.left, c.usable.x);
            EXPECT_GE(r.y - c.frame.top, c.usable.y);
            EXPECT_LE(r.x + r.w + c.frame.right, c.usable.x + c.usable.w);
            EXPECT_LE(r.y + r.h + c.frame.bottom, c.usable.y + c.usable.h);
        }
    }
}

}  // namespace
}  // namespace ks
