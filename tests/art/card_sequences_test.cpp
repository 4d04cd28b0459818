/*
 * Checks the animation frames of the card set through one table, so a sequence added to it gets
 * the same tests. Neighbouring frames must differ in pixels. A frame number out of range holds the
 * first or last picture, except that the butterfly wraps around and a ribbon turns empty after its
 * last frame; those two have checks of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "art/cards/butterfly.h"
#include "art/cards/card_size.h"
#include "art/cards/cover_effects.h"
#include "art/cards/pieces.h"
#include "art/cards/ribbons.h"
#include "art/cards/seals.h"
#include "art/cards/special_cards.h"
#include "raster_probe.h"

namespace ks::art {
namespace {

// One animation: frame turns a frame number into SVG text, with the other arguments, such as the
// ribbon's number, already fixed in the lambda.
struct Sequence {
    const char* name;
    int frames;
    std::function<std::string(int)> frame;
};

const Sequence kSequences[] = {
    {"ribbon 0", kRibbonFrames, [](int f) { return RibbonSvg(0, 0, f); }},
    {"ribbon 1", kRibbonFrames, [](int f) { return RibbonSvg(0, 1, f); }},
    {"emerald", kEmeraldFrames, [](int f) { return EmeraldSvg(0, f); }},
    {"key turn", kKeyAnimFrames, [](int f) { return KeyAnimSvg(0, f); }},
    {"butterfly", kButterflyFrames, [](int f) { return ButterflySvg(0, f); }},
    {"dark fragment 0", kSealFragmentFrames, [](int f) { return SealFragmentSvg(0, true, 0, f); }},
    {"red fragment 1", kSealFragmentFrames, [](int f) { return SealFragmentSvg(0, false, 1, f); }},
    {"chain burst", kChainBreakFrames, [](int f) { return ChainBreakSvg(0, f); }},
    {"bush cleared", kVineBreakFrames, [](int f) { return VineBreakSvg(0, f); }},
};

TEST(CardSetSequences, EveryFrameDiffersFromTheOneBefore) {
    for (const Sequence& seq : kSequences) {
        // Only neighbours are compared, so a sequence may come back to an earlier picture, as a
        // repeating motion does.
        std::string previous = test::Crop(test::Raster(seq.frame(0), 120));
        for (int f = 1; f < seq.frames; ++f) {
            const std::string current = test::Crop(test::Raster(seq.frame(f), 120));
            EXPECT_TRUE(current != previous) << seq.name << " frame " << f;
            previous = current;
        }
    }
}

TEST(CardSetSequences, FramesOutsideTheRangeAreSafe) {
    for (const Sequence& seq : kSequences) {
        if (std::string(seq.name) == "butterfly") continue;           // wraps instead, below
        if (std::string(seq.name).rfind("ribbon", 0) == 0) continue;  // vanishes, below
        // Numbers are clamped at both ends: with 8 frames, -5 gives frame 0 and 11 gives frame 7.
        EXPECT_EQ(seq.frame(-5), seq.frame(0)) << seq.name;
        EXPECT_EQ(seq.frame(seq.frames + 3), seq.frame(seq.frames - 1)) << seq.name;
    }
    // A wing beat repeats, so a running frame counter can be passed straight in.
    EXPECT_EQ(ButterflySvg(0, kButterflyFrames), ButterflySvg(0, 0));
    // A plain % would leave -1 negative in C++, so wrapping backwards needs its own check.
    EXPECT_EQ(ButterflySvg(0, -1), ButterflySvg(0, kButterflyFrames - 1));
    EXPECT_EQ(RibbonSvg(0, 0, -1), RibbonSvg(0, 0, 0));
    // An unknown ribbon number falls back to ribbon 0 but keeps the frame asked for.
    EXPECT_EQ(RibbonSvg(0, 7, 3), RibbonSvg(0, 0, 3));
}

// The cut ribbon's progress times 15 reaches 15 at its end, which shows nothing.
TEST(CardSetSequences, ARibbonPastItsLastFrameIsEmptyButKeepsTheCardSize) {
    for (int which : {0, 1}) {
        // The first frame past the end and one well beyond it.
        for (int frame : {kRibbonFrames, kRibbonFrames + 10}) {
            const RgbaImage image = test::Raster(RibbonSvg(0, which, frame), 70);
            // Raster takes the width from the document's proportions, so 50 at height 70 shows
            // that the empty picture still has the card's shape.
            ASSERT_EQ(image.width, 50);
            EXPECT_EQ(test::MeanAlpha(image), 0.0);
        }
        // The last valid frame still shows something, so the ribbon vanishes exactly at
        // kRibbonFrames and not earlier.
        EXPECT_GT(test::MeanAlpha(test::Raster(RibbonSvg(0, which, kRibbonFrames - 1), 70)), 0.0);
    }
}

}  // namespace
}  // namespace ks::art
