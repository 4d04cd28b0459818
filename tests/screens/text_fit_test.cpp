// How a label given a box is drawn, with the fonts the window draws with: whole when it fits,
// broken into two lines when one line would have to shrink much, smaller otherwise.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources.h"
#include "engine/sdl/sdl_painter.h"
#include "engine/text_fit.h"

namespace ks {
namespace {

TEST(TextFit, LongLabelsBreakOrShrinkShortOnesStayWhole) {
    const Resources resources(KS_BUILD_DATA_DIR);
    auto painter = OffscreenPainter::Create(64, 64, resources);
    ASSERT_TRUE(painter);
    // A 3.1 x 0.8 button at 800x600 (60 pixels to a unit), label as buttons make it.
    Text t;
    t.font = Font::SANS_BOLD;
    t.size = 0.8f * 0.42f;
    t.fitWidth = 3.1f - 0.4f;
    t.fitLines = 2;
    t.fitHeight = 0.8f * 0.82f;
    t.outline = 0.06f;
    const float ppu = 60;
    const int full = static_cast<int>(std::lround(t.size * ppu));
    struct Case {
        const char* text;
        int lines;    // fitLines
        bool broken;  // drawn on two lines
        bool shrunk;  // drawn smaller than its size
    };
    const Case cases[] = {
        {"OK", 2, false, false},
        {"Menu główne", 2, false, false},
        {"Zacznij poziom od nowa", 2, true, true},
        {"Zacznij poziom od nowa", 1, false, true},
        {"Recommencerleniveauaujourdhui", 2, false, true},  // no space to break at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        t.text = c.text;
        t.fitLines = c.lines;
        const TextFit fit = FitText(t, ppu, *painter);
        EXPECT_EQ(fit.wrapPx > 0, c.broken);
        EXPECT_EQ(fit.pixelSize < full, c.shrunk);
        const Vec2 drawn = DrawnTextPixels(t, ppu, *painter);
        EXPECT_LE(drawn.x, t.fitWidth * ppu) << "within its width";
        if (c.broken) {
            EXPECT_LE(drawn.y, t.fitHeight * ppu) << "two lines within the button";
            t.fitLines = 1;
            EXPECT_GT(fit.pixelSize, FitText(t, ppu, *painter).pixelSize)
                << "breaking keeps it larger than one shrunk line";
        }
    }
}

}  // namespace
}  // namespace ks
