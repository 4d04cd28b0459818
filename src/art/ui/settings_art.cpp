/*
 * Draws the settings pictures, each function filling its own svg::Document from back to front and
 * returning its text. The ribbon, divider and inset derive their measures from the requested width
 * and height, so they can be made at many proportions. The icons use fixed coordinates on a 100 x
 * 100 disc, with one branch per name adding its strokes on top.
 */
#include "art/ui/settings_art.h"

#include <algorithm>

#include "art/svg.h"

namespace ks::art {

using svg::Num;

std::string HeadingRibbonSvg(double w, double h) {
    svg::Document d(w, h);
    d.Defs(svg::LinearGradient("rib", 0, 0, 0, 1,
                               {{0, "#c5553f"}, {0.55, "#9b3326"}, {1, "#6e1f16"}}));
    // The band takes the height above this depth and the tails hang down to h. At h = 100 the band
    // spans 0 to 78 and the tails 22 to 100.
    const double t = h * 0.22;  // tail depth
    // Taken from the height, so the cut in the tail ends keeps its depth when the ribbon gets
    // longer.
    const double notch = h * 0.28;
    // Tails behind the band.
    const std::string tails =
        "M0 " + Num(t) + " L" + Num(w * 0.12) + " " + Num(t) + " L" + Num(w * 0.12) + " " + Num(h) +
        " L0 " + Num(h) + " L" + Num(notch) + " " + Num((t + h) / 2) + " Z M" + Num(w) + " " +
        Num(t) + " L" + Num(w * 0.88) + " " + Num(t) + " L" + Num(w * 0.88) + " " + Num(h) + " L" +
        Num(w) + " " + Num(h) + " L" + Num(w - notch) + " " + Num((t + h) / 2) + " Z";
    // The tails reach in to 12% of the width while the band starts at 7%, so the band must be
    // drawn afterwards to hide their inner ends.
    d.Add(svg::Path(tails, {{"fill", "#7a271b"}}));
    d.Add(svg::RoundRect(
        w * 0.07, 0, w * 0.86, h - t, h * 0.12,
        {{"fill", "url(#rib)"}, {"stroke", "#4a140d"}, {"stroke-width", Num(h * 0.04)}}));
    d.Add(svg::RoundRect(w * 0.09, h * 0.08, w * 0.82, (h - t) * 0.3, h * 0.08,
                         {{"fill", "#ffd9c8"}, {"opacity", "0.25"}}));
    // A dashed line near the band's lower edge looks like stitching; its dashes scale with the
    // height.
    d.Add(svg::Line(w * 0.1, (h - t) * 0.86, w * 0.9, (h - t) * 0.86,
                    {{"stroke", "#f3c67a"},
                     {"stroke-width", Num(h * 0.025)},
                     {"stroke-dasharray", Num(h * 0.08) + " " + Num(h * 0.05)}}));
    return d.str();
}

// A name that matches no branch leaves the bare disc; nothing reports it.
std::string SettingsIconSvg(const std::string& icon) {
    svg::Document d(100, 100);
    d.Defs(svg::RadialGradient("disc", 0.45, 0.35, 0.7, {{0, "#fff3cf"}, {1, "#d8b36a"}}));
    d.Add(svg::Circle(50, 52, 44, {{"fill", "#6b4420"}}));
    d.Add(svg::Circle(50, 49, 42,
                      {{"fill", "url(#disc)"}, {"stroke", "#7a4f26"}, {"stroke-width", "4"}}));
    const std::string ink = "#3d2610";
    // Attrs is an initializer_list, a view of an array that lives as long as this variable. It can
    // be reused in all branches below, but a copy must not outlive the function.
    const svg::Attrs stroke = {{"fill", "none"},
                               {"stroke", ink},
                               {"stroke-width", "7"},
                               {"stroke-linecap", "round"},
                               {"stroke-linejoin", "round"}};
    if (icon == "music") {
        d.Add(svg::Path("M42 66 V30 L70 24 V58", stroke));
        d.Add(svg::Ellipse(35, 67, 9, 7, {{"fill", ink}}));
        d.Add(svg::Ellipse(63, 59, 9, 7, {{"fill", ink}}));
    } else if (icon == "sound") {
        d.Add(svg::Path("M26 42 H38 L54 28 V72 L38 58 H26 Z", {{"fill", ink}}));
        // The last flag of the arc makes it run clockwise, so going from top to bottom it bulges
        // right, away from the speaker. The second wave repeats this with a larger radius.
        d.Add(svg::Path("M62 38 A16 16 0 0 1 62 62", stroke));
        d.Add(svg::Path("M69 30 A26 26 0 0 1 69 70", stroke));
    } else if (icon == "ambience") {
        d.Add(svg::Path("M28 40 Q36 32 44 40 Q52 32 60 40", stroke));
        // The path is not closed: the fill still joins its ends along y 72, but the outline leaves
        // the base open.
        d.Add(svg::Path("M24 72 Q30 58 34 72 Q40 56 46 72 Q52 58 58 72 Q64 56 70 72 Q74 62 78 72",
                        {{"fill", "#4f7f36"}, {"stroke", "#2f4f1e"}, {"stroke-width", "3"}}));
    } else if (icon == "tips") {
        d.Add(svg::Path("M50 22 A18 18 0 0 1 62 54 V62 H38 V54 A18 18 0 0 1 50 22 Z",
                        {{"fill", "#ffe48a"}, {"stroke", ink}, {"stroke-width", "5"}}));
        d.Add(svg::Path("M40 70 H60 M43 78 H57", stroke));
    } else if (icon == "fullscreen") {
        d.Add(svg::Path("M28 42 V28 H42 M58 28 H72 V42 M72 58 V72 H58 M42 72 H28 V58", stroke));
    } else if (icon == "cursor") {
        d.Add(svg::Path("M36 24 L36 70 L48 60 L56 76 L63 73 L55 57 L70 57 Z",
                        {{"fill", "#f7e7b8"},
                         {"stroke", ink},
                         {"stroke-width", "5"},
                         {"stroke-linejoin", "round"}}));
    }
    return d.str();
}

std::string DividerSvg(double w, double h) {
    svg::Document d(w, h);
    const double m = h / 2;
    // Each rule stops h short of the middle to leave room for the diamond. With w = 300 and h = 20
    // the rules run 20 to 130 and 170 to 280, and the diamond spans 141.6 to 158.4. The width must
    // exceed 4h, or the rules would run backwards.
    d.Add(svg::Line(h, m, w / 2 - h, m, {{"stroke", "#9a7040"}, {"stroke-width", Num(h * 0.18)}}));
    d.Add(svg::Line(w / 2 + h, m, w - h, m,
                    {{"stroke", "#9a7040"}, {"stroke-width", Num(h * 0.18)}}));
    const double r = h * 0.42;
    d.Add(svg::Polygon(
        Num(w / 2) + "," + Num(m - r) + " " + Num(w / 2 + r) + "," + Num(m) + " " + Num(w / 2) +
            "," + Num(m + r) + " " + Num(w / 2 - r) + "," + Num(m),
        {{"fill", "#b8864b"}, {"stroke", "#6b4420"}, {"stroke-width", Num(h * 0.08)}}));
    d.Add(svg::Circle(h * 0.6, m, h * 0.2, {{"fill", "#9a7040"}}));
    d.Add(svg::Circle(w - h * 0.6, m, h * 0.2, {{"fill", "#9a7040"}}));
    return d.str();
}

std::string InsetSvg(double w, double h) {
    svg::Document d(w, h);
    const double r = std::min(w, h) * 0.08;
    d.Add(svg::RoundRect(0, 0, w, h, r, {{"fill", "#d9c08a"}, {"opacity", "0.45"}}));
    // The inset on all four sides comes from the height, so the gap is even. The line's half width
    // is at most 0.006h, well within the 0.02h inset, so it is not cut at the edge.
    d.Add(svg::RoundRect(h * 0.02, h * 0.02, w - h * 0.04, h - h * 0.04, r * 0.9,
                         {{"fill", "none"},
                          {"stroke", "#9a7040"},
                          {"stroke-opacity", "0.6"},
                          {"stroke-width", Num(std::min(w, h) * 0.012)}}));
    return d.str();
}

}  // namespace ks::art
