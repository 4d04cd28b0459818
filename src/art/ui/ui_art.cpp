/*
 * Draws the general interface pictures: panels, buttons with their state overlays, icon buttons,
 * slider and tick parts, the title backdrop and the cursor. Each function fills its own
 * svg::Document from back to front and returns the text, and nothing is kept between calls.
 * Sizeable parts derive margins, radii and line widths from w and h, while the others use fixed
 * coordinates in a document of set size. The button, hover and pressed pictures depend on one
 * another through matching proportions, so their measures must be changed together.
 */
#include "art/ui/ui_art.h"

#include <cmath>

#include "art/svg.h"

namespace ks::art {

using svg::Num;

std::string PanelSvg(double w, double h) {
    svg::Document d(w, h);
    // Both measures come from the shorter side, so a long panel does not get a heavy frame. At
    // 1000 x 600 the radius is 36 and the frame 21.
    const double r = std::min(w, h) * 0.06;
    const double b = std::min(w, h) * 0.035;  // frame width
    d.Defs(svg::LinearGradient("frame", 0, 0, 0, 1,
                               {{0, "#b8864b"}, {0.5, "#7a4f26"}, {1, "#5b3818"}}));
    d.Defs(svg::RadialGradient("paper", 0.5, 0.4, 0.75,
                               {{0, "#fbf3dc"}, {0.7, "#f0e0b8"}, {1, "#dcc493"}}));
    d.Add(svg::RoundRect(0, 0, w, h, r, {{"fill", "url(#frame)"}}));
    d.Add(
        svg::RoundRect(b * 0.35, b * 0.35, w - b * 0.7, h - b * 0.7, r * 0.9,
                       {{"fill", "none"}, {"stroke", "#e8c27a"}, {"stroke-width", Num(b * 0.18)}}));
    // The paper covers all but a band of width b, which is what remains visible of the frame. The
    // corner radii shrink with each inner layer so that the curves follow one another.
    d.Add(svg::RoundRect(b, b, w - 2 * b, h - 2 * b, r * 0.7, {{"fill", "url(#paper)"}}));
    d.Add(svg::RoundRect(b * 1.5, b * 1.5, w - 3 * b, h - 3 * b, r * 0.5,
                         {{"fill", "none"},
                          {"stroke", "#b08a4e"},
                          {"stroke-opacity", "0.55"},
                          {"stroke-width", Num(b * 0.12)},
                          {"stroke-dasharray", Num(b * 0.6) + " " + Num(b * 0.3)}}));
    // Corner studs.
    for (int i = 0; i < 4; ++i) {
        // The remainder of i picks left or right and the quotient top or bottom: i = 2 gives the
        // left stud at the bottom. The centre at 0.9b puts most of the stud on the frame.
        const double cx = (i % 2) ? w - b * 0.9 : b * 0.9, cy = (i / 2) ? h - b * 0.9 : b * 0.9;
        d.Add(svg::Circle(
            cx, cy, b * 0.42,
            {{"fill", "#f2d58a"}, {"stroke", "#6b4420"}, {"stroke-width", Num(b * 0.1)}}));
    }
    return d.str();
}

namespace {
// Holds pointers only; they stay valid when copied or returned because PaletteOf fills them with
// string literals.
struct Palette {
    const char *top, *bottom, *edge, *shine;
};
Palette PaletteOf(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::SECONDARY:
            return {"#d9c08a", "#a8844a", "#5e4222", "#fff2cf"};
        case ButtonStyle::DANGER:
            return {"#e0705a", "#a8362a", "#5a1a12", "#ffd3c8"};
        // These two share the green palette returned after the switch; ROUND differs from PRIMARY
        // in its corner radius, which ButtonSvg chooses.
        case ButtonStyle::ROUND:
        case ButtonStyle::PRIMARY:
            break;
    }
    return {"#7cc06a", "#3f8a3a", "#1f4a1e", "#e6ffd8"};
}
}  // namespace

