/*
 * Draws the framed picture of a jack, queen or king as SVG. CourtPanel puts the clip paths,
 * gradient and lattice into the document, has UpperFigure draw one figure, cuts it along a slanted
 * line and repeats it turned by half a circle. The figure is assembled from small painters that
 * each return a string, and their order decides what covers what. Nearly all of their coordinates
 * are offsets from one head centre, so moving that point moves the whole figure. The returned
 * shapes refer to the definitions by id and must therefore go into the same document.
 */
#include "art/cards/court_figures.h"

#include "art/cards/card_size.h"
#include "art/cards/card_stock.h"
#include "art/cards/drawing.h"
#include "art/cards/suit_pips.h"

namespace ks::art {

namespace {

// The frame leaves the two index corners free, so it steps around them.
constexpr double kX0 = 16, kX1 = kCardWidth - 16, kY0 = 16, kY1 = kCardHeight - 16;
// The index column is centred on x = 34 and its pip on y = 101 with a height of 38, so the pip
// ends at y = 120 and stays clear of a notch 66 wide and 126 high.
constexpr double kNotchX = 66, kNotchY = 126;

// The two halves meet on a slanted line through the card's centre.
constexpr double kSlant = 16;

// Head centre of the upper figure.
constexpr double kHx = 134, kHy = 84;

// The outline maps onto itself under a half turn about the card's centre: corner (66, 16) falls on
// (184, 334), and notch corner (66, 126) on (184, 224). Keep that symmetry when changing it, or
// the two figures will be cut differently.
std::string FramePath() {
    PathData p;
    p.Poly({{kNotchX, kY0},
            {kX1, kY0},
            {kX1, kCardHeight - kNotchY},
            {kCardWidth - kNotchX, kCardHeight - kNotchY},
            {kCardWidth - kNotchX, kY1},
            {kX0, kY1},
            {kX0, kNotchY},
            {kNotchX, kNotchY}});
    return p.str();
}

// The lower edge runs from (0, 191) to (250, 159). A half turn about (125, 175) swaps these two
// points, so the two halves meet along this line without a gap or an overlap.
std::string UpperHalfPath() {
    const double cy = kCardHeight / 2;
    PathData p;
    p.Poly({{0, 0}, {kCardWidth, 0}, {kCardWidth, cy - kSlant}, {0, cy + kSlant}});
    return p.str();
}

// What every painter needs to know about one figure. The style is held by reference, so a Figure
// must not outlive it; the robe colours are a copy. Both hair colours must be filled in by HairFor
// before anything is drawn.
struct Figure {
    const CardStyle& style;
    int color, seq;
    CourtColors robe;
    unsigned hair, hairShade;
};

std::string Fill(unsigned c) {
    return svg::Hex(c);
}

// Fills and outlines a path in one go. The path may hold several closed parts, as the halberd's
// blade and the queen's fringe do, and they then share one colour and line.
std::string Shape(const PathData& p, unsigned fill, unsigned stroke, double width = 1.6) {
    return svg::Path(p.str(), {{"fill", Fill(fill)},
                               {"stroke", Fill(stroke)},
                               {"stroke-width", svg::Num(width)},
                               {"stroke-linejoin", "round"}});
}

std::string Robe(const Figure& f) {
    const unsigned line = f.style.ink.black;
    const double x = kHx, y = kHy;
    std::string s;
    // Shoulders and body, running past the slant so the clip makes the waist.
    PathData body;
    // The body goes down to y = 234, while the slanted cut lies between y = 159 and y = 191, so
    // the lower edge never shows.
    body.M(x - 12, y + 22).C(x - 26, y + 28, x - 50, y + 30, x - 60, y + 44);
    body.C(x - 68, y + 56, x - 70, y + 90, x - 74, y + 150).L(x + 74, y + 150);
    body.C(x + 70, y + 90, x + 68, y + 56, x + 60, y + 44);
    body.C(x + 50, y + 30, x + 26, y + 28, x + 12, y + 22).Z();
    s += Shape(body, f.robe.robe, line);
    // Shade on the far side gives the body some roundness.
    PathData shade;
    shade.M(x + 44, y + 34).C(x + 56, y + 38, x + 64, y + 46, x + 66, y + 60);
    shade.C(x + 68, y + 90, x + 70, y + 120, x + 72, y + 150).L(x + 46, y + 150);
    shade.C(x + 50, y + 100, x + 52, y + 60, x + 44, y + 34).Z();
    s += svg::Path(shade.str(), {{"fill", Fill(f.robe.robeDark)}, {"opacity", "0.5"}});
    // Front panel in the second colour, edged with the trim.
    PathData front;
    front.M(x - 16, y + 27)
        .L(x, y + 52)
        .L(x + 16, y + 27)
        .L(x + 24, y + 150)
        .L(x - 24, y + 150)
        .Z();
    s += Shape(front, f.robe.second, line, 1.4);
    // The side is -1 or 1 and mirrors the x offsets. The inner edge of each band runs from 16 to
    // 24 units off the middle, the same line as the front panel's edge, so changing one means
    // changing both.
    for (int side : {-1, 1}) {
        PathData band;
        band.M(x + side * 16, y + 27).L(x + side * 24, y + 150).L(x + side * 31, y + 150);
        band.L(x + side * 22, y + 26).Z();
        s += Shape(band, f.robe.trim, line, 1.0);
    }
    // Little studs down the front panel.
    for (int i = 0; i < 4; ++i)
        s += svg::Circle(x, y + 82 + i * 14, 2.4, {{"fill", Fill(f.robe.trim)}});
    return s;
}

// Chooses the neckwear by rank: 12 gets fur, 11 gets pleats, and any other value gets the plain
// collar. It is drawn over the robe and before the head, so the head can cover its upper part.
std::string Collar(const Figure& f) {
    const unsigned line = f.style.ink.black;
    const double x = kHx, y = kHy;
    std::string s;
    if (f.seq == 12) {
        // Ermine: white fur with black tails.
        PathData fur;
        fur.M(x - 62, y + 40).C(x - 30, y + 26, x + 30, y + 26, x + 66, y + 40);
        fur.C(x + 58, y + 56, x + 30, y + 50, x, y + 58)
            .C(x - 30, y + 50, x - 54, y + 56, x - 62, y + 40)
            .Z();
        s += Shape(fur, 0xfbf8f0, line, 1.4);
        for (int i = -2; i <= 2; ++i) {
            // Subtracting -4 adds 4, so the middle tail hangs at y + 47 and the other four at y +
            // 43. This follows the fur, which is deepest in the middle.
            const double tx = x + i * 22, ty = y + 43 - (i == 0 ? -4 : 0);
            PathData tail;
            tail.M(tx, ty - 4).L(tx + 2.6, ty + 3).L(tx, ty + 1.5).L(tx - 2.6, ty + 3).Z();
            s += svg::Path(tail.str(), {{"fill", Fill(line)}});
        }
    } else if (f.seq == 11) {
        // A pleated collar standing up behind the neck.
        for (int i = 0; i < 7; ++i) {
            // Seven leaves fan out from -60 to 60 degrees in steps of 20, all turned about one
            // point at (x, y + 34). Even leaves are tinted and odd ones white, so both ends of the
            // fan are tinted.
            const double a = -60 + i * 20;
            PathData leaf;
            leaf.M(x, y + 30).L(x - 9, y + 6).Q(x, y - 2, x + 9, y + 6).Z();
            s += svg::Group(Shape(leaf, i % 2 ? 0xfbf8f0 : Lighter(f.robe.second, 0.5), line, 1.0),
                            {{"transform", "rotate(" + svg::Num(a) + " " + svg::Num(x) + " " +
                                               svg::Num(y + 34) + ")"}});
        }
    } else {
        PathData col;
        col.M(x - 30, y + 30)
            .Q(x, y + 48, x + 30, y + 30)
            .L(x + 22, y + 44)
            .Q(x, y + 56, x - 22, y + 44)
            .Z();
        s += Shape(col, f.robe.trim, line, 1.2);
    }
    return s;
}

// The disc spans about y = 134 to y = 158. At x = 134 the slanted cut lies near y = 174, so the
// whole brooch shows in each half. It comes after the collar because the king's fur reaches down
// into its area.
std::string Brooch(const Figure& f) {
    const double x = kHx, y = kHy + 62;
    std::string s;
    s += svg::Circle(
        x, y, 11.5,
        {{"fill", "#fffaf0"}, {"stroke", Fill(f.style.ink.goldDark)}, {"stroke-width", "2.4"}});
    s += Pip(f.style, f.color, x, y, 13, f.style.SuitInk(f.color));
    return s;
}

// The bare face shared by all three ranks. Hair, beard and headgear are left to the callers, which
// put some parts before it and some after it. Only the mouth depends on the rank.
std::string Face(const Figure& f) {
    const auto& ink = f.style.ink;
    const double x = kHx, y = kHy;
    std::string s;
    // Neck, then the face.
    s += svg::Rect(x - 8, y + 14, 16, 16, {{"fill", Fill(ink.skinShade)}});
    // The face ellipse ends at y + 25, so it hides the top of the neck, which starts at y + 14,
    // and leaves about 5 units of it visible.
    s += svg::Ellipse(
        x, y, 21, 25,
        {{"fill", Fill(ink.skin)}, {"stroke", Fill(ink.black)}, {"stroke-width", "1.5"}});
    // Eyes with a spark of light, brows, a small nose, cheeks and a smile.
    for (int side : {-1, 1}) {
        const double ex = x + side * 8;
        s += svg::Ellipse(ex, y - 1, 2.7, 3.6, {{"fill", "#2a1f1a"}});
        // The spark is shifted to the right in both eyes and not mirrored, so the light seems to
        // come from one side.
        s += svg::Circle(ex + 0.9, y - 2.2, 1, {{"fill", "#ffffff"}});
        PathData brow;
        brow.M(ex - 4.5, y - 9).Q(ex, y - 12.5, ex + 4.5, y - 9);
        s += svg::Path(brow.str(), {{"fill", "none"},
                                    {"stroke", Fill(Darker(f.hair, 0.35))},
                                    {"stroke-width", "1.8"},
                                    {"stroke-linecap", "round"}});
        s += svg::Circle(x + side * 12.5, y + 9, 4.2,
                         {{"fill", Fill(ink.cheek)}, {"opacity", "0.55"}});
    }
    PathData nose;
    nose.M(x + 0.5, y + 1).Q(x + 3.5, y + 7, x - 1, y + 8);
    s += svg::Path(nose.str(), {{"fill", "none"},
                                {"stroke", Fill(Darker(ink.skinShade, 0.25))},
                                {"stroke-width", "1.4"},
                                {"stroke-linecap", "round"}});
    PathData mouth;
    mouth.M(x - 6, y + 13).Q(x, y + 18.5, x + 6, y + 13);
    s += svg::Path(mouth.str(), {{"fill", "none"},
                                 {"stroke", f.seq == 11 ? "#c0392b" : "#7a3b2e"},
                                 {"stroke-width", f.seq == 11 ? "2.6" : "1.8"},
                                 {"stroke-linecap", "round"}});
    return s;
}

// Builds the head from back to front: side locks, face, beard, moustache, crown. The locks must
// come before Face so that it covers their inner edges, and the beard after it so that it lies on
// the chin.
std::string KingHead(const Figure& f) {
    const auto& ink = f.style.ink;
    const double x = kHx, y = kHy;
    std::string s;
    // Side locks behind the face.
    for (int side : {-1, 1}) {
        PathData lock;
        lock.M(x + side * 16, y - 16)
            .C(x + side * 34, y - 8, x + side * 32, y + 14, x + side * 24, y + 22);
        lock.C(x + side * 20, y + 12, x + side * 20, y, x + side * 16, y - 6).Z();
        s += Shape(lock, f.hair, ink.black, 1.2);
    }
    s += Face(f);
    // Beard and moustache, round and friendly.
    PathData beard;
    beard.M(x - 21, y + 4).C(x - 22, y + 30, x - 8, y + 44, x, y + 46);
    beard.C(x + 8, y + 44, x + 22, y + 30, x + 21, y + 4);
    // The way back along the inside makes the beard a crescent. Its inner edge is at y + 22 in the
    // middle, below the mouth, which sinks only to about y + 16.
    beard.C(x + 14, y + 18, x + 8, y + 22, x, y + 22)
        .C(x - 8, y + 22, x - 14, y + 18, x - 21, y + 4)
        .Z();
    s += Shape(beard, f.hair, ink.black, 1.3);
    PathData stache;
    stache.M(x, y + 11)
        .C(x - 6, y + 8, x - 13, y + 10, x - 16, y + 16)
        .C(x - 10, y + 13, x - 5, y + 15, x, y + 14);
    stache.C(x + 5, y + 15, x + 10, y + 13, x + 16, y + 16)
        .C(x + 13, y + 10, x + 6, y + 8, x, y + 11)
        .Z();
    s += Shape(stache, f.hairShade, ink.black, 1.0);
    // Crown: a gold band with five points and jewels.
    PathData crown;
    // The tips stand at x - 28, x - 8, x + 8 and x + 28. The balls below repeat these offsets and
    // sit one unit above each tip, so move tips and balls together.
    crown.M(x - 24, y - 18).L(x - 28, y - 46).L(x - 16, y - 32).L(x - 8, y - 52).L(x, y - 34);
    crown.L(x + 8, y - 52).L(x + 16, y - 32).L(x + 28, y - 46).L(x + 24, y - 18).Z();
    s += Shape(crown, ink.gold, ink.goldDark, 1.6);
    s += svg::Rect(x - 25, y - 24, 50, 8, {{"fill", Fill(ink.goldDark)}});
    for (double px : {-28.0, -8.0, 8.0, 28.0})
        s += svg::Circle(x + px, y + (px == -28 || px == 28 ? -47 : -53), 3.2,
                         {{"fill", Fill(ink.gold)}, {"stroke", Fill(ink.goldDark)}});
    // The jewel contrasts with the suit: blue when the suit's ink equals the palette's red, else
    // red. In the classic set tiles and hearts get blue; with four colours only hearts do, as
    // tiles have their own ink.
    s += svg::Circle(x, y - 20, 3.4,
                     {{"fill", Fill(f.style.SuitInk(f.color) == ink.red ? 0x2e6fb0 : 0xc0392b)}});
    s += svg::Circle(x - 15, y - 20, 2.4, {{"fill", "#2e9e6a"}});
    s += svg::Circle(x + 15, y - 20, 2.4, {{"fill", "#2e9e6a"}});
    return s;
}

// Kept apart from QueenHead because it has to lie behind the robe, while the head lies in front.
// UpperFigure enlarges both in the same way so the hair still meets the fringe.
std::string QueenHairBack(const Figure& f) {
    const double x = kHx, y = kHy;
    PathData hair;
    hair.M(x, y - 30).C(x - 34, y - 30, x - 36, y + 4, x - 32, y + 30);
    hair.C(x - 30, y + 46, x - 40, y + 56, x - 46, y + 62)
        .C(x - 24, y + 62, x - 14, y + 44, x - 12, y + 22);
    hair.L(x + 12, y + 22).C(x + 14, y + 44, x + 24, y + 62, x + 46, y + 62);
    hair.C(x + 40, y + 56, x + 30, y + 46, x + 32, y + 30)
        .C(x + 36, y + 4, x + 34, y - 30, x, y - 30)
        .Z();
    return Shape(hair, f.hair, f.style.ink.black, 1.3);
}

std::string QueenHead(const Figure& f) {
    const auto& ink = f.style.ink;
    const double x = kHx, y = kHy;
    std::string s = Face(f);
    // Lashes.
    for (int side : {-1, 1}) {
        PathData lash;
        lash.M(x + side * 10, y - 2.5).L(x + side * 13.5, y - 5.5);
        // No fill is given, and SVG would then fill with black. One straight segment encloses no
        // area, so this does not show; a bent lash would need a fill of "none".
        s += svg::Path(
            lash.str(),
            {{"stroke", "#2a1f1a"}, {"stroke-width", "1.4"}, {"stroke-linecap", "round"}});
    }
    // Fringe parted in the middle.
    PathData fringe;
    // The two sides of the fringe are separate closed parts of one path. They meet at (x, y - 26),
    // which forms the parting, and the crown drawn later covers that point.
    fringe.M(x - 22, y - 2)
        .C(x - 24, y - 22, x - 12, y - 27, x, y - 26)
        .C(x - 6, y - 18, x - 14, y - 10, x - 22, y - 2)
        .Z();
    fringe.M(x + 22, y - 2)
        .C(x + 24, y - 22, x + 12, y - 27, x, y - 26)
        .C(x + 6, y - 18, x + 14, y - 10, x + 22, y - 2)
        .Z();
    s += Shape(fringe, f.hair, ink.black, 1.2);
    // Earrings.
    for (int side : {-1, 1})
        s += svg::Circle(
            x + side * 21, y + 10, 2.8,
            {{"fill", Fill(ink.gold)}, {"stroke", Fill(ink.goldDark)}, {"stroke-width", "0.8"}});
    // A small crown with a jewel, sitting on the hair.
    PathData crown;
    crown.M(x - 18, y - 24).L(x - 20, y - 40).L(x - 10, y - 32).L(x, y - 48).L(x + 10, y - 32);
    crown.L(x + 20, y - 40).L(x + 18, y - 24).Q(x, y - 29, x - 18, y - 24).Z();
    s += Shape(crown, ink.gold, ink.goldDark, 1.5);
    s += svg::Circle(x, y - 49, 3, {{"fill", Fill(ink.gold)}, {"stroke", Fill(ink.goldDark)}});
    s += svg::Circle(x, y - 31, 3.2,
                     {{"fill", Fill(f.style.SuitInk(f.color) == ink.red ? 0x2e6fb0 : 0xc0392b)}});
    return s;
}

std::string JackHead(const Figure& f) {
    const auto& ink = f.style.ink;
    const double x = kHx, y = kHy;
    std::string s;
    // Curls peeking out below the cap.
    for (int side : {-1, 1}) {
        PathData curl;
        curl.M(x + side * 14, y - 18)
            .C(x + side * 30, y - 16, x + side * 30, y + 6, x + side * 22, y + 14);
        curl.C(x + side * 20, y + 4, x + side * 18, y - 6, x + side * 12, y - 10).Z();
        s += Shape(curl, f.hair, ink.black, 1.2);
    }
    s += Face(f);
    // A soft cap worn at a slant, its brim rolled, with a long feather.
    // The plume: a curved feather with a scalloped lower edge.
    PathData feather;
    // The feather is drawn around its own root at (0, 0), pointing up and to the left, so that it
    // can be flipped and placed in one step below.
    feather.M(0, 0).C(-6, -18, -26, -30, -50, -24);
    feather.Q(-44, -16, -40, -16).Q(-36, -9, -30, -11).Q(-26, -4, -20, -6).Q(-15, 0, -10, -2);
    feather.Q(-5, 3, 0, 0).Z();
    const std::string plume = Shape(feather, Lighter(f.robe.second, 0.35), ink.black, 1.2) +
                              svg::Path(PathData().M(-2, -2).C(-10, -16, -26, -24, -46, -22).str(),
                                        {{"fill", "none"},
                                         {"stroke", Fill(Darker(f.robe.second, 0.3))},
                                         {"stroke-width", "1.1"}});
    // The negative x scale flips the feather to the right: its end at (-50, -24) lands at about (x
    // + 52, y - 57). The root at (x + 12, y - 38) is drawn first so that the cap covers it.
    s += svg::Group(plume, {{"transform", Place(x + 12, y - 38, 0, -0.8, 0.8)}});
    PathData cap;
    cap.M(x - 26, y - 14).C(x - 34, y - 36, x - 10, y - 50, x + 12, y - 46);
    cap.C(x + 30, y - 42, x + 34, y - 26, x + 26, y - 16).Q(x, y - 24, x - 26, y - 14).Z();
    s += Shape(cap, f.robe.robe, ink.black, 1.5);
    PathData brim;
    brim.M(x - 27, y - 13)
        .Q(x, y - 26, x + 27, y - 15)
        .L(x + 26, y - 21)
        .Q(x, y - 31, x - 27, y - 20)
        .Z();
    s += Shape(brim, f.robe.trim, ink.black, 1.2);
    return s;
}

// The hand-held things, each in the figure's free upper corner.
std::string Sceptre(const Figure& f) {
    const auto& ink = f.style.ink;
    const double rx = kHx + 68;
    std::string s;
    s += svg::Rect(
        rx - 3.5, kHy - 30, 7, 150,
        {{"fill", Fill(ink.gold)}, {"stroke", Fill(ink.goldDark)}, {"stroke-width", "1.4"}});
    for (double by : {kHy - 28, kHy + 14, kHy + 46})
        s += svg::Rect(rx - 6, by, 12, 5, {{"fill", Fill(ink.goldDark)}, {"rx", "2"}});
    // The same pip is drawn twice, 34 units high in dark gold and then 25 units high in the suit's
    // ink, which leaves a gold rim around the smaller one.
    s += Pip(f.style, f.color, rx, kHy - 42, 34, ink.goldDark);
    s += Pip(f.style, f.color, rx, kHy - 42, 25, f.style.SuitInk(f.color));
    return s;
}

std::string Halberd(const Figure& f) {
    const double rx = kHx + 68;
    std::string s;
    s += svg::Rect(rx - 3, kHy - 50, 6, 180,
                   {{"fill", "#8a5a35"}, {"stroke", "#5b3a22"}, {"stroke-width", "1.2"}});
    PathData blade;
    // The curved blade and the small spike behind the pole are two parts of one path, each
    // starting 3 units from the middle, where the pole's side is.
    blade.M(rx + 3, kHy - 40).C(rx + 26, kHy - 44, rx + 30, kHy - 22, rx + 26, kHy - 8);
    blade.C(rx + 18, kHy - 14, rx + 10, kHy - 16, rx + 3, kHy - 14).Z();
    blade.M(rx - 3, kHy - 34).L(rx - 14, kHy - 28).L(rx - 3, kHy - 22).Z();
    s += Shape(blade, 0xd9dee6, 0x5a6472, 1.4);
    PathData tip;
    // The point reaches y = 18, just 2 units below the top edge of the frame at 16. A longer pole
    // would be cut off by the frame's clip.
    tip.M(rx - 4, kHy - 50).L(rx, kHy - 66).L(rx + 4, kHy - 50).Z();
    s += Shape(tip, 0xd9dee6, 0x5a6472, 1.2);
    s += Pip(f.style, f.color, rx + 18, kHy - 26, 12, f.style.SuitInk(f.color));
    return s;
}

std::string Rose(const Figure& f) {
    const auto& ink = f.style.ink;
    // The flower sits at (82, 114) and its stem ends 12 to the right and 38 down, at (94, 152).
    // That is inside the left hand UpperFigure places at (94, 150), so the two positions must move
    // together.
    const double fx = kHx - 52, fy = kHy + 30;
    std::string s;
    PathData stem;
    stem.M(fx, fy + 6).C(fx + 3, fy + 18, fx + 8, fy + 28, fx + 12, fy + 38);
    s += svg::Path(stem.str(), {{"fill", "none"},
                                {"stroke", "#3b7d3a"},
                                {"stroke-width", "2.6"},
                                {"stroke-linecap", "round"}});
    PathData leaf;
    leaf.M(fx + 4, fy + 20)
        .C(fx - 6, fy + 16, fx - 12, fy + 20, fx - 14, fy + 25)
        .C(fx - 6, fy + 27, fx, fy + 25, fx + 4, fy + 20)
        .Z();
    s += Shape(leaf, 0x4f9a4c, 0x2f5e2e, 1.0);
    // Uses the same test for a red suit as the crown jewels, so in the four-colour set only the
    // queen of hearts holds a red rose.
    const unsigned petal = f.style.SuitInk(f.color) == ink.red ? 0xe0475a : 0xf2c14e;
    for (int i = 0; i < 5; ++i) {
        const double a = i * 72.0;
        // Each petal is centred 6 units above the origin with a half-height of 8, so it reaches 2
        // units past the flower's middle. Turned in steps of 72 degrees, the five overlap there
        // and the round centre hides the join.
        s += svg::Group(svg::Ellipse(0, -6, 5.6, 8,
                                     {{"fill", Fill(petal)},
                                      {"stroke", Fill(Darker(petal, 0.4))},
                                      {"stroke-width", "0.9"}}),
                        {{"transform", Place(fx, fy, a, 1)}});
    }
    s += svg::Circle(fx, fy, 4.6,
                     {{"fill", Fill(Darker(petal, 0.2))},
                      {"stroke", Fill(Darker(petal, 0.45))},
                      {"stroke-width", "0.9"}});
    return s;
}

// The hand holding the item on the right, with its sleeve.
std::string RightHand(const Figure& f, double hx, double hy) {
    std::string s;
    PathData sleeve;
    // The sleeve runs from fixed points at the shoulder to a cuff that follows (hx, hy), so a hand
    // can be moved without redrawing the arm. The hand itself is centred 4 units below hy.
    sleeve.M(kHx + 48, kHy + 36).C(kHx + 66, kHy + 40, hx + 8, hy - 22, hx + 8, hy - 4);
    sleeve.L(hx - 8, hy + 2).C(hx - 10, hy - 10, kHx + 50, kHy + 58, kHx + 40, kHy + 54).Z();
    s += Shape(sleeve, f.robe.robe, f.style.ink.black, 1.4);
    s += svg::Path(
        PathData()
            .Poly({{hx + 9, hy - 5}, {hx - 9, hy + 2}, {hx - 10, hy - 3}, {hx + 8, hy - 10}})
            .str(),
        {{"fill", Fill(f.robe.trim)}, {"stroke", Fill(f.style.ink.black)}, {"stroke-width", "1"}});
    s += svg::Ellipse(hx, hy + 4, 7.5, 6.5,
                      {{"fill", Fill(f.style.ink.skin)},
                       {"stroke", Fill(f.style.ink.black)},
                       {"stroke-width", "1.3"}});
    return s;
}

// The mirrored arm, used for the queen's rose. Unlike the right arm it has no trimmed cuff.
std::string LeftHand(const Figure& f, double hx, double hy) {
    std::string s;
    PathData sleeve;
    sleeve.M(kHx - 48, kHy + 36).C(kHx - 66, kHy + 44, hx - 10, hy - 16, hx - 8, hy - 2);
    sleeve.L(hx + 8, hy + 1).C(hx + 6, hy - 10, kHx - 50, kHy + 58, kHx - 40, kHy + 54).Z();
    s += Shape(sleeve, f.robe.robe, f.style.ink.black, 1.4);
    s += svg::Ellipse(hx, hy + 4, 7.5, 6.5,
                      {{"fill", Fill(f.style.ink.skin)},
                       {"stroke", Fill(f.style.ink.black)},
                       {"stroke-width", "1.3"}});
    return s;
}

// Heads are drawn a little large for a friendlier figure.
std::string Bigger(const std::string& part) {
    // Read from right to left: move (134, 104) to the origin, scale, move back. That point near
    // the neck stays put and the head grows away from it. The king's highest crown balls go from y
    // = 31 to about y = 24, still below the frame's edge at 16.
    return svg::Group(part, {{"transform", "translate(" + svg::Num(kHx) + " " + svg::Num(kHy + 20) +
                                               ") scale(1.1) translate(" + svg::Num(-kHx) + " " +
                                               svg::Num(-kHy - 20) + ")"}});
}

// Stacks the parts from back to front. A seq other than 11 or 12 is drawn as a jack, and Collar
// and HairFor fall back in the same way, so the figure stays consistent.
std::string UpperFigure(const Figure& f) {
    std::string s;
    if (f.seq == 11) s += Bigger(QueenHairBack(f));
    s += Robe(f);
    s += Collar(f);
    s += Brooch(f);
    switch (f.seq) {
        case 12:
            // The hand follows the sceptre so that it closes over the shaft; both are centred on
            // kHx + 68. The jack's halberd uses the same arrangement.
            s += Sceptre(f);
            s += RightHand(f, kHx + 68, kHy + 62);
            s += Bigger(KingHead(f));
            break;
        case 11:
            s += Bigger(QueenHead(f));
            // Here the hand comes first, so the rose's stem lies across the fingers.
            s += LeftHand(f, kHx - 40, kHy + 66);
            s += Rose(f);
            break;
        default:
            s += Halberd(f);
            s += RightHand(f, kHx + 68, kHy + 62);
            s += Bigger(JackHead(f));
            break;
    }
    return s;
}

// Hair by suit and rank, so no two figures look alike.
void HairFor(Figure& f) {
    static constexpr unsigned kKing[4] = {0xe8e2d6, 0x9a6334, 0xe8e2d6, 0x4a3426};
    static constexpr unsigned kQueen[4] = {0xe6b04a, 0x7a3d22, 0xc9772f, 0x2f2622};
    static constexpr unsigned kJack[4] = {0x7a4a2a, 0xd8a040, 0x5a3620, 0xa8642e};
    // The mask keeps the index within the tables, but it wraps: 4 becomes 0 and -1 becomes 3.
    // SuitInk sends every outside value to 0 instead, so robe, hair and ink are sure to agree only
    // for colours 0 to 3.
    const int c = f.color & 3;
    f.hair = f.seq == 12 ? kKing[c] : (f.seq == 11 ? kQueen[c] : kJack[c]);
    f.hairShade = Darker(f.hair, 0.18);
}

}  // namespace

// Adds four definitions under fixed names (frame, upper, panel, lattice), so use an Ids object for
// only one court panel in a document, or the names would clash.
std::string CourtPanel(const CardStyle& style, int color, int seq, const Ids& ids,
                       svg::Document& doc) {
    Figure f{style, color, seq, style.court[static_cast<size_t>(color & 3)], 0, 0};
    HairFor(f);
    const unsigned tint = Mix(Mix(style.ink.paper, style.ink.gold, 0.16), f.robe.robe, 0.05);
    doc.Defs("<clipPath id=\"" + ids("frame") + "\"><path d=\"" + FramePath() + "\"/></clipPath>");
    doc.Defs("<clipPath id=\"" + ids("upper") + "\"><path d=\"" + UpperHalfPath() +
             "\"/></clipPath>");
    // The gradient is given in card units, from y = 16 down to the middle at y = 175. It turns
    // with the second half, so the panel is lightest at both ends of the card and darkest at the
    // seam.
    doc.Defs(UserLinearGradient(ids("panel"), 0, kY0, 0, kCardHeight / 2,
                                {{0, Lighter(tint, 0.5)}, {1, tint}}));
    // A faint lattice on the panel, in the suit's robe colour.
    doc.Defs("<pattern id=\"" + ids("lattice") +
             "\" patternUnits=\"userSpaceOnUse\" width=\"14\" height=\"14\">" +
             svg::Path("M0 7 L7 0 L14 7 L7 14 Z", {{"fill", "none"},
                                                   {"stroke", svg::Hex(f.robe.robe)},
                                                   {"stroke-width", "0.8"},
                                                   {"opacity", "0.16"}}) +
             "</pattern>");
    // The clip belongs to the half itself, so when the group is turned below, the cut turns with
    // it and keeps the lower figure on its own side.
    const std::string half =
        svg::Group(svg::Rect(0, 0, kCardWidth, kCardHeight, {{"fill", ids.Url("panel")}}) +
                       svg::Rect(0, 0, kCardWidth, kCardHeight, {{"fill", ids.Url("lattice")}}) +
                       UpperFigure(f),
                   {{"clip-path", ids.Url("upper")}});
    const std::string mirrored =
        svg::Group(half, {{"transform", "rotate(180 " + svg::Num(kCardWidth / 2) + " " +
                                            svg::Num(kCardHeight / 2) + ")"}});
    // The frame's clip is applied once around both halves, outside the rotation, so neither figure
    // can spill into the index corners.
    std::string s = svg::Group(half + mirrored, {{"clip-path", ids.Url("frame")}});
    // The seam between the halves, and the frame in the suit's ink with a gold inner line.
    s += svg::Line(0, kCardHeight / 2 + kSlant, kCardWidth, kCardHeight / 2 - kSlant,
                   {{"stroke", svg::Hex(style.ink.goldDark)},
                    {"stroke-width", "2"},
                    {"clip-path", ids.Url("frame")}});
    // The outline is left unclipped: its 3-unit stroke is centred on the path, and the frame's
    // clip would cut away the outer half.
    s += svg::Path(FramePath(), {{"fill", "none"},
                                 {"stroke", svg::Hex(style.SuitInk(color))},
                                 {"stroke-width", "3"},
                                 {"stroke-linejoin", "round"}});
    return s;
}

}  // namespace ks::art
