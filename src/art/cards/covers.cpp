/*
 * Builds the pictures that lie over a whole card, each as its own SVG document of the card's size.
 * Every function stacks shapes from back to front, so the order of the Add calls decides what
 * hides what. Where parts made in one loop must end up in different layers, as with the scissors
 * and the chain, they are gathered in separate strings and joined afterwards. Gradient ids carry
 * the set's name and the kind of cover, which keeps them apart when several covers share a page.
 */
#include "art/cards/covers.h"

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

}  // namespace

std::string IceSvg(int set) {
    const Ids ids(std::string(StyleForSet(set).name) + "-ice");
    svg::Document doc(kW, kH);
    // The last list gives each stop its opacity. The middle stop is the thinnest at 0.42, which
    // leaves the card beneath easiest to read there.
    doc.Defs(UserLinearGradient(ids("body"), 0, 0, kW, kH,
                                {{0, 0xe8f8ff}, {0.45, 0xa8dcf3}, {1, 0x6fb6de}},
                                {0.55, 0.42, 0.6}));
    doc.Defs(UserLinearGradient(ids("rim"), 0, 0, kW, kH, {{0, 0xffffff}, {1, 0x9fd3ee}}));
    // Outlines further inside use a smaller radius, so their corners follow the outer one.
    const double r = kCardCornerRadius + 2;
    doc.Add(svg::RoundRect(2, 2, kW - 4, kH - 4, r, {{"fill", ids.Url("body")}}));
    // Bevel: bright upper-left rim, deeper lower-right rim.
    doc.Add(svg::RoundRect(
        4, 4, kW - 8, kH - 8, r - 2,
        {{"fill", "none"}, {"stroke", ids.Url("rim")}, {"stroke-width", "6"}, {"opacity", "0.9"}}));
    // Must come after the rim. The rim's stroke covers 1 to 7 units from the edge and this one
    // 0.75 to 3.25, so it lies on the rim's outer part and gives the ice a crisp border.
    doc.Add(svg::RoundRect(2, 2, kW - 4, kH - 4, r,
                           {{"fill", "none"}, {"stroke", "#4e97c4"}, {"stroke-width", "2.5"}}));
    doc.Add(svg::RoundRect(
        12, 12, kW - 24, kH - 24, r - 8,
        {{"fill", "none"}, {"stroke", "#ffffff"}, {"stroke-width", "1.5"}, {"opacity", "0.55"}}));
    // Broad glints across the middle, clear of the corner index.
    PathData glint;
    // A slanted band from the right edge down to the lower left, 48 units wide at the top and 34
    // at the foot.
    glint.M(kW, 70).L(kW, 118).L(70, kH - 40).L(36, kH - 40).Z();
    doc.Add(svg::Path(glint.str(), {{"fill", "#ffffff"}, {"opacity", "0.22"}}));
    PathData glint2;
    glint2.M(kW, 140).L(kW, 156).L(112, kH).L(92, kH).Z();
    doc.Add(svg::Path(glint2.str(), {{"fill", "#ffffff"}, {"opacity", "0.28"}}));
    // A few cracks and frosty flecks.
    const std::string crack =
        "stroke=\"#ffffff\" stroke-width=\"1.6\" fill=\"none\" opacity=\"0.75\" "
        "stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    // In both cracks the second M goes back to a bend of the main line, here (168, 44), to start a
    // side branch within the same path.
    doc.Add("<path d=\"M176 12 L168 44 L184 62 L172 92 M168 44 L148 52\" " + crack + "/>");
    doc.Add("<path d=\"M20 226 L48 240 L56 268 L84 278 M48 240 L38 262\" " + crack + "/>");
    for (int i = 0; i < 14; ++i) {
        // A random angle on an ellipse 10 units inside the edges, so the flecks gather near the
        // border and leave the middle of the card clear.
        const double a = Noise(i, 7) * 6.2832;
        const double x = kW / 2 + std::cos(a) * (kW / 2 - 10),
                     y = kH / 2 + std::sin(a) * (kH / 2 - 10);
        doc.Add(svg::Circle(std::fmin(std::fmax(x, 10), kW - 10),
                            std::fmin(std::fmax(y, 10), kH - 10), 2 + Noise(i, 8) * 4,
                            {{"fill", "#ffffff"}, {"opacity", "0.6"}}));
    }
    doc.Add(Twinkle(196, 44, 22, "#ffffff", 0.95));
    doc.Add(Twinkle(60, 300, 16, "#ffffff", 0.9));
    return doc.str();
}

std::string BushSvg(int set) {
    (void)StyleForSet(set);  // every set's bush is the same greenery for now
    svg::Document doc(kW, kH);
    // Dark backing under the leaves, so that a gap between them shows deep green and not the card.
    doc.Add(svg::RoundRect(8, 8, kW - 16, kH - 16, kCardCornerRadius + 6, {{"fill", "#24572a"}}));
    doc.Add(LeafCluster(kW / 2, kH / 2, kW - 22, kH - 22, 7, 1.0));
    return doc.str();
}

