/*
 * Draws the shop's item panels and item icons as SVG text. The panel keeps its margins and line
 * widths in fixed units and stretches the rest to the requested size, with the look changing
 * colours and adding a seal. The icons are composed on a 100 x 100 medallion, where the helpers
 * Card and Star supply motifs that several of them share. Shapes are added from back to front, so
 * the order of the Add calls decides what covers what.
 */
#include "art/ui/shop_art.h"

#include <cmath>

#include "art/svg.h"

namespace ks::art {

std::string ShopPanelSvg(double w, double h, ShopPanelLook look) {
    svg::Document d(w, h);
    // Each look changes one end of the gradient: BOUGHT greys the top and PRESSED darkens the
    // bottom. FOR_SALE takes the other value in both lines.
    const char* top = look == ShopPanelLook::BOUGHT ? "#cfc6b0" : "#fff3d6";
    const char* bottom = look == ShopPanelLook::PRESSED ? "#d9a85a" : "#e8cf9c";
    d.Defs(svg::LinearGradient("sp", 0, 0, 0, 1, {{0, top}, {1, bottom}}));
    const double r = w * 0.08;
    // The shadow lies 4 units below the panel drawn next, ending at h - 2 against h - 6, and so
    // still inside the document.
    d.Add(svg::RoundRect(4, 8, w - 8, h - 10, r, {{"fill", "#000000"}, {"opacity", "0.3"}}));
    // The border of 6 reaches 3 units outside the rectangle, so the margin of 4 keeps it from
    // being cut.
    d.Add(svg::RoundRect(4, 4, w - 8, h - 10, r,
                         {{"fill", "url(#sp)"}, {"stroke", "#7a4f22"}, {"stroke-width", "6"}}));
    // This line keeps 10 units from the panel's rectangle on all sides. The width must exceed 28
    // and the height 30, or the sizes would turn negative.
    d.Add(svg::RoundRect(
        14, 14, w - 28, h - 30, r * 0.7,
        {{"fill", "none"}, {"stroke", "#b88a4a"}, {"stroke-width", "2"}, {"opacity", "0.7"}}));
    if (look == ShopPanelLook::BOUGHT) {
        // A green seal in the top corner.
        d.Add(svg::Circle(w - 40, 40, 24,
                          {{"fill", "#3f8a3a"}, {"stroke", "#20501c"}, {"stroke-width", "4"}}));
        // The tick is measured from the right edge like the seal, so both move together. At w =
        // 240 it runs 188,40 to 197,50 to 213,30 on a seal centred at 200,40.
        d.Add(svg::Path("M" + svg::Num(w - 52) + " 40 L" + svg::Num(w - 43) + " 50 L" +
                            svg::Num(w - 27) + " 30",
                        {{"fill", "none"},
                         {"stroke", "#ffffff"},
                         {"stroke-width", "6"},
                         {"stroke-linecap", "round"},
                         {"stroke-linejoin", "round"}}));
    }
    return d.str();
}

namespace {

// At namespace scope the array behind this list lasts for the whole run, so the icon function can
// pass it repeatedly.
const svg::Attrs kInk = {{"fill", "none"},
                         {"stroke", "#3d2610"},
                         {"stroke-width", "8"},
                         {"stroke-linecap", "round"},
                         {"stroke-linejoin", "round"}};

// The card is drawn around the origin because SVG applies the rightmost transform first: it turns
// about its own centre and is then moved to x, y. Positive angles turn clockwise. The default fill
// is a card face; callers pass green for a back.
std::string Card(double x, double y, double rot, const char* fill = "#fffaf0") {
    return svg::Group(
        svg::RoundRect(-22, -30, 44, 60, 6,
                       {{"fill", fill}, {"stroke", "#3d2610"}, {"stroke-width", "4"}}),
        {{"transform",
          "translate(" + svg::Num(x) + " " + svg::Num(y) + ") rotate(" + svg::Num(rot) + ")"}});
}

std::string Star(double cx, double cy, double r, const char* fill) {
    std::string pts;
    for (int i = 0; i < 10; ++i) {
        // Ten corners at 36 degree steps, starting straight up because y grows downwards. Even
        // corners lie on the full radius and odd ones at 0.45 of it, so a radius of 18 gives inner
        // corners at 8.1.
        const double a = -3.14159265 / 2 + i * 3.14159265 / 5;
        const double rr = i % 2 == 0 ? r : r * 0.45;
        // The space left after the last pair is allowed in a points list.
        pts += svg::Num(cx + rr * std::cos(a)) + "," + svg::Num(cy + rr * std::sin(a)) + " ";
    }
    return svg::Polygon(pts, {{"fill", fill}, {"stroke", "#3d2610"}, {"stroke-width", "3"}});
}

}  // namespace

// Compares the name with each known icon in turn; the medallion is drawn before the comparison, so
// an unmatched name still gives a valid picture.
std::string ShopIconSvg(const std::string& icon) {
    svg::Document d(100, 100);
    d.Defs(svg::RadialGradient("md", 0.4, 0.35, 0.7, {{0, "#fff6da"}, {1, "#d8b56e"}}));
    d.Add(svg::Circle(50, 50, 46,
                      {{"fill", "url(#md)"}, {"stroke", "#7a4f22"}, {"stroke-width", "4"}}));
    if (icon == "counter") {
        d.Add(Card(42, 52, -8, "#2f6b55"));
        d.Add(Card(52, 50, 4, "#2f6b55"));
        d.Add(svg::Circle(68, 32, 16,
                          {{"fill", "#b0282a"}, {"stroke", "#ffffff"}, {"stroke-width", "3"}}));
        // The baseline sits 7 units below the badge's centre at y 32, which puts the digit of size
        // 20 in its middle.
        d.Add(svg::Text(68, 39, "9", 20,
                        {{"fill", "#ffffff"}, {"font-weight", "bold"}, {"text-anchor", "middle"}}));
    } else if (icon == "coins") {
        // The coins are drawn at y 70, 56 and 42, from the bottom up, so each one overlaps the one
        // below it.
        for (int i = 0; i < 3; ++i)
            d.Add(
                svg::Ellipse(50, 70 - 14 * i, 26, 10,
                             {{"fill", "#f2c23a"}, {"stroke", "#7a5410"}, {"stroke-width", "4"}}));
        d.Add(svg::Circle(50, 36, 16,
                          {{"fill", "#ffd95e"}, {"stroke", "#7a5410"}, {"stroke-width", "4"}}));
    } else if (icon == "cards") {
        d.Add(Card(38, 54, -14, "#2f6b55"));
        d.Add(Card(50, 50, 0, "#2f6b55"));
        // Drawn last of the three and with the face fill. The plus sign below is centred on the
        // same point, 62,54.
        d.Add(Card(62, 54, 14));
        d.Add(
            svg::Path("M62 44 V64 M52 54 H72",
                      {{"stroke", "#2f7a2a"}, {"stroke-width", "6"}, {"stroke-linecap", "round"}}));
    } else if (icon == "lightning") {
        d.Add(svg::Polygon("56,14 28,54 46,54 38,86 72,42 54,42 64,14",
                           {{"fill", "#fff1a8"},
                            {"stroke", "#3d2610"},
                            {"stroke-width", "5"},
                            {"stroke-linejoin", "round"}}));
    } else if (icon == "wand") {
        d.Add(svg::Path("M26 76 L58 44", kInk));
        // The star's lower left point falls near 55.4,48.6, which covers the end of the stick at
        // 58,44.
        d.Add(Star(66, 34, 18, "#fff1a8"));
    } else if (icon == "eye") {
        // A quadratic curve reaches only halfway to its control point, so the eye spans y 34 to 66
        // and the iris of radius 13 fits inside.
        d.Add(svg::Path("M16 50 Q50 18 84 50 Q50 82 16 50 Z",
                        {{"fill", "#ffffff"}, {"stroke", "#3d2610"}, {"stroke-width", "5"}}));
        d.Add(svg::Circle(50, 50, 13, {{"fill", "#2f6b8a"}}));
        d.Add(svg::Circle(46, 46, 4, {{"fill", "#ffffff"}}));
    } else if (icon == "shuffle") {
        d.Add(svg::Path("M22 36 H36 C52 36 48 64 64 64 H70", kInk));
        d.Add(svg::Path("M22 64 H36 C52 64 48 36 64 36 H70", kInk));
        d.Add(svg::Polygon("82,36 68,26 68,46", {{"fill", "#3d2610"}}));
        d.Add(svg::Polygon("82,64 68,54 68,74", {{"fill", "#3d2610"}}));
    } else if (icon == "undo") {
        d.Add(svg::Path("M36 40 H58 A14 14 0 0 1 58 68 H42", kInk));
        d.Add(svg::Polygon("22,40 40,25 40,55", {{"fill", "#3d2610"}}));
    } else if (icon == "wild") {
        d.Add(Card(50, 50, 8));
        d.Add(Star(50, 50, 18, "#f2c23a"));
    } else if (icon == "luck") {
        // Four leaves on the diagonals, the first at about 59.9,55.9. Their centres are 14 from
        // the middle, and radius 13 plus half the outline makes 14.5, so no hole is left there.
        for (int i = 0; i < 4; ++i) {
            const double a = i * 3.14159265 / 2 + 3.14159265 / 4;
            d.Add(svg::Circle(50 + 14 * std::cos(a), 46 + 14 * std::sin(a), 13,
                              {{"fill", "#4d9a3e"}, {"stroke", "#24501c"}, {"stroke-width", "3"}}));
        }
        d.Add(svg::Path("M50 50 Q54 70 62 80",
                        {{"fill", "none"}, {"stroke", "#24501c"}, {"stroke-width", "5"}}));
    } else if (icon == "joker") {
        d.Add(Card(50, 50, -6));
        d.Add(svg::Text(50, 62, "J", 34,
                        {{"fill", "#8a2a8a"}, {"font-weight", "bold"}, {"text-anchor", "middle"}}));
        d.Add(Star(64, 30, 9, "#f2c23a"));
    } else if (icon == "butterfly") {
        d.Add(svg::Ellipse(36, 40, 16, 13,
                           {{"fill", "#5aa8e0"}, {"stroke", "#1f4a70"}, {"stroke-width", "3"}}));
        d.Add(svg::Ellipse(64, 40, 16, 13,
                           {{"fill", "#5aa8e0"}, {"stroke", "#1f4a70"}, {"stroke-width", "3"}}));
        d.Add(svg::Ellipse(40, 62, 11, 10,
                           {{"fill", "#8fd0f0"}, {"stroke", "#1f4a70"}, {"stroke-width", "3"}}));
        d.Add(svg::Ellipse(60, 62, 11, 10,
                           {{"fill", "#8fd0f0"}, {"stroke", "#1f4a70"}, {"stroke-width", "3"}}));
        // The body comes last to cover the middle, where the upper wings overlap between x 48 and
        // 52.
        d.Add(svg::Ellipse(50, 52, 4, 20, {{"fill", "#3d2610"}}));
    } else if (icon == "banner") {
        d.Add(svg::Path("M34 20 V84", kInk));
        d.Add(svg::Path("M36 24 H72 L62 38 L72 52 H36 Z",
                        {{"fill", "#b0282a"}, {"stroke", "#3d2610"}, {"stroke-width", "4"}}));
        d.Add(Star(52, 38, 8, "#f2c23a"));
    }
    return d.str();
}

}  // namespace ks::art
