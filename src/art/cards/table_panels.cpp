/*
 * Paints the stock's tray and the combo panel as stacks of rounded rectangles, each layer covering
 * part of the one before, so the order of the Add calls is the picture's depth. Both functions
 * take their inks from the set's style and measure from the panel's width and height, so the
 * insets hold if those constants change. A gradient is named and referred to through the same Ids
 * object, and the two keys must match or the shape loses its fill.
 */
#include "art/cards/table_panels.h"

#include <string>

#include "art/cards/card_size.h"
#include "art/cards/card_style.h"
#include "art/cards/drawing.h"
#include "art/cards/shapes.h"

namespace ks::art {

std::string DeckSvg(int set) {
    const CardStyle& style = StyleForSet(set);
    const Ids ids(std::string(style.name) + "-deck");
    const double w = kDeckWidth, h = kDeckHeight;
    svg::Document doc(w, h);
    doc.Defs(UserLinearGradient(ids("leather"), 0, 0, 0, h, {{0, 0x7a4e2e}, {1, 0x4a2c17}}));
    doc.Defs(
        UserRadialGradient(ids("well"), w / 2, h * 0.4, w * 0.6, {{0, 0x2e5a44}, {1, 0x173527}}));
    // The shadow has the tray's size but starts 4 units lower, at y 8 instead of 4, so just a
    // strip along the bottom stays visible. The tray ends at h - 6 to leave room for it.
    doc.Add(svg::RoundRect(4, 8, w - 8, h - 10, 34, {{"fill", "#000000"}, {"opacity", "0.3"}}));
    doc.Add(svg::RoundRect(
        4, 4, w - 8, h - 10, 34,
        {{"fill", ids.Url("leather")}, {"stroke", "#2e1a0c"}, {"stroke-width", "3"}}));
    doc.Add(svg::RoundRect(16, 16, w - 32, h - 34, 26,
                           {{"fill", "none"},
                            {"stroke", "#e8c890"},
                            {"stroke-width", "2"},
                            {"stroke-dasharray", "8 6"},
                            {"opacity", "0.7"}}));
    doc.Add(svg::RoundRect(30, 30, w - 60, h - 62, 20,
                           {{"fill", ids.Url("well")},
                            {"stroke", svg::Hex(style.ink.goldDark)},
                            {"stroke-width", "3"}}));
    doc.Add(svg::RoundRect(
        36, 36, w - 72, h - 74, 16,
        {{"fill", "none"}, {"stroke", "#000000"}, {"stroke-width", "4"}, {"opacity", "0.25"}}));
    // Each rivet sits on the rounded corner of the stitching: at the top left that corner turns
    // about (42, 42) with radius 26, and (22, 22) is about 28 from there. Drawn last, the rivets
    // cover the dashes.
    for (double x : {22.0, w - 22})
        for (double y : {22.0, h - 28})
            doc.Add(svg::Circle(x, y, 5,
                                {{"fill", svg::Hex(style.ink.gold)},
                                 {"stroke", svg::Hex(style.ink.goldDark)},
                                 {"stroke-width", "1.5"}}));
    return doc.str();
}

std::string ComboPanelSvg(int set) {
    const CardStyle& style = StyleForSet(set);
    const Ids ids(std::string(style.name) + "-combo");
    const double w = kComboPanelWidth, h = kComboPanelHeight;
    svg::Document doc(w, h);
    doc.Defs(UserLinearGradient(ids("plate"), 0, 0, 0, h,
                                {{0, 0xb8324a}, {0.5, 0x8a1c32}, {1, 0x5c0f22}}));
    // This gradient spans the panel's whole height and is shared by the rim and the stars, so the
    // stars, near the middle, take roughly the style's plain gold.
    doc.Defs(UserLinearGradient(
        ids("gold"), 0, 0, 0, h,
        {{0, Lighter(style.ink.gold, 0.5)}, {0.5, style.ink.gold}, {1, style.ink.goldDark}}));
    // The radius is 1 more than half the shape's height, (h - 14) / 2, so the ends are round over
    // their full height. The rim and the plate inside it follow the same rule.
    doc.Add(svg::RoundRect(6, 10, w - 12, h - 14, h / 2 - 6,
                           {{"fill", "#000000"}, {"opacity", "0.3"}}));
    doc.Add(svg::RoundRect(
        6, 6, w - 12, h - 14, h / 2 - 6,
        {{"fill", ids.Url("gold")}, {"stroke", "#6e4708"}, {"stroke-width", "2.4"}}));
    doc.Add(
        svg::RoundRect(14, 14, w - 28, h - 30, h / 2 - 14,
                       {{"fill", ids.Url("plate")}, {"stroke", "#4a0a18"}, {"stroke-width", "2"}}));
    doc.Add(svg::RoundRect(84, 30, w - 168, h - 62, 16,
                           {{"fill", "#2a0710"},
                            {"opacity", "0.7"},
                            {"stroke", svg::Hex(style.ink.gold)},
                            {"stroke-width", "1.5"}}));
    doc.Add(svg::Path(PathData().M(40, 28).Q(w / 2, 12, w - 40, 28).str(),
                      {{"fill", "none"},
                       {"stroke", "#ffffff"},
                       {"stroke-width", "3"},
                       {"opacity", "0.3"},
                       {"stroke-linecap", "round"}}));
    // A star of radius 22 at x = 48 ends before x = 70, clear of the dark window that starts at
    // 84. Widening the window or the stars has to keep that gap.
    for (double x : {48.0, w - 48}) {
        doc.Add(svg::Path(StarPath(x, h / 2 - 4, 5, 22, 9), {{"fill", ids.Url("gold")},
                                                             {"stroke", "#6e4708"},
                                                             {"stroke-width", "1.8"},
                                                             {"stroke-linejoin", "round"}}));
        doc.Add(svg::Circle(x, h / 2 - 4, 4, {{"fill", "#fff3c0"}}));
    }
    return doc.str();
}

}  // namespace ks::art