std::string ButtonSvg(double w, double h, ButtonStyle style) {
    const Palette p = PaletteOf(style);
    svg::Document d(w, h);
    // Half the shorter side is the largest radius that fits, so a square ROUND button becomes a
    // circle and a wide one a pill.
    const double r = style == ButtonStyle::ROUND ? std::min(w, h) / 2 : h * 0.28;
    const double e = h * 0.06;
    d.Defs(svg::LinearGradient("face", 0, 0, 0, 1, {{0, p.top}, {1, p.bottom}}));
    d.Defs(svg::LinearGradient("shine", 0, 0, 0, 1, {{0, p.shine}, {1, p.top}}));
    d.Add(svg::RoundRect(0, e, w, h - e, r, {{"fill", p.edge}}));
    // The face sits higher than the edge shape behind it. At h = 50, e is 3 and the face ends at
    // 44.9 while the edge goes on to 50, which gives the button its visible thickness. The
    // outline's half width of 0.9 stays within the top margin of 1.5.
    d.Add(svg::RoundRect(
        e, e * 0.5, w - 2 * e, h - 2.2 * e, r * 0.9,
        {{"fill", "url(#face)"}, {"stroke", p.edge}, {"stroke-width", Num(e * 0.6)}}));
    d.Add(svg::RoundRect(w * 0.08, h * 0.1, w * 0.84, h * 0.34, r * 0.6,
                         {{"fill", "url(#shine)"}, {"opacity", "0.45"}}));
    return d.str();
}

// Draws a translucent layer with no button under it, meant to be laid over ButtonSvg at the same
// size and style.
std::string ButtonHoverSvg(double w, double h, ButtonStyle style) {
    svg::Document d(w, h);
    const double r = style == ButtonStyle::ROUND ? std::min(w, h) / 2 : h * 0.28;
    // These are the face's proportions from ButtonSvg written out in h: 0.06h is e, 0.03h is half
    // of e, and 0.13h stands close to 2.2e. At h = 50 the heights are 43.5 and 43.4. If the face
    // moves there, this has to follow.
    d.Add(svg::RoundRect(h * 0.06, h * 0.03, w - h * 0.12, h - h * 0.13, r * 0.9,
                         {{"fill", "#ffffff"},
                          {"opacity", "0.22"},
                          {"stroke", "#fff6c8"},
                          {"stroke-width", Num(h * 0.05)}}));
    return d.str();
}

std::string ButtonPressedSvg(double w, double h, ButtonStyle style) {
    svg::Document d(w, h);
    const double r = style == ButtonStyle::ROUND ? std::min(w, h) / 2 : h * 0.28;
    // The same outline as the hover layer, in black, so it darkens the face and leaves the edge
    // around it alone.
    d.Add(svg::RoundRect(h * 0.06, h * 0.03, w - h * 0.12, h - h * 0.13, r * 0.9,
                         {{"fill", "#000000"}, {"opacity", "0.25"}}));
    return d.str();
}

std::string FocusRingSvg(double w, double h, bool round) {
    svg::Document d(w, h);
    // The floor of 3 keeps the ring visible on small controls: at 100 x 40, 7% of the shorter side
    // would be 2.8.
    const double line = std::max(3.0, std::min(w, h) * 0.07);
    const double r = round ? std::min(w, h) / 2 : std::min(w, h) * 0.32;
    const double in = line;
    // A stroke is centred on its outline, so an inset of half the line makes the dark ring touch
    // the document's edge without being cut. Its radius shrinks by the same inset to keep the
    // curves parallel.
    d.Add(svg::RoundRect(in / 2, in / 2, w - in, h - in, std::max(0.0, r - in / 2),
                         {{"fill", "none"}, {"stroke", "#2a1608"}, {"stroke-width", Num(line)}}));
    // The bright ring covers 0.625 to 1.375 line widths from the edge, overlapping the dark one
    // and leaving its outer part as contrast. The radius is limited to zero because a small
    // control can go below it: at 8 x 8 it would be 2.56 - 3.
    d.Add(svg::RoundRect(
        in, in, w - 2 * in, h - 2 * in, std::max(0.0, r - in),
        {{"fill", "none"}, {"stroke", "#ffe36b"}, {"stroke-width", Num(line * 0.75)}}));
    return d.str();
}

