/*
 * Draws one frame of the wing beat as SVG text. ButterflySvg turns the frame number into a wing
 * width and a small lift, asks WingPair for the left wings once, and places that same text twice,
 * the second time mirrored. Body, head and antennae go on top unsqueezed, and the whole figure is
 * then lifted together. The set only changes the id prefix; the colours are the same for every
 * set.
 */
#include "art/cards/butterfly.h"

#include <cmath>
#include <string>

#include "art/cards/card_size.h"
#include "art/cards/card_style.h"
#include "art/cards/drawing.h"

namespace ks::art {

namespace {

constexpr double kPi = 3.14159265358979;
// The point where the wings join the body. Nearly all shapes are placed relative to it, with y
// growing downward.
constexpr double kBx = kButterflyWidth / 2, kBy = 60;
constexpr unsigned kLine = 0x1e1a24;

// The left pair of wings; the right pair is its mirror.
std::string WingPair(const Ids& ids) {
    // The fills name gradients that the caller must define with the same ids. The lower wing goes
    // first, so the upper one overlaps it.
    std::string s;
    PathData upper;
    upper.M(kBx - 2, kBy - 6).C(kBx - 20, kBy - 44, kBx - 58, kBy - 56, kBx - 68, kBy - 40);
    upper.C(kBx - 76, kBy - 24, kBx - 60, kBy - 2, kBx - 3, kBy + 2).Z();
    PathData lower;
    lower.M(kBx - 3, kBy + 2).C(kBx - 40, kBy + 4, kBx - 58, kBy + 22, kBx - 48, kBy + 42);
    lower.C(kBx - 38, kBy + 56, kBx - 14, kBy + 44, kBx - 3, kBy + 14).Z();
    s += svg::Path(lower.str(), {{"fill", ids.Url("lower")},
                                 {"stroke", svg::Hex(kLine)},
                                 {"stroke-width", "2.2"},
                                 {"stroke-linejoin", "round"}});
    s += svg::Path(upper.str(), {{"fill", ids.Url("upper")},
                                 {"stroke", svg::Hex(kLine)},
                                 {"stroke-width", "2.2"},
                                 {"stroke-linejoin", "round"}});
    // Dark rim with white spots, and veins.
    s += svg::Path(PathData()
                       .M(kBx - 30, kBy - 48)
                       .C(kBx - 52, kBy - 54, kBx - 70, kBy - 44, kBx - 70, kBy - 30)
                       .str(),
                   {{"fill", "none"},
                    {"stroke", svg::Hex(kLine)},
                    {"stroke-width", "7"},
                    {"stroke-linecap", "round"}});
    // Spots along the dark rim, 10 left and 5.5 down each time. The last gets 4 more, landing at
    // -66, -29.5, because the rim bends down there.
    for (int i = 0; i < 4; ++i)
        s += svg::Circle(kBx - 36 - i * 10, kBy - 50 + i * 5.5 + (i > 2 ? 4 : 0), 1.8,
                         {{"fill", "#ffffff"}});
    // Veins fan out from near the wing root; the - 20 raises all their ends. For 0.1 the end lies
    // about 52 left and 15 above the start.
    for (double a : {-0.6, -0.25, 0.1})
        s +=
            svg::Line(kBx - 4, kBy - 2, kBx - 4 - 52 * std::cos(a), kBy - 2 + 52 * std::sin(a) - 20,
                      {{"stroke", svg::Hex(kLine)}, {"stroke-width", "1"}, {"opacity", "0.45"}});
    s += svg::Circle(kBx - 42, kBy + 26, 6,
                     {{"fill", "#fff3c4"}, {"stroke", svg::Hex(kLine)}, {"stroke-width", "1.6"}});
    s += svg::Circle(kBx - 42, kBy + 26, 2.5, {{"fill", "#2f74c0"}});
    return s;
}

}  // namespace

std::string ButterflySvg(int set, int frame) {
    // The % operator keeps the sign of a negative number, so one step is not enough: with 8
    // frames, -1 gives -1, then + 8 and % 8 give 7.
    frame = ((frame % kButterflyFrames) + kButterflyFrames) % kButterflyFrames;
    const Ids ids(std::string(StyleForSet(set).name) + "-butterfly-" + std::to_string(frame));
    svg::Document doc(kButterflyWidth, kButterflyHeight);
    doc.Defs(UserLinearGradient(ids("upper"), kBx, kBy, kBx - 70, kBy - 50,
                                {{0, 0x1f5fae}, {0.55, 0x3fa7e0}, {1, 0x9fe0ff}}));
    doc.Defs(UserLinearGradient(ids("lower"), kBx, kBy, kBx - 50, kBy + 45,
                                {{0, 0xd9731f}, {0.6, 0xf2a33a}, {1, 0xffd27a}}));
    // One beat: the wings fold up (seen from above they narrow) and open again.
    const double phase = 2 * kPi * frame / kButterflyFrames;
    // Runs from 1 at frame 0 to 0.22 at half a beat, so the wings narrow but never vanish.
    const double open = 0.22 + 0.78 * (1 + std::cos(phase)) / 2;
    // Zero at frame 0 and negative, which is upward, in the first half of the beat. The antenna
    // tips reach up to y 5, so a lift of 3 leaves only 2 units above them.
    const double bob = -3 * std::sin(phase);
    const std::string wings = WingPair(ids);
    std::string s;
    // Transforms apply from right to left: shift the body line to x 0, squeeze, shift back.
    // Without the shifts the wings would slide away from the body.
    s += svg::Group(wings,
                    {{"transform", "translate(" + svg::Num(kBx) + " 0) scale(" + svg::Num(open) +
                                       " 1) translate(" + svg::Num(-kBx) + " 0)"}});
    // The negative scale mirrors as it squeezes: with the wings fully open, a point 70 left of the
    // body lands 70 right of it.
    s += svg::Group(wings,
                    {{"transform", "translate(" + svg::Num(kBx) + " 0) scale(" + svg::Num(-open) +
                                       " 1) translate(" + svg::Num(-kBx) + " 0)"}});
    // Body, head and antennae.
    s += svg::Ellipse(kBx, kBy + 6, 5, 24,
                      {{"fill", "#3a2f45"}, {"stroke", svg::Hex(kLine)}, {"stroke-width", "1.6"}});
    for (int i = 0; i < 4; ++i)
        s += svg::Line(kBx - 4, kBy + 2 + i * 7, kBx + 4, kBy + 2 + i * 7,
                       {{"stroke", "#6a5a7a"}, {"stroke-width", "1.2"}});
    s += svg::Circle(kBx, kBy - 22, 7,
                     {{"fill", "#3a2f45"}, {"stroke", svg::Hex(kLine)}, {"stroke-width", "1.6"}});
    for (int side : {-1, 1}) {
        s += svg::Path(
            PathData()
                .M(kBx + side * 2, kBy - 27)
                .C(kBx + side * 6, kBy - 42, kBx + side * 14, kBy - 50, kBx + side * 20, kBy - 52)
                .str(),
            {{"fill", "none"},
             {"stroke", svg::Hex(kLine)},
             {"stroke-width", "1.8"},
             {"stroke-linecap", "round"}});
        s += svg::Circle(kBx + side * 20, kBy - 52, 3, {{"fill", svg::Hex(kLine)}});
        s += svg::Circle(kBx + side * 3, kBy - 24, 1.8, {{"fill", "#ffffff"}});
    }
    doc.Add(svg::Group(s, {{"transform", Translate(0, bob)}}));
    return doc.str();
}

}  // namespace ks::art
