/*
 * Draws roofs, domes, flags and hangings as layers of SVG paths added to the caller's Sketch.
 * Functions work out a few anchor points from their arguments, subtracting heights because y grows
 * downward, and then add shapes from the bottom layer up, with shading over colour and trim near
 * the end. The cone, pyramid, hip and gable roofs share Cover for their tiled faces, while the two
 * domes paint a gradient of their own. Gradients are registered with Def and then named in a
 * url(#...) fill. They carry a fixed id when their stops are constant and one from NewId when the
 * stops depend on the roof's colours.
 */
#include "art/castles/castle_roofs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/svg.h"

namespace ks::art::castle {

using svg::Num;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Registers the light for a cone and returns the fill that refers to it, so it can be passed
// straight to Cover. The stops do not depend on the arguments, which is why one constant id is
// enough. They are brightest a quarter of the way across and darkest at the right edge.
std::string RoofShade(Sketch& s) {
    s.Def("shCone", LinearGradientDef("shCone", 0, 0, 1, 0,
                                      {{0, 0xffffff, 0.12},
                                       {0.25, 0xffffff, 0.3},
                                       {0.5, 0xffffff, 0.02},
                                       {0.78, 0x000000, 0.22},
                                       {1, 0x000000, 0.55}}));
    return "url(#shCone)";
}

// Lays flat colour, tile pattern, light and outline over the same shape in that order: the light
// has to tint the tiles as well as the colour, and the outline must stay unshaded. An empty light
// leaves that layer out.
void Cover(Sketch& s, const Pen& shape, const Roof& roof, const std::string& light,
           double tileScale) {
    s.Add(PathEl(shape, Rgb(roof.face)), shape.box());
    s.Add(PathEl(shape, UseTilePattern(s, roof, tileScale)), shape.box());
    if (!light.empty()) s.Add(PathEl(shape, light), shape.box());
    Outline(s, shape, roof.edge, 2);
}

}  // namespace

void ConeRoof(Sketch& s, double cx, double yEave, double R, double h, const Roof& roof,
              unsigned finial, double flare) {
    // e is how far the round eave bulges downward. The curves below put their control point at 2 *
    // e because a quadratic reaches half way to it: R = 50 gives e = 8, a control point 16 down
    // and a lowest point 8 down.
    const double e = R * 0.16;
    const double top = yEave - h;
    Pen shadow;
    shadow.Ellipse(cx, yEave + e + 5, R * 0.78, 9);
    Tint(s, shadow, 0x000000, 0.28);
    // With flare 0 the control points lie at the middle of straight sides, (0.5 R, 0.5 h), and the
    // cone is plain. A larger flare pulls them inward and down, so the sides curve in and spread
    // at the eave. For R = 16, h = 78 and flare 0.2 they are about 7.0 out and 33.1 up, where a
    // straight side would be 9.2 out.
    const double kx = R * (0.5 - 0.32 * flare), ky = h * (0.5 - 0.38 * flare);
    Pen cone;
    cone.M(cx - R, yEave).Q(cx - kx, yEave - ky, cx, top).Q(cx + kx, yEave - ky, cx + R, yEave);
    cone.Q(cx, yEave + 2 * e, cx - R, yEave).Z();
    // Tiles scale with the radius within limits, so that small turrets keep legible tiles: R = 16
    // would give 0.27 and is raised to 0.7, while R = 72 gives 1.2.
    Cover(s, cone, roof, RoofShade(s), std::clamp(R / 60, 0.7, 1.4));
    // The eave's lip.
    Pen lip;
    lip.M(cx - R + 1, yEave - 1).Q(cx, yEave + 2 * e - 1, cx + R - 1, yEave - 1);
    Outline(s, lip, Darken(roof.shade, 0.2), 4);
    Outline(s, lip, Lighten(roof.face, 0.25), 1.2, 0.7);
    // A finial colour of 0 means no finial, so pure black cannot be asked for. The size follows
    // the radius but does not fall below 3.
    if (finial) Finial(s, cx, top, std::max(3.0, R * 0.09), finial);
}

