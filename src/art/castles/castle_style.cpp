/*
 * Turns path shapes into lit stone, roofing and timber by stacking SVG fills on a Sketch. The
 * pattern and gradient helpers register a definition in the Sketch and return the url that refers
 * to it, so the returned fill works only in a document that also holds that Sketch's definitions.
 * Masonry and Solid then add the same path several times: base colour, surface, light, outline.
 * Later elements paint over earlier ones, so the order of the Add calls decides the look.
 */
#include "art/castles/castle_style.h"

#include <cmath>

#include "art/svg.h"

namespace ks::art::castle {

using svg::Num;

// The ids are fixed and the stops take nothing from the caller, so repeated calls describe the
// same gradient. The stops are only translucent white and black, which lets one gradient light a
// shape of any colour.
std::string UseShade(Sketch& s, Shade shade) {
    switch (shade) {
        case Shade::FLAT:
            s.Def("shFlat", LinearGradientDef("shFlat", 0, 0, 0.35, 1,
                                              {{0, 0xffffff, 0.16},
                                               {0.35, 0xffffff, 0.02},
                                               {0.8, 0x000000, 0.08},
                                               {1, 0x000000, 0.3}}));
            return "url(#shFlat)";
        case Shade::ROUND:
            s.Def("shRound", LinearGradientDef("shRound", 0, 0, 1, 0,
                                               {{0, 0xffffff, 0.1},
                                                {0.22, 0xffffff, 0.26},
                                                {0.45, 0xffffff, 0.04},
                                                {0.7, 0x000000, 0.14},
                                                {0.92, 0x000000, 0.42},
                                                {1, 0x000000, 0.5}}));
            return "url(#shRound)";
        case Shade::SIDE:
            s.Def("shSide", LinearGradientDef("shSide", 0, 0, 1, 0.3,
                                              {{0, 0x000000, 0.28}, {1, 0x000000, 0.46}}));
            return "url(#shSide)";
        case Shade::NONE:
            // Leaves the switch for the empty return, which Masonry and Solid test to skip the
            // light layer.
            break;
    }
    return {};
}

std::string UseStonePattern(Sketch& s, const Stone& st) {
    const double b = st.block;
    // The id holds just what the tile depends on: the joint colour and the block size in
    // hundredths, so 0.8 ends in "_80". Stones that differ only in face, shade or edge share one
    // pattern. Anything new that changes the tile must go into the id too, or the first stone's
    // pattern is reused.
    const std::string id =
        "blk" + Rgb(st.joint).substr(1) + "_" + std::to_string(std::lround(b * 100));
    if (!s.HasDef(id)) {
        // Blocks scale with b but joints with its square root, so small blocks keep visible
        // mortar: at b = 0.25 a block is a quarter as large while the joint is half as wide, 0.65.
        const double w = 60 * b, ch = 13 * b, lw = 1.3 * std::sqrt(b);
        // A pattern clips at its tile's edge, so lines along the edge move in by half their width
        // to keep their full thickness.
        const double o = lw / 2;
        auto n = [&](double v) { return Num(v * b); };
        std::string d;
        // Three courses with staggered joints, a few blocks a shade off so the wall is not
        // a printed grid.
        d += "M0 " + Num(o) + "H" + Num(w) + "M0 " + Num(ch + o) + "H" + Num(w) + "M0 " +
             Num(2 * ch + o) + "H" + Num(w);
        // Joints in a course are 30 units apart across the seam as well: from 45 to the tile's end
        // at 60 is 15, and 15 more reach the next joint. The other courses keep the same spacing
        // from other starting points.
        d += "M" + n(15) + " 0V" + Num(ch) + "M" + n(45) + " 0V" + Num(ch);
        d += "M" + Num(o) + " " + Num(ch) + "V" + Num(2 * ch) + "M" + n(30) + " " + Num(ch) + "V" +
             Num(2 * ch);
        d += "M" + n(22) + " " + Num(2 * ch) + "V" + Num(3 * ch) + "M" + n(52) + " " + Num(2 * ch) +
             "V" + Num(3 * ch);
        std::string tile;
        tile += "<rect x=\"" + n(15) + "\" y=\"0\" width=\"" + n(30) + "\" height=\"" + Num(ch) +
                "\" fill=\"#fff\" fill-opacity=\".07\"/>";
        tile += "<rect x=\"" + n(30) + "\" y=\"" + Num(ch) + "\" width=\"" + n(30) +
                "\" height=\"" + Num(ch) + "\" fill=\"#000\" fill-opacity=\".07\"/>";
        tile += "<rect x=\"0\" y=\"" + Num(2 * ch) + "\" width=\"" + n(22) + "\" height=\"" +
                Num(ch) + "\" fill=\"#000\" fill-opacity=\".04\"/>";
        tile += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + Rgb(st.joint) +
                "\" stroke-opacity=\".6\" stroke-width=\"" + Num(lw) + "\"/>";
        // A thin lit edge under each joint reads as the blocks' bevel.
        tile += "<path d=\"M0 " + Num(lw + 0.9) + "H" + Num(w) + "M0 " + Num(ch + lw + 0.9) + "H" +
                Num(w) + "M0 " + Num(2 * ch + lw + 0.9) + "H" + Num(w) +
                "\" fill=\"none\" stroke=\"#fff\" stroke-opacity=\".14\" stroke-width=\"1\"/>";
        // User space units keep the blocks one size whatever the shape's size, and line up the
        // courses of neighbouring shapes drawn in the same coordinates. The height must stay at
        // three courses, or the repeat breaks.
        s.Def(id, "<pattern id=\"" + id + "\" patternUnits=\"userSpaceOnUse\" width=\"" + Num(w) +
                      "\" height=\"" + Num(3 * ch) + "\">" + tile + "</pattern>");
    }
    return "url(#" + id + ")";
}

std::string UseTilePattern(Sketch& s, const Roof& roof, double scale) {
    const std::string id =
        "tile" + Rgb(roof.line).substr(1) + "_" + std::to_string(std::lround(scale * 100));
    if (!s.HasDef(id)) {
        // At scale 1 the tile is 14 by 18 and holds two rows of arches, each 7 wide. A quadratic
        // curve goes only halfway to its control point, so an arch from y = 9 with its control at
        // 2.7 peaks at 5.85.
        const double w = 14 * scale, h = 9 * scale;
        std::string d = "M0 " + Num(h) + "Q" + Num(w / 4) + " " + Num(h * 0.3) + " " + Num(w / 2) +
                        " " + Num(h) + "Q" + Num(w * 3 / 4) + " " + Num(h * 0.3) + " " + Num(w) +
                        " " + Num(h);
        d += "M" + Num(-w / 2) + " " + Num(2 * h) + "Q" + Num(-w / 4) + " " + Num(h * 1.3) + " 0 " +
             Num(2 * h) + "Q" + Num(w / 4) + " " + Num(h * 1.3) + " " + Num(w / 2) + " " +
             Num(2 * h) + "Q" + Num(w * 3 / 4) + " " + Num(h * 1.3) + " " + Num(w) + " " +
             Num(2 * h);
        const std::string tile = "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + Rgb(roof.line) +
                                 "\" stroke-opacity=\".55\" stroke-width=\"" +
                                 Num(1.2 * std::sqrt(scale)) + "\"/>";
        s.Def(id, "<pattern id=\"" + id + "\" patternUnits=\"userSpaceOnUse\" width=\"" + Num(w) +
                      "\" height=\"" + Num(2 * h) + "\">" + tile + "</pattern>");
    }
    return "url(#" + id + ")";
}

std::string UsePlankPattern(Sketch& s, unsigned line, double pitch) {
    const std::string id =
        "plk" + Rgb(line).substr(1) + "_" + std::to_string(std::lround(pitch * 10));
    if (!s.HasDef(id)) {
        // The tile is two boards high, with one butt joint per board at 0.3 and 0.8 of the width.
        // Being half a tile apart, the joints never line up: a pitch of 10 gives a 50 by 20 tile
        // with joints at 15 and 40.
        const double w = pitch * 5;
        std::string d = "M0 0.6H" + Num(w) + "M0 " + Num(pitch + 0.6) + "H" + Num(w);
        d += "M" + Num(w * 0.3) + " 0.6V" + Num(pitch) + "M" + Num(w * 0.8) + " " +
             Num(pitch + 0.6) + "V" + Num(2 * pitch);
        const std::string tile = "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + Rgb(line) +
                                 "\" stroke-opacity=\".6\" stroke-width=\"1.2\"/>";
        s.Def(id, "<pattern id=\"" + id + "\" patternUnits=\"userSpaceOnUse\" width=\"" + Num(w) +
                      "\" height=\"" + Num(2 * pitch) + "\">" + tile + "</pattern>");
    }
    return "url(#" + id + ")";
}

void Masonry(Sketch& s, const Pen& shape, const Stone& st, Shade shade, bool outline) {
    const Box& b = shape.box();
    // A side face is darkened twice: it starts from the stone's shadow colour and then takes the
    // SIDE gradient over it.
    s.Add(PathEl(shape, Rgb(shade == Shade::SIDE ? st.shade : st.face)), b);
    s.Add(PathEl(shape, UseStonePattern(s, st)), b);
    const std::string light = UseShade(s, shade);
    if (!light.empty()) s.Add(PathEl(shape, light), b);
    if (outline) Outline(s, shape, st.edge);
}

void Solid(Sketch& s, const Pen& shape, unsigned color, Shade shade, unsigned edge,
           double edgeWidth) {
    s.Add(PathEl(shape, Rgb(color)), shape.box());
    const std::string light = UseShade(s, shade);
    if (!light.empty()) s.Add(PathEl(shape, light), shape.box());
    // Zero means no outline here, so a pure black edge can't be asked for this way; Outline itself
    // accepts it.
    if (edge) Outline(s, shape, edge, edgeWidth);
}

void Outline(Sketch& s, const Pen& shape, unsigned edge, double width, double opacity) {
    std::string extra = " stroke=\"" + Rgb(edge) + "\" stroke-width=\"" + Num(width) +
                        "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    if (opacity < 1) extra += " stroke-opacity=\"" + Num(opacity) + "\"";
    // A stroke is centred on its path, so half of it lies outside the shape, and the box grows by
    // that much: 1 unit for a width of 2.
    s.Add(PathEl(shape, "none", extra), shape.box().Grown(width / 2));
}

void Tint(Sketch& s, const Pen& shape, unsigned color, double opacity) {
    s.Add(PathEl(shape, Rgb(color), " fill-opacity=\"" + Num(opacity) + "\""), shape.box());
}

}  // namespace ks::art::castle