std::string IconButtonSvg(const std::string& icon) {
    svg::Document d(100, 100);
    // The id "face" is also used by ButtonSvg. That works because each picture is a separate
    // document; merged into one, the ids would clash.
    d.Defs(svg::LinearGradient("face", 0, 0, 0, 1, {{0, "#e9cf8e"}, {1, "#a97b3c"}}));
    d.Add(svg::Circle(50, 53, 46, {{"fill", "#4e3217"}}));
    // The face is centred at y 49, not 50, and the icons below take that as their middle: the
    // close cross runs from 31 to 67 and the pause bars from 28 to 70.
    d.Add(svg::Circle(50, 49, 44,
                      {{"fill", "url(#face)"}, {"stroke", "#5b3a1a"}, {"stroke-width", "4"}}));
    d.Add(svg::Ellipse(50, 30, 30, 14, {{"fill", "#fff7dc"}, {"opacity", "0.35"}}));
    const svg::Attrs strokeAttrs = {{"fill", "none"},
                                    {"stroke", "#3d2610"},
                                    {"stroke-width", "10"},
                                    {"stroke-linecap", "round"},
                                    {"stroke-linejoin", "round"}};
    if (icon == "close") {
        d.Add(svg::Path("M32 31 L68 67 M68 31 L32 67", strokeAttrs));
    } else if (icon == "pause") {
        d.Add(svg::RoundRect(33, 28, 12, 42, 3, {{"fill", "#3d2610"}}));
        d.Add(svg::RoundRect(55, 28, 12, 42, 3, {{"fill", "#3d2610"}}));
    } else if (icon == "undo") {
        // The end points are 28 apart, twice the radius, so the arc is exactly half a circle.
        d.Add(svg::Path("M36 40 H58 A14 14 0 0 1 58 68 H42", strokeAttrs));
        d.Add(svg::Polygon("24,40 40,26 40,54", {{"fill", "#3d2610"}}));
    } else if (icon == "exit") {
        d.Add(svg::Path("M50 24 V50", strokeAttrs));
        // The flags choose the long way round, anticlockwise from the upper left to the upper
        // right. This leaves the gap at the top where the upright stroke stands.
        d.Add(svg::Path("M34 34 A22 22 0 1 0 66 34", strokeAttrs));
    } else if (icon == "back") {
        d.Add(svg::Path("M58 28 L36 49 L58 70", strokeAttrs));
    } else if (icon == "next") {
        // The mirror image of "back", with each x replaced by 100 - x; the two skip icons are
        // related in the same way.
        d.Add(svg::Path("M42 28 L64 49 L42 70", strokeAttrs));
    } else if (icon == "awards") {
        // A medal on its ribbon.
        d.Add(svg::Polygon("36,20 48,20 46,46 38,42", {{"fill", "#9b3326"}}));
        d.Add(svg::Polygon("52,20 64,20 62,42 54,46", {{"fill", "#2f5fa8"}}));
        // Covers the lower ends of both ribbon strips, so it has to follow them.
        d.Add(svg::Circle(50, 58, 17,
                          {{"fill", "#f0c24a"}, {"stroke", "#3d2610"}, {"stroke-width", "6"}}));
        d.Add(svg::Polygon("50,48 53,55 60,56 55,61 56,68 50,64 44,68 45,61 40,56 47,55",
                           {{"fill", "#3d2610"}}));
    } else if (icon == "ok") {
        d.Add(svg::Path("M30 50 L45 64 L71 34", strokeAttrs));
    } else if (icon == "play") {
        // The triangle reaches further right than left, since its visual weight lies near the flat
        // side: the mean of its corners is about x 49.3.
        d.Add(svg::Polygon("38,28 72,49 38,70", {{"fill", "#3d2610"}}));
    } else if (icon == "skip-next") {
        d.Add(svg::Polygon("28,30 54,49 28,68", {{"fill", "#3d2610"}}));
        d.Add(svg::Polygon("50,30 76,49 50,68", {{"fill", "#3d2610"}}));
    } else if (icon == "skip-previous") {
        d.Add(svg::Polygon("72,30 46,49 72,68", {{"fill", "#3d2610"}}));
        d.Add(svg::Polygon("50,30 24,49 50,68", {{"fill", "#3d2610"}}));
    } else if (icon == "wand") {
        d.Add(svg::Path("M30 70 L60 40", strokeAttrs));
        d.Add(svg::Polygon("66,20 70,31 81,34 71,40 72,51 64,44 54,47 58,37 51,28 62,29",
                           {{"fill", "#fff1a8"}, {"stroke", "#3d2610"}, {"stroke-width", "4"}}));
    } else if (icon == "lightning") {
        d.Add(svg::Polygon("56,18 30,54 47,54 40,82 70,42 53,42 62,18",
                           {{"fill", "#fff1a8"},
                            {"stroke", "#3d2610"},
                            {"stroke-width", "5"},
                            {"stroke-linejoin", "round"}}));
    } else if (icon == "shuffle") {
        d.Add(svg::Path("M26 36 H38 C52 36 50 64 64 64 H70", strokeAttrs));
        d.Add(svg::Path("M26 64 H38 C52 64 50 36 64 36 H70", strokeAttrs));
        d.Add(svg::Polygon("80,36 66,26 66,46", {{"fill", "#3d2610"}}));
        d.Add(svg::Polygon("80,64 66,54 66,74", {{"fill", "#3d2610"}}));
    } else if (icon == "shop") {
        // A cart with a coin in it.
        d.Add(svg::Path("M20 30 H31 L39 60 H68 L75 40 H35", strokeAttrs));
        d.Add(svg::Circle(43, 72, 6, {{"fill", "#3d2610"}}));
        d.Add(svg::Circle(64, 72, 6, {{"fill", "#3d2610"}}));
        // Drawn after the cart, so the coin lies over the basket's upper line at y 40.
        d.Add(svg::Circle(56, 34, 9,
                          {{"fill", "#f2c23a"}, {"stroke", "#3d2610"}, {"stroke-width", "3"}}));
    } else if (icon == "settings") {
        // The stroke of 10 turns the circle into a ring from radius 8 to 18, leaving the hole of
        // the gear.
        d.Add(svg::Circle(50, 49, 13, strokeAttrs));
        for (int i = 0; i < 8; ++i) {
            // Eight teeth, one every 45 degrees, the first from 70,49 to 78,49. Their round ends
            // reach 5 units inwards to radius 15, so they merge with the ring.
            const double a = i * 3.14159265 / 4;
            d.Add(svg::Line(50 + std::cos(a) * 20, 49 + std::sin(a) * 20, 50 + std::cos(a) * 28,
                            49 + std::sin(a) * 28, strokeAttrs));
        }
    }
    return d.str();
}