void PyramidRoof(Sketch& s, double x0, double x1, double yEave, double h, double side,
                 const Roof& roof, unsigned finial) {
    const double o = 7;
    // The apex stands over the middle of the whole tower, front face plus side face. With x0 =
    // 884, x1 = 1036 and side = 28 it is at 974, to the right of the front face's own centre at
    // 960.
    const double ax = (x0 + x1 + side) / 2, ay = yEave - h;
    Pen front;
    front.Poly({{x0 - o, yEave}, {x1 + o * 0.5, yEave}, {ax, ay}});
    Pen back;
    // Both faces use the same corner at x1 + 3.5 and the same apex, so they meet without a gap.
    // The far corner is 2 higher, which hints at depth.
    back.Poly({{x1 + o * 0.5, yEave}, {x1 + side + o, yEave - 2}, {ax, ay}});
    Pen shadow;
    shadow.Rect(x0, yEave, x1 + side - x0, 10);
    Tint(s, shadow, 0x000000, 0.25);
    s.Def("shPyr",
          LinearGradientDef("shPyr", 0, 0, 0.6, 1,
                            {{0, 0xffffff, 0.24}, {0.6, 0xffffff, 0.02}, {1, 0x000000, 0.12}}));
    Cover(s, front, roof, "url(#shPyr)", 1);
    // The side face gets a Roof whose main colour is replaced by the shade colour, so its flat
    // fill is darker before the SIDE shading goes on top.
    Cover(s, back, Roof{roof.shade, roof.shade, roof.line, roof.edge}, UseShade(s, Shade::SIDE), 1);
    Pen eave;
    eave.M(x0 - o, yEave).L(x1 + side + o, yEave - 2);
    Outline(s, eave, Darken(roof.shade, 0.2), 4);
    if (finial) Finial(s, ax, ay, 4, finial);
}

void HipRoof(Sketch& s, double x0, double x1, double yEave, double h, double inset,
             const Roof& roof) {
    // o is the overhang beyond the walls. The ridge runs from x0 + inset to x1 - inset, so inset
    // must stay below half the width or its ends cross. A wall from 660 to 868 with inset 50 has
    // its ridge from 710 to 818.
    const double o = 9;
    const double yr = yEave - h;
    Pen shadow;
    shadow.Rect(x0, yEave, x1 - x0, 10);
    Tint(s, shadow, 0x000000, 0.25);
    Pen face;
    face.Poly({{x0 - o, yEave}, {x0 + inset, yr}, {x1 - inset, yr}, {x1 + o, yEave}});
    s.Def("shHip",
          LinearGradientDef("shHip", 0, 0, 0, 1,
                            {{0, 0xffffff, 0.22}, {0.5, 0xffffff, 0.04}, {1, 0x000000, 0.16}}));
    Cover(s, face, roof, "url(#shHip)", 1.1);
    Pen left;
    // The hip ends are not separate tiled faces but tinted triangles over the front, light on the
    // left and dark on the right, in keeping with light from the left. They have to come after
    // Cover or the tiles would hide them.
    left.Poly({{x0 - o, yEave}, {x0 + inset, yr}, {x0 + inset * 0.55, yEave}});
    Tint(s, left, 0xffffff, 0.1);
    Pen right;
    right.Poly({{x1 + o, yEave}, {x1 - inset, yr}, {x1 - inset * 0.4, yEave}});
    Tint(s, right, 0x000000, 0.28);
    Pen ridge;
    ridge.M(x0 + inset, yr).L(x1 - inset, yr);
    Outline(s, ridge, Darken(roof.shade, 0.25), 4);
    Pen hips;
    hips.M(x0 - o, yEave).L(x0 + inset, yr).M(x1 + o, yEave).L(x1 - inset, yr);
    Outline(s, hips, Darken(roof.shade, 0.2), 2.4, 0.8);
    Pen eave;
    eave.M(x0 - o, yEave).L(x1 + o, yEave);
    Outline(s, eave, Darken(roof.shade, 0.2), 4);
}