std::string ScissorsSvg(int set) {
    const Ids ids(std::string(StyleForSet(set).name) + "-scissors");
    svg::Document doc(kW, kH);
    doc.Defs(UserLinearGradient(ids("blade"), -10, 0, 10, 0,
                                {{0, 0xf4f7fb}, {0.5, 0xb3bdc9}, {1, 0x7d8896}}));
    const std::string outline = "#2a2320";
    // A soft shadow first, so the scissors sit on the card.
    std::string blades, handles;
    // Each pass makes one blade, pointing up from the origin, and one handle, pointing down. They
    // turn in opposite directions about the origin, where the pin goes: for side 1 the blade's tip
    // lands about 29 units right of it and the ring's centre about 17, also to the right.
    for (int side : {-1, 1}) {
        PathData blade;
        blade.M(-9, 0).C(-10, -40, -5, -86, 0, -104).C(7, -86, 12, -40, 9, 0).Z();
        blades += svg::Group(svg::Path(blade.str(), {{"fill", ids.Url("blade")},
                                                     {"stroke", outline},
                                                     {"stroke-width", "2.2"},
                                                     {"stroke-linejoin", "round"}}),
                             {{"transform", "rotate(" + svg::Num(side * 16) + ")"}});
        PathData ring;
        // Both circles run in the same direction, so only the even-odd fill rule below leaves the
        // finger hole of radius 11 open.
        ring.Circle(0, 46, 20).Circle(0, 46, 11);
        handles += svg::Group(
            svg::Path(PathData().M(-6, 0).L(-5, 28).L(5, 28).L(6, 0).Z().str(),
                      {{"fill", "#c22d4d"}, {"stroke", outline}, {"stroke-width", "2"}}) +
                svg::Path(ring.str(), {{"fill", "#d63d56"},
                                       {"fill-rule", "evenodd"},
                                       {"stroke", outline},
                                       {"stroke-width", "2.2"}}) +
                svg::Path(PathData().M(-14, 36).Q(-8, 28, 2, 28).str(),
                          {{"fill", "none"},
                           {"stroke", "#ffb3bf"},
                           {"stroke-width", "2.4"},
                           {"stroke-linecap", "round"}}),
            {{"transform", "rotate(" + svg::Num(-side * 22) + ")"}});
    }
    const std::string pin =
        svg::Circle(0, 0, 6, {{"fill", "#e8b447"}, {"stroke", outline}, {"stroke-width", "2"}});
    // Both handles go beneath both blades, and the pin covers the point where they meet.
    const std::string all = handles + blades + pin;
    doc.Add(svg::Group(all, {{"transform", Place(kW / 2 + 5, kH * 0.6 + 5, -30, 1.2)},
                             {"opacity", "0.25"},
                             {"fill", "#000000"}}));
    // The pivot sits at 60% of the card's height. Scaled by 1.2, the blades reach about 125 units
    // from it, and the whole pair leans 30 degrees to the left.
    doc.Add(svg::Group(all, {{"transform", Place(kW / 2, kH * 0.6, -30, 1.2)}}));
    return doc.str();
}

std::string ChainSvg(int set) {
    const Ids ids(std::string(StyleForSet(set).name) + "-chain");
    svg::Document doc(kW, kH);
    // The gradient's coordinates are those of the link, from 17 above its centre to 17 below. Each
    // ring is moved by a transform, so all rings get the same shading.
    doc.Defs(UserLinearGradient(ids("ring"), 0, -17, 0, 17,
                                {{0, 0xf4f7fa}, {0.5, 0xa3afbd}, {1, 0x66717f}}));
    doc.Defs(UserLinearGradient(ids("bar"), 0, -6, 0, 6,
                                {{0, 0xeef2f6}, {0.5, 0x94a1b0}, {1, 0x56616e}}));
    const double cy = kH / 2;
    std::string shadow, bars, rings;
    // Links alternate: one seen flat as a ring, the next edge-on as a bar through it. Bars lie
    // under the rings they pass through, showing only in the rings' openings.
    for (int i = -1; (i - 1) * kChainPitch < kW; ++i) {
        const std::string at = Translate(i * kChainPitch + 5, cy);
        if (i % 2 == 0) {
            rings += svg::Group(ChainRing(ids.Url("ring")), {{"transform", at}});
            shadow += svg::Path(ChainRingPath(),
                                {{"fill", "#000000"}, {"fill-rule", "evenodd"}, {"transform", at}});
        } else {
            bars += svg::Group(ChainBar(ids.Url("bar")), {{"transform", at}});
            shadow += svg::RoundRect(-27, -6, 54, 12, 6, {{"fill", "#000000"}, {"transform", at}});
        }
    }
    // The pieces are solid black and the opacity is set on the group, so the shadow does not get
    // darker where ring and bar overlap.
    doc.Add(svg::Group(shadow, {{"transform", Translate(3, 6)}, {"opacity", "0.3"}}));
    doc.Add(bars);
    doc.Add(rings);
    return doc.str();
}

}  // namespace ks::art
