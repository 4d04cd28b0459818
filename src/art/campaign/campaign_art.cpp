/*
 * Draws the campaign's small pictures and plates as SVG text. Each function starts a document of
 * its own, adds shapes and returns the finished string, with no state kept between calls. Later
 * shapes cover earlier ones, so the order of the Add calls is the stacking from back to front.
 * Gradients are put in with Defs and used through url(#id), so both places must name the same id.
 * Icons are laid out on a 100 by 100 field, while frames and plates work out their shapes from the
 * given size.
 */
#include "art/campaign/campaign_art.h"

#include <algorithm>

#include "art/svg.h"

namespace ks::art {

using svg::Num;

// A five-cornered outline filled from light to dark, with translucent facets laid over it so the
// gradient shows through.
std::string EmeraldSvg() {
    svg::Document d(100, 100);
    d.Defs(svg::LinearGradient("em", 0, 0, 0.4, 1,
                               {{0, "#b8ffd2"}, {0.35, "#2fd07a"}, {1, "#0b6a3a"}}));
    d.Add(svg::Polygon("50,4 88,30 76,86 24,86 12,30",
                       {{"fill", "url(#em)"}, {"stroke", "#063d22"}, {"stroke-width", "4"}}));
    // The facets share corners with the outline and with each other, such as 36,32 and 42,70; a
    // corner that moves must move in each polygon using it. Only the left side has a dark facet,
    // and the right shows the bare gradient.
    d.Add(svg::Polygon("50,4 64,32 36,32", {{"fill", "#e6fff0"}, {"fill-opacity", "0.7"}}));
    d.Add(svg::Polygon("36,32 64,32 58,70 42,70", {{"fill", "#5ef0a0"}, {"fill-opacity", "0.6"}}));
    d.Add(svg::Polygon("12,30 36,32 42,70 24,86", {{"fill", "#0e8a4c"}, {"fill-opacity", "0.5"}}));
    d.Add(svg::Circle(38, 20, 5, {{"fill", "#ffffff"}, {"fill-opacity", "0.9"}}));
    return d.str();
}

std::string CastlePlateSvg() {
    const double w = 180, h = 210;
    svg::Document d(w, h);
    d.Defs(svg::LinearGradient("wood", 0, 0, 0, 1,
                               {{0, "#c99a5b"}, {0.5, "#8d5e2e"}, {1, "#5d3a18"}}));
    d.Defs(svg::RadialGradient("well", 0.5, 0.4, 0.7,
                               {{0, "#fff6de"}, {0.8, "#ead3a0"}, {1, "#c9a66a"}}));
    // A stroke lies half outside its shape: 6 wide at an inset of 4, it ends 1 unit from the
    // picture's edge. An inset below 3 would cut it off.
    d.Add(svg::RoundRect(4, 4, w - 8, h - 8, 22,
                         {{"fill", "url(#wood)"}, {"stroke", "#3a2410"}, {"stroke-width", "6"}}));
    d.Add(svg::RoundRect(16, 16, w - 32, 134, 14,
                         {{"fill", "url(#well)"}, {"stroke", "#6b4420"}, {"stroke-width", "3"}}));
    // The light well ends at 16 + 134 = 150 and this dark strip starts at 158, which leaves 8
    // units of wood between them.
    d.Add(svg::RoundRect(16, 158, w - 32, 40, 12, {{"fill", "#2a1a0c"}, {"fill-opacity", "0.75"}}));
    d.Add(svg::Line(20, 10, w - 20, 10,
                    {{"stroke", "#f2d58a"}, {"stroke-width", "3"}, {"stroke-opacity", "0.6"}}));
    return d.str();
}

std::string SparkleSvg() {
    svg::Document d(100, 100);
    d.Defs(svg::RadialGradient("glow", 0.5, 0.5, 0.5,
                               {{0, "#ffffff"}, {0.3, "#fff8d0"}, {1, "#fff8d0"}}));
    // The gradient's stops carry colour only; the see-through look comes from the circle's own
    // opacity, the same all over.
    d.Add(svg::Circle(50, 50, 26, {{"fill", "url(#glow)"}, {"fill-opacity", "0.35"}}));
    // Four tips, each 2 units from an edge, joined by curves whose control points lie 6 units from
    // the centre both ways. Moving those points outwards makes the arms thicker.
    d.Add(svg::Path("M50 2 Q56 44 98 50 Q56 56 50 98 Q44 56 2 50 Q44 44 50 2 Z",
                    {{"fill", "#ffffff"}}));
    return d.str();
}

std::string DustSvg() {
    svg::Document d(100, 100);
    d.Defs(svg::RadialGradient("puff", 0.5, 0.5, 0.5,
                               {{0, "#ffffff"}, {0.6, "#ffffff"}, {1, "#ffffff"}}));
    d.Add(svg::Circle(50, 50, 46, {{"fill", "url(#puff)"}, {"fill-opacity", "0.55"}}));
    // Lies wholly inside the larger circle, so the puff is denser there: 1 - 0.45 * 0.55 gives an
    // opacity of about 0.75 against 0.55 around it.
    d.Add(svg::Circle(42, 42, 26, {{"fill", "#ffffff"}, {"fill-opacity", "0.45"}}));
    return d.str();
}

std::string ModePictureSvg(int mode) {
    svg::Document d(100, 100);
    const char* ring[] = {"#3f8a3a", "#2d6fb0", "#b07a2d", "#a8362a"};
    // The number indexes the ring colours, so it is brought into range first: -1 draws picture 0
    // and 7 draws picture 3. A further mode needs a colour, a case and a higher limit here.
    const int m = std::clamp(mode, 0, 3);
    d.Add(
        svg::Circle(50, 50, 46, {{"fill", "#fdf3da"}, {"stroke", ring[m]}, {"stroke-width", "7"}}));
    switch (m) {
        case 0:  // a playing card with a heart
            d.Add(svg::RoundRect(
                31, 22, 38, 56, 6,
                {{"fill", "#ffffff"}, {"stroke", "#3d2610"}, {"stroke-width", "3"}}));
            d.Add(
                svg::Path("M50 62 C38 52 36 44 42 40 C46 37 50 40 50 44 C50 40 54 37 58 40 "
                          "C64 44 62 52 50 62 Z",
                          {{"fill", "#c0392b"}}));
            break;
        case 1:  // an hourglass
            d.Add(svg::Rect(30, 20, 40, 6, {{"fill", "#5d3a18"}}));
            d.Add(svg::Rect(30, 74, 40, 6, {{"fill", "#5d3a18"}}));
            d.Add(svg::Path("M34 26 L66 26 L52 50 L66 74 L34 74 L48 50 Z",
                            {{"fill", "#dff0ff"}, {"stroke", "#2d6fb0"}, {"stroke-width", "3"}}));
            // The sand is added after the glass, whose fill would otherwise hide it. The heap's
            // tip at 58 and the upper sand's at 44 leave the narrow waist at 50 free.
            d.Add(svg::Path("M40 70 L60 70 L50 58 Z", {{"fill", "#e0b050"}}));
            d.Add(svg::Path("M42 32 L58 32 L50 44 Z", {{"fill", "#e0b050"}}));
            break;
        case 2:  // a steaming cup
            d.Add(svg::Path("M28 44 L66 44 L62 72 Q60 78 54 78 L40 78 Q34 78 32 72 Z",
                            {{"fill", "#e8a860"}, {"stroke", "#5d3a18"}, {"stroke-width", "3"}}));
            d.Add(svg::Path("M66 50 Q78 52 74 62 Q70 68 62 66",
                            {{"fill", "none"}, {"stroke", "#5d3a18"}, {"stroke-width", "4"}}));
            // Three equal wisps, each starting and ending at x and bending 5 units left between:
            // for 38 the path is M38 38 Q33 30 38 24.
            for (double x : {38.0, 48.0, 58.0})
                d.Add(svg::Path("M" + Num(x) + " 38 Q" + Num(x - 5) + " 30 " + Num(x) + " 24",
                                {{"fill", "none"},
                                 {"stroke", "#b07a2d"},
                                 {"stroke-width", "3"},
                                 {"stroke-linecap", "round"}}));
            break;
        // After the clamp only mode 3 arrives here.
        default:  // a shield with a lightning bolt
            d.Add(svg::Path("M50 18 L76 28 Q76 62 50 82 Q24 62 24 28 Z",
                            {{"fill", "#7a2a20"}, {"stroke", "#3a120c"}, {"stroke-width", "3"}}));
            d.Add(
                svg::Polygon("54,26 38,54 50,54 44,76 64,44 52,44",
                             {{"fill", "#ffd24a"}, {"stroke", "#6b4420"}, {"stroke-width", "2"}}));
            break;
    }
    return d.str();
}

std::string LockSvg() {
    svg::Document d(100, 100);
    // Drawn before the body, which covers the open ends of the shackle: they reach down to 46 and
    // the body begins at 44.
    d.Add(svg::Path("M32 46 L32 32 Q32 14 50 14 Q68 14 68 32 L68 46",
                    {{"fill", "none"}, {"stroke", "#4a4a52"}, {"stroke-width", "9"}}));
    d.Add(svg::RoundRect(22, 44, 56, 44, 8,
                         {{"fill", "#d8a83a"}, {"stroke", "#5d3a18"}, {"stroke-width", "4"}}));
    d.Add(svg::Circle(50, 62, 6, {{"fill", "#3a2410"}}));
    // Starts at 64, inside the circle that reaches down to 68, so the two join into one keyhole.
    d.Add(svg::Rect(47, 64, 6, 12, {{"fill", "#3a2410"}}));
    return d.str();
}

std::string PickedSvg() {
    svg::Document d(100, 100);
    d.Add(svg::Circle(50, 50, 44,
                      {{"fill", "#3f8a3a"}, {"stroke", "#f2d58a"}, {"stroke-width", "8"}}));
    d.Add(svg::Path("M28 52 L44 68 L74 34", {{"fill", "none"},
                                             {"stroke", "#ffffff"},
                                             {"stroke-width", "11"},
                                             {"stroke-linecap", "round"},
                                             {"stroke-linejoin", "round"}}));
    return d.str();
}

// Neither rectangle has a fill, so whatever lies under the frame stays visible.
std::string PictureFrameSvg(double w, double h) {
    svg::Document d(w, h);
    // Taken from the shorter side, so the frame is equally thick all round: 200 by 100 gives 6.
    const double b = std::min(w, h) * 0.06;
    // Inset by half the stroke's width, so its outer edge falls exactly on the picture's border.
    d.Add(svg::Rect(b / 2, b / 2, w - b, h - b,
                    {{"fill", "none"}, {"stroke", "#8d5e2e"}, {"stroke-width", Num(b)}}));
    // This line covers 0.975 to 1.225 times b from the border. It slightly overlaps the wood,
    // which ends at b, so no gap shows between them.
    d.Add(svg::Rect(b * 1.1, b * 1.1, w - 2.2 * b, h - 2.2 * b,
                    {{"fill", "none"}, {"stroke", "#f2d58a"}, {"stroke-width", Num(b * 0.25)}}));
    return d.str();
}

std::string NamePlateSvg(double w, double h, bool current) {
    svg::Document d(w, h);
    // Depends on the height alone, so plates of equal height have the same corners however long
    // the name is.
    const double r = h * 0.3;
    // The current plate differs only in colours and stroke width; the rectangle stays the same, so
    // switching does not move it.
    d.Add(svg::RoundRect(2, 2, w - 4, h - 4, r,
                         {{"fill", current ? "#f7e2a8" : "#efe0bd"},
                          {"stroke", current ? "#b0781e" : "#8d6a3e"},
                          {"stroke-width", current ? "5" : "3"}}));
    return d.str();
}

std::string PlateBackSvg(double w, double h) {
    svg::Document d(w, h);
    // Uses the shorter side, so a 300 by 80 plate gets corners of 20 and a tall one is rounded in
    // the same proportion.
    const double r = std::min(w, h) * 0.25;
    d.Add(svg::RoundRect(3, 3, w - 6, h - 6, r,
                         {{"fill", "#1e140a"},
                          {"fill-opacity", "0.62"},
                          {"stroke", "#e8c27a"},
                          {"stroke-opacity", "0.7"},
                          {"stroke-width", "4"}}));
    return d.str();
}

std::string TextFieldSvg(double w, double h, bool focused) {
    svg::Document d(w, h);
    // Focus changes only the stroke's colour and width, so the field keeps its place and its
    // corners of 18 percent of the height.
    d.Add(svg::RoundRect(2, 2, w - 4, h - 4, h * 0.18,
                         {{"fill", "#fffdf6"},
                          {"stroke", focused ? "#3f8a3a" : "#8d6a3e"},
                          {"stroke-width", focused ? "6" : "4"}}));
    return d.str();
}

}  // namespace ks::art