void GableRoof(Sketch& s, double x0, double x1, double yEave, double h, double depth,
               const Roof& roof, unsigned gableWall) {
    const double o = 10, cx = (x0 + x1) / 2, ay = yEave - h;
    // With depth 34 the lift is 8.5. The far ends of the ridge and of the eave are both raised by
    // it, so the two lines stay parallel and the slope is a true parallelogram apart from the
    // overhang.
    const double lift = depth * 0.25;  // the ridge runs back and a little up
    Pen slope;
    // Only the right-hand slope is drawn, as the left one is turned away behind the gable.
    slope.Poly(
        {{cx, ay}, {cx + depth, ay - lift}, {x1 + depth + o, yEave - lift}, {x1 + o, yEave}});
    Pen shadow;
    shadow.Rect(x0, yEave, x1 - x0 + depth, 10);
    Tint(s, shadow, 0x000000, 0.22);
    s.Def("shSlope",
          LinearGradientDef("shSlope", 0, 0, 0.3, 1, {{0, 0xffffff, 0.05}, {1, 0x000000, 0.3}}));
    Cover(s, slope, roof, "url(#shSlope)", 1);
    // A wall colour of 0 leaves the gable open. Its peak is set 6 below the ridge so that the
    // barge boards drawn next cover the edge.
    if (gableWall) {
        Pen gable;
        gable.Poly({{x0, yEave}, {cx, ay + 6}, {x1, yEave}});
        Solid(s, gable, gableWall, Shade::FLAT, Darken(gableWall, 0.5), 1.5);
    }
    // Barge boards along the gable's edges.
    Pen barge;
    barge.M(x0 - o, yEave + 3).L(cx, ay).L(x1 + o, yEave + 3);
    Outline(s, barge, Darken(roof.shade, 0.35), 9);
    // A stroke of 5 over one of 9 leaves a dark border of 2 on both sides of the board.
    Outline(s, barge, roof.face, 5);
    Pen ridge;
    ridge.M(cx, ay).L(cx + depth, ay - lift);
    Outline(s, ridge, Darken(roof.shade, 0.3), 3);
}

void Dome(Sketch& s, double cx, double yBase, double R, double h, const Roof& roof, bool lantern,
          unsigned finial) {
    // 0.5523 is the usual factor for making a quarter circle from a cubic curve, so each half of
    // the dome is a quarter ellipse R wide and h high.
    const double k = 0.5523, e = R * 0.12;
    Pen dome;
    dome.M(cx - R, yBase).C(cx - R, yBase - h * k, cx - R * k, yBase - h, cx, yBase - h);
    dome.C(cx + R * k, yBase - h, cx + R, yBase - h * k, cx + R, yBase);
    dome.Q(cx, yBase + 2 * e, cx - R, yBase).Z();
    // The stops come from the roof's colours, so a fixed id would clash if one sketch held two
    // domes of different colours.
    const std::string gid = s.NewId("dome");
    s.Def(gid,
          RadialGradientDef(gid, 0.32, 0.3, 0.8,
                            {{0, Lighten(roof.face, 0.45)}, {0.45, roof.face}, {1, roof.shade}}));
    s.Add(PathEl(dome, "url(#" + gid + ")"), dome.box());
    Pen ribs;
    for (double a : {-0.62, -0.22, 0.22, 0.62}) {
        // The sine crowds the ribs towards the rim as on a round surface: 0.22 lands at about 0.34
        // R and 0.62 at about 0.83 R.
        const double bx = cx + R * std::sin(a * kPi / 2) * 1.0;
        ribs.M(cx, yBase - h)
            .Q(cx + (bx - cx) * 1.25, yBase - h * 0.55, bx, yBase + e * std::cos(a));
    }
    Outline(s, ribs, Darken(roof.shade, 0.15), std::max(1.5, R * 0.03), 0.6);
    Outline(s, dome, roof.edge, 2);
    Pen band;
    band.M(cx - R, yBase).Q(cx, yBase + 2 * e, cx + R, yBase);
    Outline(s, band, Darken(roof.shade, 0.2), 5);
    Outline(s, band, Lighten(roof.face, 0.3), 1.5, 0.7);
    // top is where the finial will stand, and the lantern moves it up when there is one.
    double top = yBase - h;
    if (lantern) {
        const double lw = R * 0.22, lh = R * 0.3;
        Pen drum;
        // The drum reaches 2 below the crown so that no gap shows where the dome curves away.
        drum.Rect(cx - lw, top - lh, 2 * lw, lh + 2);
        Solid(s, drum, Lighten(roof.face, 0.3), Shade::ROUND, roof.edge, 1.4);
        Pen slots;
        for (double f : {-0.45, 0.1})
            slots.Rect(cx + lw * f, top - lh * 0.78, lw * 0.32, lh * 0.55);
        Solid(s, slots, 0x2a2a34, Shade::NONE, 0);
        Pen cap;
        cap.M(cx - lw * 1.3, top - lh).Q(cx, top - lh - lw * 2.2, cx + lw * 1.3, top - lh).Z();
        Solid(s, cap, roof.face, Shade::ROUND, roof.edge, 1.4);
        // The cap's control point is 2.2 * lw up, so its peak is 1.1 * lw above the drum, exactly
        // what is added here. For R = 100 that is 30 + 24.2 = 54.2 above the crown.
        top = top - lh - lw * 1.1;
    }
    if (finial) Finial(s, cx, top, std::max(3.0, R * 0.07), finial);
}