// The box is the same in both states, so switching between the pictures changes nothing but the
// tick.
std::string TickSvg(bool ticked) {
    svg::Document d(100, 100);
    d.Add(svg::RoundRect(8, 8, 84, 84, 16,
                         {{"fill", "#fff8e6"}, {"stroke", "#6b4420"}, {"stroke-width", "8"}}));
    if (ticked)
        d.Add(svg::Path("M24 52 L44 72 L78 28", {{"fill", "none"},
                                                 {"stroke", "#2f7a2a"},
                                                 {"stroke-width", "14"},
                                                 {"stroke-linecap", "round"},
                                                 {"stroke-linejoin", "round"}}));
    return d.str();
}

std::string SliderTrackSvg(double w, double h) {
    svg::Document d(w, h);
    d.Add(svg::RoundRect(0, 0, w, h, h / 2, {{"fill", "#6b4420"}}));
    // The groove is inset by 0.2h on all sides, and its radius is half its own height, which keeps
    // the ends round like the rail's. At 200 x 20 it spans 4 to 196 and 4 to 16.
    d.Add(svg::RoundRect(h * 0.2, h * 0.2, w - h * 0.4, h * 0.6, h * 0.3, {{"fill", "#d9c08a"}}));
    return d.str();
}

std::string SliderKnobSvg() {
    svg::Document d(100, 100);
    d.Defs(svg::RadialGradient("k", 0.4, 0.35, 0.7, {{0, "#fff3c4"}, {1, "#b8862e"}}));
    // Radius 44 and half the outline make 47.5, which fits the half size of 50.
    d.Add(svg::Circle(50, 50, 44,
                      {{"fill", "url(#k)"}, {"stroke", "#5b3a1a"}, {"stroke-width", "7"}}));
    return d.str();
}

