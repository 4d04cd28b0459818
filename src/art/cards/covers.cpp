#include "art/cards/covers.h"

#include <cmath>
#include <string>

#include "art/cards/card_size.h"
#include "art/cards/card_style.h"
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
    doc.Defs(UserLinearGradient(ids("body"), 0, 0, kW, kH,
                                {{0, 0xe8f8ff}, {0.45, 0xa8dcf3}, {1, 0x6fb6de}}, {0.55, 0.42, 0.6}));
    doc.Defs(UserLinearGradient(ids("rim"), 0, 0, kW, kH, {{0, 0xffffff}, {1, 0x9fd3ee}}));
    const double r = kCardCornerRadius + 2;
    doc.Add(svg::RoundRect(2, 2, kW - 4, kH - 4, r, {{"fill", ids.Url("body")}}));
    // Bevel: bright upper-left rim, deeper lower-right rim.
    doc.Add(svg::RoundRect(4, 4, kW - 8, kH - 8, r - 2,
                           {{"fill", "none"}, {"stroke", ids.Url("rim")}, {"stroke-width", "6"}, {"opacity", "0.9"}}));
    doc.Add(svg::RoundRect(2, 2, kW - 4, kH - 4, r,
                           {{"fill", "none"}, {"stroke", "#4e97c4"}, {"stroke-width", "2.5"}}));
    doc.Add(svg::RoundRect(12, 12, kW - 24, kH - 24, r - 8,
                           {{"fill", "none"}, {"stroke", "#ffffff"}, {"stroke-width", "1.5"}, {"opacity", "0.55"}}));
    // Broad glints across the middle, clear of the corner index.
    PathData glint;
    glint.M(kW, 70).L(kW, 118).L(70, kH - 40).L(36, kH - 40).Z();
    doc.Add(svg::Path(glint.str(), {{"fill", "#ffffff"}, {"opacity", "0.22"}}));
    PathData glint2;
    glint2.M(kW, 140).L(kW, 156).L(112, kH).L(92, kH).Z();
    doc.Add(svg::Path(glint2.str(), {{"fill", "#ffffff"}, {"opacity", "0.28"}}));
    // A few cracks and frosty flecks.
    const std::string crack = "stroke=\"#ffffff\" stroke-width=\"1.6\" fill=\"none\" opacity=\"0.75\" "
                              "stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    doc.Add("<path d=\"M176 12 L168 44 L184 62 L172 92 M168 44 L148 52\" " + crack + "/>");
    doc.Add("<path d=\"M20 226 L48 240 L56 268 L84 278 M48 240 L38 262\" " + crack + "/>");
    for (int i = 0; i < 14; ++i) {
        const double a = Noise(i, 7) * 6.2832;
        const double x = kW / 2 + std::cos(a) * (kW / 2 - 10), y = kH / 2 + std::sin(a) * (kH / 2 - 10);
        doc.Add(svg::Circle(std::fmin(std::fmax(x, 10), kW - 10), std::fmin(std::fmax(y, 10), kH - 10),
                            2 + Noise(i, 8) * 4, {{"fill", "#ffffff"}, {"opacity", "0.6"}}));
    }
    doc.Add(Twinkle(196, 44, 22, "#ffffff", 0.95));
    doc.Add(Twinkle(60, 300, 16, "#ffffff", 0.9));
    return doc.str();
}

std::string BushSvg(int set) {
    (void)StyleForSet(set);  // every set's bush is the same greenery for now
    svg::Document doc(kW, kH);
    doc.Add(svg::RoundRect(8, 8, kW - 16, kH - 16, kCardCornerRadius + 6, {{"fill", "#24572a"}}));
    doc.Add(LeafCluster(kW / 2, kH / 2, kW - 22, kH - 22, 7, 1.0));
    return doc.str();
}