void OnionDome(Sketch& s, double cx, double yBase, double R, double h, const Roof& roof,
               unsigned finial) {
    const double tip = yBase - h;
    Pen bulb;
    // The neck is 0.62 R to either side at the base. The control points at 1.22 R and 1.0 R swell
    // the bulb to about 0.96 R, so it stays within the radius asked for.
    bulb.M(cx - R * 0.62, yBase);
    bulb.C(cx - R * 1.22, yBase - h * 0.3, cx - R * 1.0, yBase - h * 0.66, cx - R * 0.1,
           tip + h * 0.1);
    // The sides stop a tenth of the height below the tip, and two curves bend from there into a
    // sharp point.
    bulb.Q(cx, tip + h * 0.04, cx, tip).Q(cx, tip + h * 0.04, cx + R * 0.1, tip + h * 0.1);
    bulb.C(cx + R * 1.0, yBase - h * 0.66, cx + R * 1.22, yBase - h * 0.3, cx + R * 0.62, yBase);
    bulb.Q(cx, yBase + R * 0.14, cx - R * 0.62, yBase).Z();
    const std::string gid = s.NewId("onion");
    s.Def(gid,
          RadialGradientDef(gid, 0.32, 0.42, 0.75,
                            {{0, Lighten(roof.face, 0.5)}, {0.4, roof.face}, {1, roof.shade}}));
    s.Add(PathEl(bulb, "url(#" + gid + ")"), bulb.box());
    Pen ribs;
    // The ribs end at f * 0.62 of the radius, the same factor as the neck, so they gather in with
    // it. The middle one, with f = 0, is a straight line.
    for (double f : {-0.55, 0.0, 0.55})
        ribs.M(cx, tip).Q(cx + R * f * 1.5, yBase - h * 0.45, cx + R * f * 0.62, yBase + 2);
    Outline(s, ribs, Darken(roof.shade, 0.1), 1.5, 0.55);
    Outline(s, bulb, roof.edge, 2);
    if (finial) Finial(s, cx, tip, std::max(3.0, R * 0.08), finial);
}

void Finial(Sketch& s, double x, double y, double size, unsigned gold) {
    // y is the point the finial stands on. The spike starts 2 below it to root in the roof and
    // rises 4.2 sizes; the ball's centre is 1.3 sizes up. For size 4 that means a height of 16.8
    // and a ball from 1.2 to 9.2.
    Pen spike;
    spike.M(x, y + 2).L(x, y - size * 4.2);
    Outline(s, spike, Darken(gold, 0.45), 2.6);
    Outline(s, spike, gold, 1.2);
    Pen ball;
    ball.Ellipse(x, y - size * 1.3, size, size);
    // The highlight uses clear white and black over a flat ball, so the same gradient suits
    // whatever colour is passed.
    s.Def("shBall",
          RadialGradientDef("shBall", 0.35, 0.35, 0.7,
                            {{0, 0xffffff, 0.9}, {0.35, 0xffffff, 0.0}, {1, 0x000000, 0.35}}));
    Solid(s, ball, gold, Shade::NONE, Darken(gold, 0.5), 1);
    s.Add(PathEl(ball, "url(#shBall)"), ball.box());
}

