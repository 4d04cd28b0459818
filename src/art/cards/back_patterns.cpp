/*
 * Draws each card back as SVG text. A public function picks its colours, builds a small repeating
 * tile in tile coordinates and a centre piece in card coordinates, and hands both to Compose in a
 * BackLook. Compose stacks the border, field, repeated tile, glow and frame lines, and lays the
 * centre piece on top. All backs but the lattice build that centre piece with Medallion. The style
 * supplies only the set's name and the edge ink; the other colours are fixed in each function.
 */
#include "art/cards/back_patterns.h"

#include <cmath>

#include "art/cards/card_size.h"
#include "art/cards/drawing.h"
#include "art/cards/shapes.h"
#include "art/svg.h"

namespace ks::art {

namespace {

constexpr double kMargin = 12;  // the light border around the pattern
constexpr double kPi = 3.14159265358979;

// Starts the repeat so that one tile's middle falls on the card's middle. On a card 250 wide, a 22
// wide tile gives 125 - 11 = 114, and 114 modulo 22 is 4: tiles begin at 4, 26 and so on, and the
// one at 114 spans 114 to 136, centred on 125. Whatever a tile draws outside 0 to w or 0 to h is
// cut off, so a mark on its edge must be drawn again at the opposite edge.
std::string PatternDef(const Ids& ids, double w, double h, const std::string& tile) {
    // Offset so the pattern sits symmetrically about the card's centre.
    const double ox = std::fmod(kCardWidth / 2 - w / 2, w),
                 oy = std::fmod(kCardHeight / 2 - h / 2, h);
    return "<pattern id=\"" + ids("tile") + "\" patternUnits=\"userSpaceOnUse\" x=\"" +
           svg::Num(ox) + "\" y=\"" + svg::Num(oy) + "\" width=\"" + svg::Num(w) + "\" height=\"" +
           svg::Num(h) + "\">" + tile + "</pattern>";
}

// The back functions fill this by position, so swapping two colours or two sizes here would still
// compile and quietly change the pictures.
struct BackLook {
    // Goes into the SVG ids, so two looks of one set need different names.
    std::string name;
    unsigned margin, field, line;
    // The repeat step. The marks in the tile are placed for exactly this size, so both must change
    // together.
    double tileW, tileH;
    std::string tile;
    std::string centre;  // drawn over the pattern in the middle, may be empty
};

// Later shapes cover earlier ones, so the order of the Add calls matters: a field added after the
// tile would hide it.
std::string Compose(const CardStyle& style, const BackLook& look) {
    svg::Document doc(kCardWidth, kCardHeight);
    const Ids ids(std::string(style.name) + "-back-" + look.name);
    const double r = kCardCornerRadius;
    // Only defines the tile; it shows where a shape below is filled through ids.Url with the same
    // name.
    doc.Defs(PatternDef(ids, look.tileW, look.tileH, look.tile));
    doc.Defs(UserRadialGradient(ids("glow"), kCardWidth / 2, kCardHeight / 2, kCardHeight * 0.62,
                                {{0, 0xffffff}, {1, 0x000000}}, {0.16, 0.3}));
    doc.Add(
        svg::RoundRect(1.5, 2.5, kCardWidth - 3, kCardHeight - 3.5, r,
                       {{"fill", svg::Hex(Darker(style.ink.edge, 0.35))}, {"opacity", "0.45"}}));
    // The 3 wide stroke is centred on the outline, so an inset of 1.5 is the least that keeps its
    // outer half inside the picture.
    doc.Add(svg::RoundRect(1.5, 1.5, kCardWidth - 3, kCardHeight - 3.5, r,
                           {{"fill", svg::Hex(look.margin)},
                            {"stroke", svg::Hex(style.ink.edge)},
                            {"stroke-width", "3"}}));
    const double x = kMargin, y = kMargin, w = kCardWidth - 2 * kMargin,
                 h = kCardHeight - 2 * kMargin;
    // The tiles leave gaps, so the plain field has to lie beneath them.
    doc.Add(svg::RoundRect(x, y, w, h, r - 6, {{"fill", svg::Hex(look.field)}}));
    doc.Add(svg::RoundRect(x, y, w, h, r - 6, {{"fill", ids.Url("tile")}}));
    // Light in the middle, shade at the rim: the pattern reads as a surface, not wallpaper.
    doc.Add(svg::RoundRect(x, y, w, h, r - 6, {{"fill", ids.Url("glow")}}));
    // Two frame lines, 7 and 12 units inside the field. The corner radius shrinks as the inset
    // grows, so the rounded corners nest; this needs a card corner radius above 11.
    doc.Add(svg::RoundRect(
        x + 7, y + 7, w - 14, h - 14, r - 9,
        {{"fill", "none"}, {"stroke", svg::Hex(look.line)}, {"stroke-width", "2.6"}}));
    doc.Add(
        svg::RoundRect(x + 12, y + 12, w - 24, h - 24, r - 11,
                       {{"fill", "none"}, {"stroke", svg::Hex(look.line)}, {"stroke-width", "1"}}));
    doc.Add(svg::RoundRect(
        x, y, w, h, r - 6,
        {{"fill", "none"}, {"stroke", svg::Hex(Darker(look.field, 0.4))}, {"stroke-width", "2"}}));
    doc.Add(look.centre);
    return doc.str();
}

// Gives attribute text, not an element, for path tags written by hand. It already sets fill to
// none, so such a tag must not name a fill again: a repeated attribute is not valid XML.
std::string Stroke(unsigned c, double w, double opacity = 1) {
    return "stroke=\"" + svg::Hex(c) + "\" stroke-width=\"" + svg::Num(w) + "\" opacity=\"" +
           svg::Num(opacity) + "\" fill=\"none\"";
}

// A round medallion with a motif, for the centre of a back.
std::string Medallion(unsigned field, unsigned line, double radius, const std::string& motif) {
    // The motif comes last and is not clipped, so its size is up to the caller. With radius 46 the
    // inner ring lies at 40, and the rosette's petals, ending at 35, stay clear of it.
    const double cx = kCardWidth / 2, cy = kCardHeight / 2;
    std::string s;
    s += svg::Circle(cx, cy, radius + 6, {{"fill", svg::Hex(Darker(field, 0.25))}});
    s +=
        svg::Circle(cx, cy, radius,
                    {{"fill", svg::Hex(field)}, {"stroke", svg::Hex(line)}, {"stroke-width", "3"}});
    s += svg::Circle(cx, cy, radius - 6,
                     {{"fill", "none"}, {"stroke", svg::Hex(line)}, {"stroke-width", "1"}});
    s += motif;
    return s;
}

}  // namespace

std::string CrimsonLatticeBack(const CardStyle& style) {
    const unsigned field = 0xa3242f, line = 0xe2b257;
    // The two empty strings are the tile and the centre, filled in below before Compose reads
    // them.
    BackLook look{"lattice", 0xf7f0e1, field, line, 22, 22, "", ""};
    const std::string thin = Stroke(Lighter(field, 0.35), 1.1);
    // Both lines run from corner to corner, so they carry on in the neighbouring tiles as an
    // unbroken lattice.
    look.tile = "<path d=\"M0 0 L22 22 M22 0 L0 22\" " + thin + "/>";
    look.tile += svg::Path(PathData().Poly({{11, 5}, {17, 11}, {11, 17}, {5, 11}}).str(),
                           {{"fill", svg::Hex(Darker(field, 0.22))}});
    look.tile += svg::Circle(11, 11, 1.8, {{"fill", svg::Hex(line)}});
    // A tile shows only a quarter of each corner dot; the four tiles meeting there make it whole.
    // Without one of these circles every dot would miss a quarter.
    look.tile += svg::Circle(0, 0, 2.2, {{"fill", svg::Hex(line)}}) +
                 svg::Circle(22, 0, 2.2, {{"fill", svg::Hex(line)}}) +
                 svg::Circle(0, 22, 2.2, {{"fill", svg::Hex(line)}}) +
                 svg::Circle(22, 22, 2.2, {{"fill", svg::Hex(line)}});
    const double cx = kCardWidth / 2, cy = kCardHeight / 2;
    std::string diamond = svg::Path(
        PathData().Poly({{cx, cy - 62}, {cx + 42, cy}, {cx, cy + 62}, {cx - 42, cy}}).str(),
        {{"fill", svg::Hex(field)}, {"stroke", svg::Hex(line)}, {"stroke-width", "3"}});
    diamond += svg::Path(
        PathData().Poly({{cx, cy - 50}, {cx + 33, cy}, {cx, cy + 50}, {cx - 33, cy}}).str(),
        {{"fill", "none"}, {"stroke", svg::Hex(line)}, {"stroke-width", "1"}});
    diamond += svg::Path(StarPath(cx, cy, 4, 24, 7), {{"fill", svg::Hex(line)}});
    look.centre = diamond;
    return Compose(style, look);
}

std::string BlueRosetteBack(const CardStyle& style) {
    const unsigned field = 0x1f3d73, line = 0xd9b45a, petal = 0x6f9bd8;
    BackLook look{"rosette", 0xf4f1e8, field, line, 38, 38, "", ""};
    // One petal above the middle, turned about 19, 19 in steps of 45 degrees. It lies 8 off the
    // middle with a half length of 7.2, so it ends 15.2 out, inside the tile's half width of 19,
    // and needs no copies at the edges.
    for (int i = 0; i < 8; ++i)
        look.tile += svg::Ellipse(19, 11, 3.4, 7.2,
                                  {{"fill", svg::Hex(i % 2 ? Darker(petal, 0.2) : petal)},
                                   {"transform", "rotate(" + svg::Num(i * 45) + " 19 19)"}});
    look.tile += svg::Circle(19, 19, 3.6, {{"fill", svg::Hex(line)}});
    // The loop takes its element type from the first entry, so that one has to keep std::pair.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {38.0, 0.0}, {0.0, 38.0}, {38.0, 38.0}})
        look.tile +=
            svg::Path(StarPath(x, y, 4, 5.5, 1.8), {{"fill", svg::Hex(Lighter(petal, 0.3))}});
    std::string motif;
    const double cx = kCardWidth / 2, cy = kCardHeight / 2;
    // Twelve petals 30 degrees apart, each from 5 to 35 units off the centre. The even count lets
    // the two colours alternate all the way round.
    for (int i = 0; i < 12; ++i)
        motif += svg::Ellipse(cx, cy - 20, 6, 15,
                              {{"fill", svg::Hex(i % 2 ? line : Lighter(petal, 0.2))},
                               {"transform", "rotate(" + svg::Num(i * 30) + " " + svg::Num(cx) +
                                                 " " + svg::Num(cy) + ")"}});
    // A radius of 8 covers the petals' inner ends, which stop at 5.
    motif += svg::Circle(
        cx, cy, 8, {{"fill", svg::Hex(line)}, {"stroke", svg::Hex(field)}, {"stroke-width", "2"}});
    look.centre = Medallion(field, line, 46, motif);
    return Compose(style, look);
}

std::string KeepstoneBack(const CardStyle& style) {
    const unsigned field = 0x1d5a4b, line = 0xe0b75e;
    BackLook look{"keepstone", 0xf6efdf, field, line, 28, 28, "", ""};
    // Overlapping scales hanging in rows, each with a light rim, like a slate roof in the sun.
    const std::string rim = Stroke(Lighter(field, 0.42), 1.2);
    const std::string dark = Stroke(Darker(field, 0.35), 2.6);
    // Sweep flag 0 makes each arc hang below its ends. The row at y 14 is shifted by half a tile
    // and touches the bottom edge at y 28, where the lower half of its stroke is cut off; the row
    // at y -14 draws that missing half at the top of the next tile.
    const std::string arcs =
        "M0 0 A14 14 0 0 0 28 0 M-14 14 A14 14 0 0 0 14 14 M14 14 A14 14 0 0 0 42 14 "
        "M-14 -14 A14 14 0 0 0 14 -14 M14 -14 A14 14 0 0 0 42 -14";
    look.tile += "<path d=\"" + arcs + "\" " + dark + "/>";
    // Narrower than the dark stroke and moved up by 1.2, so the dark still shows beneath it as a
    // shadow.
    look.tile += "<path d=\"" + arcs + "\" transform=\"translate(0 -1.2)\" " + rim + "/>";
    look.tile += svg::Circle(14, 7, 1.5, {{"fill", svg::Hex(line)}, {"opacity", "0.7"}});
    // This dot and the next are the two halves of one dot on the side edge, half a tile across and
    // down from the dot at 14, 7.
    look.tile += svg::Circle(0, 21, 1.5, {{"fill", svg::Hex(line)}, {"opacity", "0.7"}});
    look.tile += svg::Circle(28, 21, 1.5, {{"fill", svg::Hex(line)}, {"opacity", "0.7"}});
    // The house emblem: a keep of stacked stones under a keystone arch.
    const double cx = kCardWidth / 2, cy = kCardHeight / 2;
    std::string motif;
    const std::string gold = svg::Hex(line), deep = svg::Hex(Darker(field, 0.3));
    PathData keep;
    // Runs clockwise from the bottom left. The top is 4 units wider than the wall on each side,
    // with three merlons and two gaps 10 wide and 8 deep.
    keep.M(cx - 26, cy + 32).L(cx - 26, cy - 14).L(cx - 30, cy - 14).L(cx - 30, cy - 30);
    keep.L(cx - 20, cy - 30).L(cx - 20, cy - 22).L(cx - 10, cy - 22).L(cx - 10, cy - 30);
    keep.L(cx + 10, cy - 30).L(cx + 10, cy - 22).L(cx + 20, cy - 22).L(cx + 20, cy - 30);
    keep.L(cx + 30, cy - 30).L(cx + 30, cy - 14).L(cx + 26, cy - 14).L(cx + 26, cy + 32).Z();
    motif += svg::Path(keep.str(), {{"fill", gold}});
    // Each y is the top of a course 10 high: cy - 8, + 2, + 12 and + 22, so the last one ends at
    // the keep's base, cy + 32.
    for (int row = 0; row < 4; ++row) {
        const double y = cy - 8 + row * 10;
        motif += svg::Line(cx - 26, y, cx + 26, y, {{"stroke", deep}, {"stroke-width", "1.2"}});
        for (int k = 0; k < 3; ++k) {
            // Odd rows shift by half a stone, so the joints are staggered. Even rows get joints at
            // -17, 0 and 17 from the centre, odd rows at -8.5, 8.5 and 25.5; the test below drops
            // the last, which would nearly touch the wall's edge at 26.
            const double x = cx - 17 + k * 17 + (row % 2 ? 8.5 : 0);
            if (x < cx + 24)
                motif += svg::Line(x, y, x, y + 10, {{"stroke", deep}, {"stroke-width", "1.2"}});
        }
    }
    PathData door;
    // Drawn after the stones so that it covers their joints. The arch is a half circle of radius
    // 9, so its top is at cy + 7.
    door.M(cx - 9, cy + 32)
        .L(cx - 9, cy + 16)
        .A(9, 9, 0, false, true, cx + 9, cy + 16)
        .L(cx + 9, cy + 32)
        .Z();
    motif += svg::Path(door.str(), {{"fill", deep}});
    PathData keystone;
    // A wedge from cy + 3 to cy + 9, wider at the top, that straddles the arch's highest point.
    keystone.Poly({{cx - 5, cy + 3}, {cx + 5, cy + 3}, {cx + 3.5, cy + 9}, {cx - 3.5, cy + 9}});
    motif += svg::Path(keystone.str(), {{"fill", gold}, {"stroke", deep}, {"stroke-width", "0.8"}});
    for (int i = 0; i < 8; ++i) {
        const double a = kPi * i / 4;
        motif += svg::Path(StarPath(cx + 44 * std::cos(a), cy + 44 * std::sin(a), 4, 4.5, 1.5),
                           {{"fill", gold}});
    }
    look.centre = Medallion(field, line, 54, motif);
    return Compose(style, look);
}

std::string PlumWaveBack(const CardStyle& style) {
    const unsigned field = 0x59296b, line = 0xe6c170;
    BackLook look{"wave", 0xf5efe6, field, line, 32, 16, "", ""};
    // Rows of nested arcs, like waves on a pond.
    for (double r : {16.0, 11.0, 6.0}) {
        // Comparing doubles with == is exact here, because r takes its values straight from the
        // list above. The largest ring gets the lighter, thicker line.
        const std::string st =
            Stroke(r == 16 ? Lighter(field, 0.45) : Lighter(field, 0.28), r == 16 ? 1.6 : 1.1);
        // Sweep flag 1 bends the arc upward around 16, 16. For r = 6 it runs from x 10 to x 22.
        look.tile += "<path d=\"M" + svg::Num(16 - r) + " 16 A" + svg::Num(r) + " " + svg::Num(r) +
                     " 0 0 1 " + svg::Num(16 + r) + " 16\" " + st + "/>";
        // The same rings half a tile aside and 8 higher, around x 0 and x 32. Each side edge cuts
        // its rings in half, and the neighbouring tile adds the other half.
        look.tile += "<path d=\"M" + svg::Num(-r) + " 8 A" + svg::Num(r) + " " + svg::Num(r) +
                     " 0 0 1 " + svg::Num(r) + " 8 M" + svg::Num(32 - r) + " 8 A" + svg::Num(r) +
                     " " + svg::Num(r) + " 0 0 1 " + svg::Num(32 + r) + " 8\" " + st + "/>";
    }
    const double cx = kCardWidth / 2, cy = kCardHeight / 2;
    std::string motif;
    // The petals are 17 off the centre with a half length of 17, so their inner tips all meet
    // there, under the circle that follows.
    for (int i = 0; i < 6; ++i)
        motif += svg::Ellipse(cx, cy - 17, 8, 17,
                              {{"fill", svg::Hex(i % 2 ? Lighter(field, 0.35) : line)},
                               {"transform", "rotate(" + svg::Num(i * 60) + " " + svg::Num(cx) +
                                                 " " + svg::Num(cy) + ")"}});
    motif += svg::Circle(cx, cy, 7, {{"fill", svg::Hex(line)}});
    look.centre = Medallion(field, line, 44, motif);
    return Compose(style, look);
}

std::string AmberStarBack(const CardStyle& style) {
    const unsigned field = 0x8f4f1a, line = 0xf3d58c;
    BackLook look{"star", 0xf8f1e2, field, line, 30, 30, "", ""};
    // Two squares on one diagonal are enough: the bare field fills the other two quarters, and
    // repeating makes a checkerboard.
    look.tile += svg::Rect(0, 0, 15, 15, {{"fill", svg::Hex(Darker(field, 0.12))}});
    look.tile += svg::Rect(15, 15, 15, 15, {{"fill", svg::Hex(Darker(field, 0.12))}});
    look.tile +=
        svg::Path(StarPath(15, 15, 8, 7, 3), {{"fill", svg::Hex(line)}, {"opacity", "0.9"}});
    look.tile += svg::Circle(0, 0, 2, {{"fill", svg::Hex(Lighter(field, 0.4))}}) +
                 svg::Circle(30, 0, 2, {{"fill", svg::Hex(Lighter(field, 0.4))}}) +
                 svg::Circle(0, 30, 2, {{"fill", svg::Hex(Lighter(field, 0.4))}}) +
                 svg::Circle(30, 30, 2, {{"fill", svg::Hex(Lighter(field, 0.4))}});
    const double cx = kCardWidth / 2, cy = kCardHeight / 2;
    std::string motif = svg::Path(StarPath(cx, cy, 8, 34, 15), {{"fill", svg::Hex(line)}});
    // Turned by half the 45 degree step, so its points fall in the valleys of the large star. They
    // reach 18 where those valleys lie at 15, which parts the gold into eight separate rays.
    motif += svg::Path(StarPath(cx, cy, 8, 18, 8, kPi / 8), {{"fill", svg::Hex(field)}});
    motif += svg::Circle(cx, cy, 5, {{"fill", svg::Hex(line)}});
    look.centre = Medallion(field, line, 46, motif);
    return Compose(style, look);
}

std::string BoldCheckBack(const CardStyle& style) {
    // Strong light and dark squares: the back reads as a back at any size.
    const unsigned field = 0x14306b, line = 0xffd34a;
    BackLook look{"boldcheck", 0xffffff, field, line, 36, 36, "", ""};
    look.tile += svg::Rect(0, 0, 18, 18, {{"fill", svg::Hex(Lighter(field, 0.3))}});
    look.tile += svg::Rect(18, 18, 18, 18, {{"fill", svg::Hex(Lighter(field, 0.3))}});
    const double cx = kCardWidth / 2, cy = kCardHeight / 2;
    std::string motif = svg::Circle(cx, cy, 30, {{"fill", svg::Hex(line)}});
    motif += svg::Circle(cx, cy, 14, {{"fill", svg::Hex(field)}});
    look.centre = Medallion(field, line, 48, motif);
    return Compose(style, look);
}

std::string SunburstBack(const CardStyle& style) {
    const unsigned field = 0x202020, line = 0xffc928;
    BackLook look{"sunburst", 0xfff6d8, field, line, 40, 40, "", ""};
    look.tile += svg::Path(StarPath(20, 20, 4, 9, 3), {{"fill", svg::Hex(Darker(line, 0.45))}});
    const double cx = kCardWidth / 2, cy = kCardHeight / 2;
    std::string motif;
    // Each wedge is 10 wide at 40 units out, about 14 degrees, against a step of 22.5, so the
    // field shows between the rays. Their outer corners reach about 40.3, just inside the
    // medallion's ring at 42.
    for (int i = 0; i < 16; ++i)
        motif += svg::Path(PathData().Poly({{cx, cy}, {cx - 5, cy - 40}, {cx + 5, cy - 40}}).str(),
                           {{"fill", svg::Hex(i % 2 ? line : Lighter(line, 0.4))},
                            {"transform", "rotate(" + svg::Num(i * 22.5) + " " + svg::Num(cx) +
                                              " " + svg::Num(cy) + ")"}});
    motif += svg::Circle(cx, cy, 12, {{"fill", svg::Hex(line)}});
    look.centre = Medallion(field, line, 48, motif);
    return Compose(style, look);
}

std::string MeadowBack(const CardStyle& style) {
    const unsigned field = 0x2f6b2a, line = 0xf0d27a;
    BackLook look{"meadow", 0xf3f5e6, field, line, 26, 26, "", ""};
    // Small four-leaf sprigs on the diagonal.
    for (int i = 0; i < 4; ++i)
        look.tile += svg::Ellipse(13, 8.5, 3, 4.5,
                                  {{"fill", svg::Hex(Lighter(field, 0.3))},
                                   {"transform", "rotate(" + svg::Num(i * 90) + " 13 13)"}});
    look.tile += svg::Circle(0, 0, 1.8, {{"fill", svg::Hex(line)}}) +
                 svg::Circle(26, 26, 1.8, {{"fill", svg::Hex(line)}}) +
                 svg::Circle(26, 0, 1.8, {{"fill", svg::Hex(line)}}) +
                 svg::Circle(0, 26, 1.8, {{"fill", svg::Hex(line)}});
    const double cx = kCardWidth / 2, cy = kCardHeight / 2;
    std::string motif;
    // Each leaf starts at the centre and ends 32 units out, well inside the ring at 40.
    for (int i = 0; i < 4; ++i)
        motif += svg::Ellipse(cx, cy - 16, 11, 16,
                              {{"fill", svg::Hex(line)},
                               {"transform", "rotate(" + svg::Num(i * 90) + " " + svg::Num(cx) +
                                                 " " + svg::Num(cy) + ")"}});
    motif += svg::Circle(cx, cy, 6, {{"fill", svg::Hex(field)}});
    look.centre = Medallion(field, line, 46, motif);
    return Compose(style, look);
}

std::string OceanBack(const CardStyle& style) {
    const unsigned field = 0x0f5e78, line = 0xe9d08a;
    BackLook look{"ocean", 0xeef6f7, field, line, 30, 30, "", ""};
    // The diamond stays 4 units off every tile edge, so nothing is cut and neighbouring points end
    // 8 units apart.
    look.tile += svg::Path(
        PathData().Poly({{15, 4}, {26, 15}, {15, 26}, {4, 15}}).str(),
        {{"fill", "none"}, {"stroke", svg::Hex(Lighter(field, 0.4))}, {"stroke-width", "1.4"}});
    look.tile += svg::Circle(15, 15, 2.2, {{"fill", svg::Hex(line)}});
    const double cx = kCardWidth / 2, cy = kCardHeight / 2;
    std::string motif = svg::Path(
        PathData().Poly({{cx, cy - 34}, {cx + 24, cy}, {cx, cy + 34}, {cx - 24, cy}}).str(),
        {{"fill", svg::Hex(line)}});
    motif += svg::Path(StarPath(cx, cy, 4, 12, 4), {{"fill", svg::Hex(field)}});
    look.centre = Medallion(field, line, 46, motif);
    return Compose(style, look);
}

}  // namespace ks::art
