/*
 * Draws a ribbon with a bow across a card, whole or at a moment of its fall after being cut.
 * RibbonSvg turns the frame into a fraction t, derives swing, drop and fade from it, and applies
 * these as group transforms around shapes that are the same in each frame, apart from the gap at
 * the cut. BandHalf and Bow refer to gradients by id, so they work only in a document where
 * RibbonSvg has defined band, edge and bow under the same Ids. The bow is added last and covers
 * the place where the halves meet.
 */
#include "art/cards/ribbons.h"

#include <algorithm>
#include <string>

#include "art/cards/card_size.h"
#include "art/cards/card_style.h"
#include "art/cards/drawing.h"

namespace ks::art {

namespace {

constexpr double kW = kCardWidth, kCy = kCardHeight / 2;
constexpr double kBand = 30;  // the band's height

struct Satin {
    unsigned base, light, dark;
};

// The two sets tie their bows off the middle, on opposite sides, so ribbons stacked on one
// card show their bows side by side instead of in one column.
constexpr double kBowX[2] = {kW / 2 - 36, kW / 2 + 36};

constexpr Satin kSatins[2] = {{0xd23a4a, 0xff8a95, 0x8a1626}, {0x2f74c0, 0x8cc0f5, 0x17427a}};

// Draws the band from x0 to x1, with x0 the smaller since the difference is used as a width. The
// shadow goes first, 5 units lower, and the band covers all but its bottom strip.
std::string BandHalf(const Ids& ids, double x0, double x1) {
    std::string s;
    s += svg::Rect(x0, kCy - kBand / 2 + 5, x1 - x0, kBand,
                   {{"fill", "#000000"}, {"opacity", "0.22"}});
    s += svg::Rect(x0, kCy - kBand / 2, x1 - x0, kBand, {{"fill", ids.Url("band")}});
    // The line is 2 wide and set 1 inside the band, so its stroke ends flush with the band's edge.
    s += svg::Line(x0, kCy - kBand / 2 + 1, x1, kCy - kBand / 2 + 1,
                   {{"stroke", ids.Url("edge")}, {"stroke-width", "2"}});
    s += svg::Line(x0, kCy + kBand / 2 - 1, x1, kCy + kBand / 2 - 1,
                   {{"stroke", ids.Url("edge")}, {"stroke-width", "2"}});
    // Stitching along both edges.
    const std::string stitch =
        "stroke=\"#ffffff\" stroke-width=\"1.2\" stroke-dasharray=\"5 4\" opacity=\"0.55\"";
    s += "<line x1=\"" + svg::Num(x0) + "\" y1=\"" + svg::Num(kCy - kBand / 2 + 5) + "\" x2=\"" +
         svg::Num(x1) + "\" y2=\"" + svg::Num(kCy - kBand / 2 + 5) + "\" " + stitch + "/>";
    s += "<line x1=\"" + svg::Num(x0) + "\" y1=\"" + svg::Num(kCy + kBand / 2 - 5) + "\" x2=\"" +
         svg::Num(x1) + "\" y2=\"" + svg::Num(kCy + kBand / 2 - 5) + "\" " + stitch + "/>";
    return s;
}

// Builds the bow about the knot at (x, kCy), back to front: tails, loops, knot. Each side is the
// same drawing mirrored through the factor side.
std::string Bow(const Ids& ids, const Satin& satin, double x) {
    const double y = kCy;
    const std::string line = svg::Hex(satin.dark);
    std::string s;
    // Tails hang down from the knot, cut in a V.
    for (int side : {-1, 1}) {
        PathData tail;
        // Both ends of the tail's outline lie within the 20 by 24 knot, which hides them. On the
        // right side the V has its points at (30, 62) and (16, 72) from the knot and its notch at
        // (20, 60).
        tail.M(x + side * 4, y + 4)
            .C(x + side * 12, y + 30, x + side * 18, y + 46, x + side * 30, y + 62);
        tail.L(x + side * 20, y + 60)
            .L(x + side * 16, y + 72)
            .C(x + side * 6, y + 52, x - side * 2, y + 30, x - side * 6, y + 8)
            .Z();
        s += svg::Path(tail.str(), {{"fill", ids.Url("bow")},
                                    {"stroke", line},
                                    {"stroke-width", "1.6"},
                                    {"stroke-linejoin", "round"}});
    }
    // Two loops.
    for (int side : {-1, 1}) {
        PathData loop;
        loop.M(x, y).C(x + side * 18, y - 34, x + side * 54, y - 30, x + side * 50, y - 4);
        loop.C(x + side * 48, y + 16, x + side * 20, y + 18, x, y).Z();
        s += svg::Path(loop.str(), {{"fill", ids.Url("bow")},
                                    {"stroke", line},
                                    {"stroke-width", "1.8"},
                                    {"stroke-linejoin", "round"}});
        PathData fold;
        fold.M(x + side * 8, y - 2)
            .C(x + side * 20, y - 18, x + side * 36, y - 16, x + side * 40, y - 6);
        s += svg::Path(
            fold.str(),
            {{"fill", "none"}, {"stroke", line}, {"stroke-width", "1.2"}, {"opacity", "0.6"}});
        PathData shine;
        shine.M(x + side * 14, y - 14)
            .C(x + side * 24, y - 24, x + side * 36, y - 24, x + side * 42, y - 16);
        s += svg::Path(shine.str(), {{"fill", "none"},
                                     {"stroke", svg::Hex(satin.light)},
                                     {"stroke-width", "2.4"},
                                     {"stroke-linecap", "round"},
                                     {"opacity", "0.9"}});
    }
    s +=
        svg::RoundRect(x - 10, y - 12, 20, 24, 6,
                       {{"fill", svg::Hex(satin.base)}, {"stroke", line}, {"stroke-width", "1.8"}});
    s += svg::Line(
        x - 5, y - 7, x - 5, y + 7,
        {{"stroke", svg::Hex(satin.light)}, {"stroke-width", "2"}, {"stroke-linecap", "round"}});
    return s;
}

}  // namespace

std::string RibbonSvg(int set, int which, int frame) {
    // From here on which is a valid index into kSatins and kBowX.
    if (which != 1) which = 0;
    // This test comes before the division below, so t never passes 1.
    if (frame >= kRibbonFrames) return BlankDocument(kCardWidth, kCardHeight);
    frame = std::max(frame, 0);
    const Satin& satin = kSatins[which];
    const double bowX = kBowX[which];
    // Set, ribbon and frame all go into the prefix, so stacked ribbons or several frames can share
    // a document.
    const Ids ids(std::string(StyleForSet(set).name) + "-ribbon" + std::to_string(which) + "-" +
                  std::to_string(frame));
    svg::Document doc(kCardWidth, kCardHeight);
    doc.Defs(UserLinearGradient(
        ids("band"), 0, kCy - kBand / 2, 0, kCy + kBand / 2,
        {{0, satin.dark}, {0.25, satin.light}, {0.5, satin.base}, {1, satin.dark}}));
    // Being in user space, this gradient can paint the horizontal edge lines; their bounding box
    // has no height, and a gradient relative to the box would not be drawn.
    doc.Defs(UserLinearGradient(ids("edge"), 0, 0, kW, 0, {{0, satin.dark}, {1, satin.dark}}));
    doc.Defs(UserLinearGradient(ids("bow"), 0, kCy - 30, 0, kCy + 70,
                                {{0, satin.light}, {0.35, satin.base}, {1, satin.dark}}));
    // The cut: t runs from 0 (whole) to 1 (gone). Each half swings down about its own end
    // while the bow drops and fades.
    const double t = frame / static_cast<double>(kRibbonFrames - 1);
    // At t = 0.5 the halves have swung about 46 degrees, the bow has dropped 40 and the opacity is
    // still about 0.98. Fading sets in after t = 0.45, and at t = 1 about 0.06 is left; the blank
    // document for later frames removes the rest.
    const double swing = 75 * Smooth(t * 1.15), drop = 160 * t * t,
                 fade = 1 - Smooth((t - 0.45) / 0.65);
    // At rest the halves meet under the knot. Once cut, each end draws back by more than 6 and
    // finally 16 units, so the opening grows to 32.
    const double gap = frame == 0 ? 0 : 6 + 10 * t;
    auto half = [&](int side) {
        // The outer ends run 4 units past the card, so the band reaches its edge without a visible
        // end.
        const double x0 = side < 0 ? -4 : bowX + gap, x1 = side < 0 ? bowX - gap : kW + 4;
        const double pivot = side < 0 ? 0 : kW;
        // Positive angles turn clockwise in SVG. The left half gets +swing about the left edge and
        // the right half -swing about the right edge, so both cut ends go down. Opacity on the
        // group fades the half as one picture, without its layers showing through each other.
        return svg::Group(BandHalf(ids, x0, x1),
                          {{"transform", "rotate(" + svg::Num(-side * swing) + " " +
                                             svg::Num(pivot) + " " + svg::Num(kCy) + ")"},
                           {"opacity", svg::Num(fade)}});
    };
    doc.Add(half(-1));
    doc.Add(half(1));
    doc.Add(
        svg::Group(Bow(ids, satin, bowX),
                   {{"transform", "translate(0 " + svg::Num(drop) + ") rotate(" + svg::Num(25 * t) +
                                      " " + svg::Num(bowX) + " " + svg::Num(kCy) + ")"},
                    {"opacity", svg::Num(fade)}}));
    return doc.str();
}

}  // namespace ks::art