// Paints the scene by distance: sky, sun, stars and clouds, then the far and middle ridges, the
// castle, the near hill and the trees. A new element belongs at the place in this order that
// matches its depth.
std::string TitleBackdropSvg() {
    svg::Document d(1920, 1080);
    d.Defs(svg::LinearGradient(
        "sky", 0, 0, 0, 1, {{0, "#23345e"}, {0.45, "#8f6a9a"}, {0.75, "#f2a46b"}, {1, "#f8d48f"}}));
    // The last stop carries two extra digits for alpha, zero here, so the glow fades out
    // completely at the circle's rim instead of ending in a visible edge.
    d.Defs(svg::RadialGradient("sun", 0.5, 0.5, 0.5,
                               {{0, "#fff4c9"}, {0.4, "#ffd98a"}, {1, "#ffd98a00"}}));
    d.Defs(svg::LinearGradient("far", 0, 0, 0, 1, {{0, "#5e5a86"}, {1, "#7d6d8e"}}));
    d.Defs(svg::LinearGradient("mid", 0, 0, 0, 1, {{0, "#3f6b4f"}, {1, "#2d4f3a"}}));
    d.Defs(svg::LinearGradient("near", 0, 0, 0, 1, {{0, "#2b4a2f"}, {1, "#17291a"}}));
    d.Defs(svg::LinearGradient("stone", 0, 0, 1, 0, {{0, "#cfc2a8"}, {1, "#8f8068"}}));
    d.Add(svg::Rect(0, 0, 1920, 1080, {{"fill", "url(#sky)"}}));
    d.Add(svg::Circle(1380, 640, 260, {{"fill", "url(#sun)"}}));
    // Stars in the upper sky.
    const int stars[][3] = {{140, 90, 3},  {320, 160, 2},  {520, 70, 3},  {760, 130, 2},
                            {980, 60, 3},  {1180, 150, 2}, {1420, 80, 3}, {1650, 140, 2},
                            {1820, 60, 3}, {620, 220, 2},  {1540, 230, 2}};
    for (auto& s : stars)
        d.Add(svg::Circle(s[0], s[1], s[2], {{"fill", "#fff8e0"}, {"opacity", "0.8"}}));
    // Soft clouds.
    d.Add(svg::Ellipse(420, 380, 260, 34, {{"fill", "#f6c9a8"}, {"opacity", "0.35"}}));
    d.Add(svg::Ellipse(1560, 330, 300, 30, {{"fill", "#f6c9a8"}, {"opacity", "0.3"}}));
    d.Add(
        svg::Path("M0 700 L220 560 L380 640 L560 500 L760 620 L960 540 L1180 640 L1400 520 L1640 "
                  "630 L1920 560 L1920 1080 L0 1080 Z",
                  {{"fill", "url(#far)"}}));
    // Like the other ridges, this one runs down to the bottom corners, so it hides everything
    // painted before it below its crest.
    d.Add(
        svg::Path("M0 800 C 240 700 420 760 640 720 C 860 680 1020 760 1240 730 C 1480 700 1700 "
                  "760 1920 720 L1920 1080 L0 1080 Z",
                  {{"fill", "url(#mid)"}}));
    // The castle on its hill.
    d.Add(svg::Path("M1180 760 C 1260 640 1560 640 1660 760 Z", {{"fill", "#2f5a3e"}}));
    const svg::Attrs stoneA = {
        {"fill", "url(#stone)"}, {"stroke", "#5d5140"}, {"stroke-width", "3"}};
    // The walls and towers all end at y 710, which is also the foot of the gate.
    d.Add(svg::Rect(1300, 560, 240, 150, stoneA));
    d.Add(svg::Rect(1260, 500, 60, 210, stoneA));
    d.Add(svg::Rect(1520, 500, 60, 210, stoneA));
    d.Add(svg::Rect(1385, 440, 70, 140, stoneA));
    // The roofs overhang their towers by 10 units on each side: this one spans 1250 to 1330 over a
    // tower from 1260 to 1320.
    d.Add(svg::Polygon("1250,500 1290,430 1330,500", {{"fill", "#8c3b2e"}}));
    d.Add(svg::Polygon("1510,500 1550,430 1590,500", {{"fill", "#8c3b2e"}}));
    d.Add(svg::Polygon("1375,440 1420,350 1465,440", {{"fill", "#a4483a"}}));
    // Battlements 18 wide at steps of 30 leave gaps of 12. They reach down to 563, 3 units into
    // the wall that starts at 560, so no seam shows.
    for (int i = 0; i < 8; ++i) d.Add(svg::Rect(1300 + i * 30, 545, 18, 18, stoneA));
    // The radius is half the gate's width of 50, so the top is a half circle rising to y 625.
    d.Add(svg::Path("M1395 710 V650 A25 25 0 0 1 1445 650 V710 Z", {{"fill", "#3a2a1a"}}));
    d.Add(svg::Rect(1412, 480, 16, 26, {{"fill", "#ffd98a"}}));
    d.Add(svg::Rect(1282, 560, 14, 22, {{"fill", "#ffd98a"}}));
    d.Add(svg::Rect(1544, 560, 14, 22, {{"fill", "#ffd98a"}}));
    // Starts at the tip of the middle roof, so the two must be moved together.
    d.Add(svg::Line(1420, 350, 1420, 300, {{"stroke", "#3d2a18"}, {"stroke-width", "4"}}));
    d.Add(svg::Path("M1420 300 L1466 314 L1420 328 Z", {{"fill", "#e8c24e"}}));
    d.Add(svg::Path(
        "M0 900 C 300 840 520 900 800 870 C 1100 840 1400 920 1920 860 L1920 1080 L0 1080 Z",
        {{"fill", "url(#near)"}}));
    // Trees in the foreground.
    const int trees[][2] = {{120, 880},  {210, 900},  {300, 870},
                            {1700, 870}, {1790, 890}, {1860, 865}};
    // Each entry is the middle x and the y of the crown's base. For 120,880 the crown has its
    // corners at 72,880, 120,730 and 168,880, and the trunk starts at 870, so the crown painted
    // over it hides the joint.
    for (auto& t : trees) {
        d.Add(svg::Rect(t[0] - 6, t[1] - 10, 12, 40, {{"fill", "#2a1d12"}}));
        d.Add(svg::Polygon(Num(t[0] - 48) + "," + Num(t[1]) + " " + Num(t[0]) + "," +
                               Num(t[1] - 150) + " " + Num(t[0] + 48) + "," + Num(t[1]),
                           {{"fill", "#183020"}}));
    }
    return d.str();
}

std::string CursorSvg() {
    svg::Document d(32, 32);
    // The arrow's tip is at 2,2 rather than in the corner, leaving room for the outline; a pointer
    // hot spot has to allow for this.
    d.Add(svg::Path("M2 2 L2 26 L9 20 L14 30 L18 28 L13 18 L23 18 Z",
                    {{"fill", "#f7e7b8"},
                     {"stroke", "#3d2610"},
                     {"stroke-width", "2"},
                     {"stroke-linejoin", "round"}}));
    return d.str();
}

}  // namespace ks::art