namespace {

// Cloth from the pole at (x, yT), fw long and fh deep, rippling twice; `dir` mirrors it.
Pen Cloth(double x, double yT, double fw, double fh, int dir, double from, double to,
          bool swallowtail) {
    // from and to are fractions of the cloth's depth, so a stripe can be cut from the same
    // rippling sheet: 0.58 to 1 gives the lower 42 percent.
    auto X = [&](double f) { return x + dir * fw * f; };
    // The wave is zero at f = 0, which keeps the cloth fixed to the pole. Both edges add the same
    // wave and droop, so the depth stays constant along the length.
    auto wave = [&](double f) { return fh * 0.16 * std::sin(f * kPi * 2.2); };
    Pen p;
    p.M(X(0), yT + fh * from + wave(0));
    const int n = 8;
    for (int i = 1; i <= n; ++i) {
        const double f = static_cast<double>(i) / n;
        p.L(X(f), yT + fh * from + wave(f) + f * fh * 0.05);
    }
    // The notch is placed between the outward top edge and the returning lower edge, so it cuts
    // into the free end. It applies only to a piece that reaches the bottom of the cloth, and its
    // 0.04 is the usual 0.05 droop at 0.8 of the length.
    if (swallowtail && to >= 0.999) {
        p.L(X(0.8), yT + fh * 0.5 + wave(0.8) + 0.04 * fh);
    }
    for (int i = n; i >= 0; --i) {
        const double f = static_cast<double>(i) / n;
        p.L(X(f), yT + fh * to + wave(f) + f * fh * 0.05);
    }
    return p.Z();
}

}  // namespace

void Flag(Sketch& s, double x, double yBase, double poleH, unsigned main, unsigned stripe, int dir,
          bool swallowtail) {
    const double top = yBase - poleH;
    Pen pole;
    pole.M(x, yBase).L(x, top);
    Outline(s, pole, 0x2e2a26, 4);
    Outline(s, pole, 0x8a8174, 1.4, 0.7);
    // The cloth scales with the pole: a pole of 72 carries a flag about 44.6 long and 25.9 deep.
    // dir multiplies the length, so it must be 1 or -1.
    const double fw = poleH * 0.62, fh = poleH * 0.36, yT = top + 5;
    Pen cloth = Cloth(x, yT, fw, fh, dir, 0, 1, swallowtail);
    Solid(s, cloth, main, Shade::NONE, 0);
    Pen band = Cloth(x, yT, fw, fh, dir, 0.58, 1, swallowtail);
    Solid(s, band, stripe, Shade::NONE, 0);
    s.Def("shFold", LinearGradientDef("shFold", 0, 0, 1, 0,
                                      {{0, 0x000000, 0.1},
                                       {0.22, 0xffffff, 0.25},
                                       {0.45, 0x000000, 0.18},
                                       {0.7, 0xffffff, 0.15},
                                       {1, 0x000000, 0.22}}));
    // The folds are laid over both the cloth and its stripe so that they shade as one piece, and
    // the outline follows so that it stays crisp.
    s.Add(PathEl(cloth, "url(#shFold)"), cloth.box());
    Outline(s, cloth, Darken(main, 0.55), 1.5);
    Pen knob;
    knob.Ellipse(x, top - 2, 3.5, 3.5);
    Solid(s, knob, 0xd9b44a, Shade::NONE, 0x5a4a20, 1);
}

void Pennant(Sketch& s, double x, double yBase, double poleH, unsigned main, unsigned stripe,
             int dir) {
    const double top = yBase - poleH;
    Pen pole;
    pole.M(x, yBase).L(x, top);
    Outline(s, pole, 0x2e2a26, 3.5);
    // A pennant is as long as its pole is high and a fifth as deep. Both edges run to one point at
    // 0.55 of the depth, which makes the tapering tip.
    const double len = poleH * 1.0, fh = poleH * 0.2, yT = top + 4;
    auto X = [&](double f) { return x + dir * len * f; };
    Pen p;
    p.M(X(0), yT);
    p.C(X(0.3), yT - fh * 0.3, X(0.6), yT + fh * 0.5, X(1), yT + fh * 0.55);
    p.C(X(0.6), yT + fh * 0.75, X(0.3), yT + fh * 1.1, X(0), yT + fh).Z();
    Solid(s, p, main, Shade::NONE, Darken(main, 0.55), 1.3);
    Pen st;
    st.M(X(0.02), yT + fh * 0.5)
        .C(X(0.3), yT + fh * 0.45, X(0.6), yT + fh * 0.62, X(0.97), yT + fh * 0.56);
    Outline(s, st, stripe, std::max(2.0, fh * 0.22));
    // This repeats the shFold stops used by Flag. The id is shared, so the two lists must stay
    // equal for a sketch that holds both.
    s.Def("shFold", LinearGradientDef("shFold", 0, 0, 1, 0,
                                      {{0, 0x000000, 0.1},
                                       {0.22, 0xffffff, 0.25},
                                       {0.45, 0x000000, 0.18},
                                       {0.7, 0xffffff, 0.15},
                                       {1, 0x000000, 0.22}}));
    s.Add(PathEl(p, "url(#shFold)"), p.box());
}