std::string ScissorsSvg(int set) {
    const Ids ids(std::string(StyleForSet(set).name) + "-scissors");
    svg::Document doc(kW, kH);
    doc.Defs(UserLinearGradient(ids("blade"), -10, 0, 10, 0, {{0, 0xf4f7fb}, {0.5, 0xb3bdc9}, {1, 0x7d8896}}));
    const std::string outline = "#2a2320";
    // A soft shadow first, so the scissors sit on the card.
    std::string blades, handles;
    for (int side : {-1, 1}) {
        PathData blade;
        blade.M(-7, 0).C(-8, -40, -4, -86, 0, -104).C(5, -86, 9, -40, 7, 0).Z();
        blades += svg::Group(svg::Path(blade.str(), {{"fill", ids.Url("blade")},
                                                    {"stroke", outline},
                                                    {"stroke-width", "2.2"},
                                                    {"stroke-linejoin", "round"}}),
                             {{"transform", "rotate(" + svg::Num(side * 16) + ")"}});
        PathData ring;
        ring.Circle(0, 46, 20).Circle(0, 46, 11);
        handles += svg::Group(svg::Path(PathData().M(-6, 0).L(-5, 28).L(5, 28).L(6, 0).Z().str(),
                                        {{"fill", "#c22d4d"}, {"stroke", outline}, {"stroke-width", "2"}}) +
                                  svg::Path(ring.str(), {{"fill", "#d63d56"},
                                                         {"fill-rule", "evenodd"},
                                                         {"stroke", outline},
                                                         {"stroke-width", "2.2"}}) +
                                  svg::Path(PathData().M(-14, 36).Q(-8, 28, 2, 28).str(),
                                            {{"fill", "none"}, {"stroke", "#ffb3bf"}, {"stroke-width", "2.4"},
                                             {"stroke-linecap", "round"}}),
                              {{"transform", "rotate(" + svg::Num(-side * 22) + ")"}});
    }
    const std::string pin = svg::Circle(0, 0, 6, {{"fill", "#e8b447"}, {"stroke", outline}, {"stroke-width", "2"}});
    const std::string all = handles + blades + pin;
    doc.Add(svg::Group(all, {{"transform", Place(kW / 2 + 5, kH * 0.62 + 5, -30, 1.05)}, {"opacity", "0.25"},
                             {"fill", "#000000"}}));
    doc.Add(svg::Group(all, {{"transform", Place(kW / 2, kH * 0.62, -30, 1.05)}}));
    return doc.str();
}

std::string ChainSvg(int set) {
    const Ids ids(std::string(StyleForSet(set).name) + "-chain");
    svg::Document doc(kW, kH);
    doc.Defs(UserLinearGradient(ids("ring"), 0, -16, 0, 16, {{0, 0xf2f5f8}, {0.5, 0x9aa6b4}, {1, 0x5d6876}}));
    doc.Defs(UserLinearGradient(ids("bar"), 0, -5, 0, 5, {{0, 0xe4e9ef}, {0.5, 0x8794a3}, {1, 0x4f5a67}}));
    const double cy = kH / 2, pitch = 36;
    std::string shadow, bars, rings;
    // Links alternate: one seen flat as a ring, the next edge-on as a bar through it.
    for (int i = -1; i * pitch < kW + pitch; ++i) {
        const double x = i * pitch + 6;
        if (i % 2 == 0) {
            PathData ring;
            ring.M(x - 22, cy).A(22, 15, 0, true, true, x + 22, cy).A(22, 15, 0, true, true, x - 22, cy).Z();
            ring.M(x - 12, cy).A(12, 6, 0, true, false, x + 12, cy).A(12, 6, 0, true, false, x - 12, cy).Z();
            rings += svg::Path(ring.str(), {{"fill", ids.Url("ring")},
                                            {"fill-rule", "evenodd"},
                                            {"stroke", "#2f3640"},
                                            {"stroke-width", "2"}});
            shadow += svg::Path(ring.str(), {{"fill", "#000000"}, {"fill-rule", "evenodd"}});
        } else {
            bars += svg::RoundRect(x - 24, cy - 5, 48, 10, 5, {{"fill", ids.Url("bar")},
                                                             {"stroke", "#2f3640"},
                                                             {"stroke-width", "2"}});
            shadow += svg::RoundRect(x - 24, cy - 5, 48, 10, 5, {{"fill", "#000000"}});
        }
    }
    doc.Add(svg::Group(shadow, {{"transform", Translate(3, 5)}, {"opacity", "0.3"}}));
    // Bars lie under the rings they pass through, showing only in the rings' openings.
    doc.Add(bars);
    doc.Add(rings);
    for (int i = 0; i * pitch < kW + pitch; i += 2)
        doc.Add(svg::Path(PathData().M(i * pitch + 6 - 14, cy - 10).Q(i * pitch + 6, cy - 15, i * pitch + 6 + 14, cy - 10).str(),
                          {{"fill", "none"}, {"stroke", "#ffffff"}, {"stroke-width", "2"}, {"opacity", "0.8"},
                           {"stroke-linecap", "round"}}));
    return doc.str();
}

}  // namespace ks::art
