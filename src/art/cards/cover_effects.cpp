/*
 * Draws single pictures of covers being removed, each returned as complete SVG text. The two break
 * effects turn the frame number into a progress value from 0 to 1 and compute each piece's shift,
 * turn and fade from it. Nothing is carried from one frame to the next, so frames can be asked for
 * in any order. Noise keeps a piece recognisable between frames, as it gives the same number for
 * the same arguments. The ice pieces do not move here: their index picks one of four still shapes.
 */
#include "art/cards/cover_effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/cards/card_size.h"
#include "art/cards/card_style.h"
#include "art/cards/chain_links.h"
#include "art/cards/drawing.h"
#include "art/cards/foliage.h"
#include "art/cards/shapes.h"

namespace ks::art {

namespace {

constexpr double kW = kCardWidth, kH = kCardHeight;

// Maps the first frame to 0 and the last to exactly 1, so the final picture shows the full
// movement. Five frames give 0, 0.25, 0.5, 0.75 and 1. There must be at least 2 frames, or the
// divisor is 0.
double Progress(int frame, int frames) {
    return frame / static_cast<double>(frames - 1);
}

}  // namespace

std::string ChainBreakSvg(int set, int frame) {
    frame = std::clamp(frame, 0, kChainBreakFrames - 1);
    // Set name and frame number both go into the prefix, so frames placed in one page do not share
    // a gradient id.
    const Ids ids(std::string(StyleForSet(set).name) + "-chainbreak-" + std::to_string(frame));
    svg::Document doc(kW, kH);
    doc.Defs(UserLinearGradient(ids("ring"), 0, -17, 0, 17,
                                {{0, 0xf4f7fa}, {0.5, 0xa3afbd}, {1, 0x66717f}}));
    const double t = Progress(frame, kChainBreakFrames);
    const double cy = kH / 2;
    // The last frame keeps a trace, so the effect can end on its own fade.
    const double fade = 1 - 0.85 * Smooth((t - 0.5) / 0.5);
    // Each link flies out from the break, tumbling, and falls.
    for (int i = -1; (i - 1) * kChainPitch < kW; ++i) {
        // Same link positions as in ChainSvg. At t = 0 the shift and turn below are 0, so frame 0
        // starts with the links where the chain cover shows them.
        const double x = i * kChainPitch + 5;
        // Signed distance from the middle, -1 at the left edge and 1 at the right. The extra 14 in
        // the shift also parts the links near the middle: at t = 1 a link at the right edge has
        // gone 90 + 14 = 104 units.
        const double away = (x - kW / 2) / (kW / 2);
        const double dx = away * 90 * t + (away < 0 ? -14 : 14) * t;
        // The lift wins at first, the squared fall later. At t = 0.1 the shift is -5 plus 1.3 to
        // 2.2, so a link rises; at t = 1 it is 82 to 170 units down.
        const double dy = -50 * t + 220 * t * t * (0.6 + 0.4 * Noise(i, 3));
        // Neighbours tumble in opposite directions. For i = -1 the remainder is -1, which still
        // counts as true, so that link turns like the other odd ones.
        const double spin = (i % 2 ? 1 : -1) * (160 + 120 * Noise(i, 4)) * t;
        const std::string link = i % 2 == 0 ? ChainRing(ids.Url("ring")) : ChainBar("#94a1b0");
        doc.Add(svg::Group(
            link, {{"transform", Place(x + dx, cy + dy, spin, 1)}, {"opacity", svg::Num(fade)}}));
    }
    // Sparks at the break, strongest in the first frames.
    const double spark = 1 - Smooth(t / 0.55);
    // The spark value reaches 0 at t = 0.55, so later frames leave out the rays and the star.
    if (spark > 0.01) {
        for (int i = 0; i < 10; ++i) {
            // The jitter stays below 15 degrees, so rays set 36 degrees apart keep more than 21
            // degrees between them.
            const double a = i * 36 + 15 * Noise(i, 9);
            const double r0 = 10 + 40 * t, r1 = r0 + 26 * spark;
            const double ca = std::cos(a * 3.14159265358979 / 180),
                         sa = std::sin(a * 3.14159265358979 / 180);
            doc.Add(svg::Line(kW / 2 + ca * r0, cy + sa * r0, kW / 2 + ca * r1, cy + sa * r1,
                              {{"stroke", "#ffe9a8"},
                               {"stroke-width", "3"},
                               {"stroke-linecap", "round"},
                               {"opacity", svg::Num(spark)}}));
        }
        doc.Add(Twinkle(kW / 2, cy, 46 * spark + 8, "#fff6d8", spark));
    }
    return doc.str();
}

std::string VineBreakSvg(int set, int frame) {
    frame = std::clamp(frame, 0, kVineBreakFrames - 1);
    (void)StyleForSet(set);
    svg::Document doc(kW, kH);
    const double t = Progress(frame, kVineBreakFrames);
    // Leaves stay opaque up to t = 0.35, then fade to 0.15 in the last frame.
    const double fade = 1 - 0.85 * Smooth((t - 0.35) / 0.65);
    // Leaves burst outwards from all over the card and drift down as they spin.
    for (int i = 0; i < 34; ++i) {
        // In Noise, i picks the leaf and the second argument the property. A new property needs a
        // number of its own, or it varies in step with another one.
        const double sx = 30 + Noise(i, 1) * (kW - 60), sy = 30 + Noise(i, 2) * (kH - 60);
        const double dx = (sx - kW / 2) * 0.7 * t + (Noise(i, 3) - 0.5) * 60 * t;
        // A leaf starting at mid-height is 2.5 units up at t = 0.125, level again at 0.25 and 120
        // units down at 1.
        const double dy = (sy - kH / 2) * 0.4 * t - 40 * t + 160 * t * t;
        const double spin = -60 + Noise(i, 4) * 120 + (Noise(i, 5) - 0.5) * 400 * t;
        const double len = 24 + Noise(i, 6) * 14;
        const unsigned fill = kLeafGreens[i % 4];
        doc.Add(svg::Group(Leaf(len, fill, Lighter(fill, 0.45)),
                           {{"transform", Place(sx + dx, sy + dy, spin, 1 - 0.3 * t)},
                            {"opacity", svg::Num(fade)}}));
    }
    // A puff of dust where the bush stood, opening and thinning out.
    const double puff = 1 - Smooth(t / 0.75);
    for (int i = 0; i < 12; ++i) {
        const double a = (i * 30 + 20 * Noise(i, 11)) * 3.14159265358979 / 180;
        // The dust lies 15 to 35 units out at t = 0 and 45 to 105 at t = 1, but its opacity is
        // already 0 from t = 0.75.
        const double d = (30 + 40 * Noise(i, 12)) * (0.5 + t);
        doc.Add(svg::Circle(kW / 2 + std::cos(a) * d, kH / 2 + std::sin(a) * d * 1.3,
                            14 + 16 * Noise(i, 13) + 16 * t,
                            {{"fill", "#e9e2c8"}, {"opacity", svg::Num(0.3 * puff)}}));
    }
    return doc.str();
}

std::string IceDropletSvg(int set, int index) {
    if (index < 0 || index >= kIceDroplets) index = 0;
    const Ids ids(std::string(StyleForSet(set).name) + "-droplet-" + std::to_string(index));
    const double c = kDropletSize / 2;
    svg::Document doc(kDropletSize, kDropletSize);
    doc.Defs(UserRadialGradient(ids("water"), c - 5, c - 2, 22,
                                {{0, 0xffffff}, {0.35, 0xbfe8fb}, {1, 0x3d95cf}}));
    doc.Defs(UserLinearGradient(ids("ice"), 0, 0, kDropletSize, kDropletSize,
                                {{0, 0xffffff}, {0.5, 0xbfe6f7}, {1, 0x7cc0e4}},
                                {0.95, 0.8, 0.85}));
    // The default branch takes every index above 2, so raising kIceDroplets without adding cases
    // repeats the chunk. The two ice shapes use fixed coordinates and do not follow kDropletSize.
    switch (index) {
        case 0: {  // a falling drop
            PathData drop;
            // The arc's ends are 30 units apart, twice its radius, so it is a half circle that
            // rounds the drop off at y = 47.
            drop.M(c, 5).C(c + 6, 16, c + 15, 24, c + 15, 32).A(15, 15, 0, false, true, c - 15, 32);
            drop.C(c - 15, 24, c - 6, 16, c, 5).Z();
            doc.Add(svg::Path(
                drop.str(),
                {{"fill", ids.Url("water")}, {"stroke", "#2f7db3"}, {"stroke-width", "1.6"}}));
            doc.Add(svg::Ellipse(c - 6, 30, 3, 6, {{"fill", "#ffffff"}, {"opacity", "0.85"}}));
            break;
        }
        case 1: {  // a round bead and a small one
            doc.Add(svg::Circle(
                c - 3, c + 2, 14,
                {{"fill", ids.Url("water")}, {"stroke", "#2f7db3"}, {"stroke-width", "1.6"}}));
            // Both beads share one gradient in picture coordinates. This one's centre is about
            // 21.5 units from the gradient's centre, close to its radius of 22, so it comes out
            // darker than the large bead.
            doc.Add(svg::Circle(
                c + 14, c - 12, 6,
                {{"fill", ids.Url("water")}, {"stroke", "#2f7db3"}, {"stroke-width", "1.2"}}));
            doc.Add(svg::Circle(c - 8, c - 3, 3.5, {{"fill", "#ffffff"}, {"opacity", "0.9"}}));
            break;
        }
        case 2: {  // a long splinter of ice
            PathData shard;
            shard.Poly({{8, 40}, {20, 6}, {30, 10}, {42, 30}, {26, 44}});
            doc.Add(svg::Path(shard.str(), {{"fill", ids.Url("ice")},
                                            {"stroke", "#4e97c4"},
                                            {"stroke-width", "1.6"},
                                            {"stroke-linejoin", "round"}}));
            doc.Add(
                svg::Path(PathData().M(20, 8).L(24, 40).L(40, 30).str(), {{"fill", "none"},
                                                                          {"stroke", "#ffffff"},
                                                                          {"stroke-width", "1.4"},
                                                                          {"opacity", "0.8"}}));
            break;
        }
        default: {  // a chunk of ice with a glint
            PathData chunk;
            chunk.Poly({{10, 16}, {24, 6}, {40, 14}, {42, 32}, {28, 44}, {10, 36}});
            doc.Add(svg::Path(chunk.str(), {{"fill", ids.Url("ice")},
                                            {"stroke", "#4e97c4"},
                                            {"stroke-width", "1.6"},
                                            {"stroke-linejoin", "round"}}));
            // The lines run from three corners of the outline to one inner point, (26, 22), which
            // splits the chunk into facets.
            doc.Add(svg::Path(PathData().M(10, 16).L(26, 22).L(40, 14).M(26, 22).L(28, 44).str(),
                              {{"fill", "none"},
                               {"stroke", "#ffffff"},
                               {"stroke-width", "1.2"},
                               {"opacity", "0.8"}}));
            doc.Add(Twinkle(34, 12, 14, "#ffffff"));
            break;
        }
    }
    return doc.str();
}

}  // namespace ks::art