void Banner(Sketch& s, double cx, double yTop, double w, double h, unsigned main, unsigned badge) {
    Pen cloth;
    cloth.M(cx - w / 2, yTop).L(cx + w / 2, yTop).L(cx + w / 2, yTop + h);
    // The middle of the lower edge is cut up by 0.4 of the width, so h has to be well above that.
    // A banner 40 wide has a notch of 16.
    cloth.L(cx, yTop + h - w * 0.4).L(cx - w / 2, yTop + h).Z();
    Solid(s, cloth, main, Shade::NONE, Darken(main, 0.55), 1.5);
    s.Def(
        "shBanner",
        LinearGradientDef(
            "shBanner", 0, 0, 1, 0,
            {{0, 0xffffff, 0.18}, {0.4, 0xffffff, 0.0}, {0.7, 0x000000, 0.1}, {1, 0x000000, 0.3}}));
    s.Add(PathEl(cloth, "url(#shBanner)"), cloth.box());
    Pen trim;
    trim.M(cx - w / 2 + 4, yTop + 6).L(cx - w / 2 + 4, yTop + h - 6);
    trim.M(cx + w / 2 - 4, yTop + 6).L(cx + w / 2 - 4, yTop + h - 6);
    Outline(s, trim, badge, 1.6, 0.8);
    Pen disc;
    disc.Ellipse(cx, yTop + h * 0.4, w * 0.26, w * 0.26);
    Solid(s, disc, badge, Shade::NONE, Darken(badge, 0.5), 1.2);
    Pen star;
    const double r = w * 0.15, yc = yTop + h * 0.4;
    // Eight points alternate between r and 0.3 r offsets, giving a four-pointed star. Its reach of
    // 0.15 w stays inside the disc's 0.26 w, so the cloth's colour shows up against the badge
    // colour.
    star.Poly({{cx, yc - r},
               {cx + r * 0.3, yc - r * 0.3},
               {cx + r, yc},
               {cx + r * 0.3, yc + r * 0.3},
               {cx, yc + r},
               {cx - r * 0.3, yc + r * 0.3},
               {cx - r, yc},
               {cx - r * 0.3, yc - r * 0.3}});
    Solid(s, star, main, Shade::NONE, 0);
    Pen rod;
    rod.M(cx - w / 2 - 6, yTop).L(cx + w / 2 + 6, yTop);
    Outline(s, rod, 0x3a2e22, 4);
    Pen ends;
    ends.Ellipse(cx - w / 2 - 7, yTop, 3, 3).Ellipse(cx + w / 2 + 7, yTop, 3, 3);
    Solid(s, ends, 0xd9b44a, Shade::NONE, 0x5a4a20, 1);
}

void Bunting(Sketch& s, double x0, double y0, double x1, double y1, double sag,
             std::initializer_list<unsigned> colors) {
    Pen line;
    // The control point is lowered by twice the sag because the curve only goes half way to it, so
    // the middle of the line hangs by exactly sag.
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2 + sag * 2;
    line.M(x0, y0).Q(mx, my, x1, y1);
    Outline(s, line, 0x3a332c, 1.5);
    // An initializer_list cannot be indexed, so the colours are copied to a vector. At least one
    // is required, since the index below is taken modulo their number.
    const std::vector<unsigned> cs(colors);
    // One flag per 22 of straight distance, rounded down, but no fewer than 3: a span of 200 gets
    // 9.
    const int n = std::max(3, static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 22));
    for (int i = 0; i < n; ++i) {
        // A flag takes the middle 70 percent of its share of the curve, which leaves a gap between
        // neighbours. Its corners come from the same quadratic as the line, so they lie on it, and
        // the tip hangs 16 below.
        const double t0 = (i + 0.15) / n, t1 = (i + 0.85) / n, tm = (i + 0.5) / n;
        auto at = [&](double t) {
            const double u = 1 - t;
            return std::pair<double, double>{u * u * x0 + 2 * u * t * mx + t * t * x1,
                                             u * u * y0 + 2 * u * t * my + t * t * y1};
        };
        const auto a = at(t0), b = at(t1), m = at(tm);
        Pen tri;
        tri.Poly({a, b, {m.first, m.second + 16}});
        Solid(s, tri, cs[static_cast<size_t>(i) % cs.size()], Shade::NONE, 0);
    }
}

}  // namespace ks::art::castle
