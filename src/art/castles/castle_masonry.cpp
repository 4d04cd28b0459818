/*
 * Turns sizes and positions, with y growing downward, into paths that are filled and stroked into
 * a Sketch. Shapes are added from back to front, so the order of calls inside a function decides
 * what stays visible. Merlons and CrenelTop shape the flat battlements of Wall and of a square
 * tower's side face, while ArchShape and ArchOver supply the arches of windows, gates and bridges.
 * SquareTower calls Wall for its front; RoundTower projects its own battlements onto a circle.
 * Wall and both towers return the wall walk height, on which callers seat roofs.
 */
#include "art/castles/castle_masonry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/svg.h"

namespace ks::art::castle {

using svg::Num;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Merlon spans [x, x + w) fitted evenly between x0 and x1, starting and ending with a merlon.
std::vector<std::pair<double, double>> Merlons(double x0, double x1, const Crenels& c) {
    const double width = x1 - x0;
    // A row of n merlons has n - 1 gaps, so adding one gap to the width makes it divide evenly by
    // merlon plus gap. A width of 100 with the default 22 and 14 gives 114 / 36 = 3.17, so 3
    // merlons. The floor of 2 keeps a merlon at both ends of a very narrow face.
    int n = static_cast<int>(std::lround((width + c.gap) / (c.merlon + c.gap)));
    n = std::max(n, 2);
    // Stretches merlons and gaps by one common factor so that the rounded count fills the width
    // exactly: 100 / (3 * 22 + 2 * 14) = 1.064, which makes merlons of 23.4 and gaps of 14.9.
    const double unit = width / (n * c.merlon + (n - 1) * c.gap);
    const double mw = c.merlon * unit, gw = c.gap * unit;
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < n; ++i) out.push_back({x0 + i * (mw + gw), mw});
    return out;
}

// The top edge of a battlemented face from x0 to x1 (the pen is at (x0, yTop) already).
void CrenelTop(Pen& p, double x1, double yTop, double walk,
               const std::vector<std::pair<double, double>>& merlons) {
    // Goes along one merlon, down to the walk, across the gap and up to the next merlon. After the
    // last merlon the pen stays at yTop, so the caller can carry on down the right-hand side.
    for (size_t i = 0; i < merlons.size(); ++i) {
        const auto [mx, mw] = merlons[i];
        // The last merlon ends on x1 itself rather than on a sum of steps, so rounding leaves no
        // sliver between the battlements and the wall's edge.
        const double right = (i + 1 == merlons.size()) ? x1 : mx + mw;
        p.L(right, yTop);
        if (i + 1 < merlons.size()) {
            p.L(right, walk);
            p.L(merlons[i + 1].first, walk);
            p.L(merlons[i + 1].first, yTop);
        }
    }
}

// Arch: the pen is at (cx - w/2, ySpring); draws the semicircle over to (cx + w/2, ySpring).
void ArchOver(Pen& p, double cx, double ySpring, double w, double rise) {
    // 0.5523 is the usual control point distance for drawing a quarter circle as one cubic curve.
    // With rise equal to w / 2 the two curves make a semicircle; a smaller rise flattens them into
    // half an ellipse.
    const double k = 0.5523, r = w / 2;
    p.C(cx - r, ySpring - rise * k, cx - r * k, ySpring - rise, cx, ySpring - rise);
    p.C(cx + r * k, ySpring - rise, cx + r, ySpring - rise * k, cx + r, ySpring);
}

// Closed outline of an arched opening whose crown is exactly h above yBase. The rise is capped at
// h, so an opening lower than half its width loses its straight jambs and becomes a flat arch
// instead of reaching below its base. For w = 56, h = 86 and yBase = 780 the rise is 28, the arch
// springs at 722 and the crown is at 694.
Pen ArchShape(double cx, double yBase, double w, double h) {
    const double rise = std::min(w / 2, h);
    const double spring = yBase - h + rise;
    Pen p;
    p.M(cx - w / 2, yBase).L(cx - w / 2, spring);
    ArchOver(p, cx, spring, w, rise);
    p.L(cx + w / 2, yBase).Z();
    return p;
}

// Lays a dark strip over the full width first and then sets tapering stones on it, so the strip
// shows between them as shadow.
void Corbels(Sketch& s, double x0, double x1, double y, double h, const Stone& st) {
    Pen shadow;
    shadow.Rect(x0, y, x1 - x0, h);
    Tint(s, shadow, 0x000000, 0.32);
    // The pitch follows the height of the course but never drops below 12. With h = 9 it is 17.1,
    // so a wall 422 wide gets 25 stones at a step of 16.9. Each stone fills 0.48 of its step and
    // sits in the middle of it, leaving half a space at both ends.
    const double pitch = std::max(12.0, h * 1.9);
    const int n = std::max(2, static_cast<int>(std::lround((x1 - x0) / pitch)));
    const double step = (x1 - x0) / n, cw = step * 0.48;
    for (int i = 0; i < n; ++i) {
        const double cx = x0 + step * (i + 0.5);
        Pen c;
        c.Poly(
            {{cx - cw / 2, y}, {cx + cw / 2, y}, {cx + cw * 0.32, y + h}, {cx - cw * 0.32, y + h}});
        Solid(s, c, st.face, Shade::FLAT, 0);
        Outline(s, c, st.edge, 1.2, 0.7);
    }
}

}  // namespace

// Draws the whole face as one outline, clockwise from the left foot, so that the stone pattern
// runs unbroken from the foot into the merlons. Cheeks, cornice and slits are laid on top
// afterwards.
double Wall(Sketch& s, const WallSpec& w, const Stone& st) {
    // Since yTop is the top of the merlons, the walk lies one crenel height below it: 474 + 18 =
    // 492. Without battlements the two are the same, and the cornice is left out as well, whatever
    // its flag says.
    const double walk = w.battlements ? w.yTop + w.crenels.height : w.yTop;
    const double fs = w.footSlope;
    const auto merlons = Merlons(w.x0, w.x1, w.crenels);
    Pen p;
    p.M(w.x0 - fs, w.yBase);
    // The battered foot rises three times as far as it spreads. A footSlope of 12 starts 36 above
    // yBase and ends 12 outside x0; the mirrored line is on the right.
    if (fs > 0) p.L(w.x0, w.yBase - fs * 3);
    p.L(w.x0, w.yTop);
    if (w.battlements)
        CrenelTop(p, w.x1, w.yTop, walk, merlons);
    else
        p.L(w.x1, w.yTop);
    if (fs > 0) p.L(w.x1, w.yBase - fs * 3);
    p.L(w.x1 + fs, w.yBase).Z();
    Masonry(s, p, st, Shade::FLAT);

    if (w.battlements) {
        // The merlons' right cheeks are in shade; their caps catch the light.
        for (const auto& [mx, mw] : merlons) {
            Pen cheek;
            cheek.Rect(mx + mw - 4, w.yTop + 1, 4, w.crenels.height - 1);
            Tint(s, cheek, 0x000000, 0.2);
            Pen cap;
            cap.Rect(mx + 1, w.yTop + 1, mw - 2, 3);
            Tint(s, cap, 0xffffff, 0.22);
        }
    }
    // The band is 7 high and the corbels under it 9, so the course takes up 16 below the walk.
    // SquareTower reserves the same 16 when it places its windows, so change them together.
    if (w.cornice && w.battlements) {
        Pen band;
        band.Rect(w.x0 - 3, walk, w.x1 - w.x0 + 6, 7);
        Solid(s, band, Lighten(st.face, 0.12), Shade::FLAT, st.edge, 1.5);
        Corbels(s, w.x0, w.x1, walk + 7, 9, st);
    }
    // Slits stand in the middle of equal shares of the width, halfway between walk and foot. Their
    // height is 0.35 of that distance, at most 34, so a low wall gets shorter ones: 90 gives 31.5.
    // With slits at 0 the loop body, and with it the division, is never reached.
    for (int k = 0; k < w.slits; ++k) {
        const double cx = w.x0 + (w.x1 - w.x0) * (k + 0.5) / w.slits;
        ArrowSlit(s, cx, (walk + w.yBase) / 2, std::min(34.0, (w.yBase - walk) * 0.35),
                  Darken(st.edge, 0.4));
    }
    return walk;
}

// With battlements the tower is stacked from the top down: merlons, parapet ring, corbels, shaft.
// Without them it is a plain drum with a rim, and the returned y and yWalk are both yTop.
TowerTop RoundTower(Sketch& s, const RoundTowerSpec& t, const Stone& st) {
    const double r = t.r, cx = t.cx;
    const double e = r * 0.16;  // how far a ring bulges toward us
    if (!t.battlements) {
        // A plain drum: a roof or dome will sit on it.
        Pen body;
        const double foot = t.batter ? t.yBase - (t.yBase - t.yTop) * 0.14 : t.yBase;
        const double wide = t.batter ? r * 1.08 : r;
        body.M(cx - r, t.yTop + e).L(cx - r, foot).L(cx - wide, t.yBase);
        // The control point lies 2 * e below the ends, and a quadratic curve reaches half of that
        // at its middle, so the foot bulges by e. The curves at the rim work the same way.
        body.Q(cx, t.yBase + 2 * e, cx + wide, t.yBase).L(cx + r, foot).L(cx + r, t.yTop + e);
        body.Q(cx, t.yTop + 3 * e, cx - r, t.yTop + e).Z();
        Masonry(s, body, st, Shade::ROUND);
        Pen ring;
        ring.M(cx - r - 3, t.yTop + e).Q(cx, t.yTop + 3 * e + 2, cx + r + 3, t.yTop + e);
        ring.L(cx + r + 3, t.yTop + e + 7)
            .Q(cx, t.yTop + 3 * e + 9, cx - r - 3, t.yTop + e + 7)
            .Z();
        Solid(s, ring, Lighten(st.face, 0.1), Shade::ROUND, st.edge, 1.5);
        for (int k = 1; k <= t.windows; ++k) {
            const double y = t.yTop + (foot - t.yTop) * k / (t.windows + 1.0);
            ArrowSlit(s, cx - r * 0.08, y, std::min(30.0, r * 0.55), Darken(st.edge, 0.4));
        }
        return {t.yTop, t.yTop, r};
    }

    // These sizes scale with r, within limits that keep small towers readable and large ones from
    // growing huge merlons. For r = 44 and yTop = 560, the merlons are 18.5 high, the ring 15.8
    // and the corbels 8.8, so yWalk is about 578.5, yPar 594.3 and yBody 603.1.
    const double R = r * t.parapet;
    const double mh = std::min(r * 0.42, 24.0);
    const double ph = std::max(r * 0.36, 12.0);
    const double ch = t.corbels ? std::max(r * 0.2, 8.0) : 0;
    const double yWalk = t.yTop + mh, yPar = yWalk + ph, yBody = yPar + ch;
    const double foot = t.batter ? t.yBase - (t.yBase - yBody) * 0.16 : t.yBase;
    const double wide = t.batter ? r * 1.1 : r;

    Pen body;
    // The shaft starts at yPar, not yBody, so there is wall behind the corbels. Without a batter,
    // foot equals yBase and wide equals r, and the sides fall straight.
    body.M(cx - r, yPar).L(cx - r, foot).L(cx - wide, t.yBase);
    body.Q(cx, t.yBase + 2 * e, cx + wide, t.yBase).L(cx + r, foot).L(cx + r, yPar).Z();
    Masonry(s, body, st, Shade::ROUND);
    if (t.batter) {
        Pen ring;
        ring.M(cx - r, foot).Q(cx, foot + 2 * e, cx + r, foot);
        Outline(s, ring, Lighten(st.face, 0.3), 3);
        Outline(s, ring, st.edge, 1.2, 0.8);
    }
    // Dividing by windows + 1 spaces the slits evenly and keeps them off both ends: two windows
    // sit at one third and two thirds of the shaft.
    for (int k = 1; k <= t.windows; ++k) {
        const double y = yBody + (foot - yBody) * k / (t.windows + 1.0);
        ArrowSlit(s, cx - r * 0.1, y, std::min(30.0, r * 0.6), Darken(st.edge, 0.4));
    }

    if (ch > 0) {
        // The parapet steps out on corbels; their shadow falls under it.
        Pen under;
        under.M(cx - R, yPar).Q(cx, yPar + 2 * e, cx + R, yPar).L(cx + r, yBody);
        under.Q(cx, yBody + 2 * e, cx - r, yBody).Z();
        Tint(s, under, 0x000000, 0.35);
        const int n = std::max(5, static_cast<int>(std::lround(2 * R / std::max(10.0, r * 0.3))));
        for (int i = 0; i < n; ++i) {
            // Corbels are spread by angle over the visible half of the ring, from -90 to 90
            // degrees, with half a step left at the ends. Taking the sine as x crowds them toward
            // the sides, and the cosine narrows them there, down to a half width of 2.
            const double a = -kPi / 2 + kPi * (i + 0.5) / n;
            const double x = cx + r * 1.02 * std::sin(a);
            const double cw = std::max(2.0, r * 0.16 * std::cos(a));
            // With x following sin(a), a quadratic curve with its control point 2 * e down has a
            // drop of e * cos(a) squared. The corbels therefore follow the same bow as the
            // parapet's lower edge.
            const double bulge = e * std::cos(a) * std::cos(a);
            Pen c;
            c.Poly({{x - cw, yPar + bulge},
                    {x + cw, yPar + bulge},
                    {x + cw * 0.6, yBody + bulge},
                    {x - cw * 0.6, yBody + bulge}});
            // Runs from near 0 at the left edge to near 1 at the right, and sets the mix between
            // the lightened face and the shade colour.
            const double lit = (std::sin(a) + 1) / 2;
            Solid(s, c, Mix(Lighten(st.face, 0.1), st.shade, lit * 0.9), Shade::NONE, 0);
        }
    }

    // Through the crenels we see the inside of the far side of the parapet.
    Pen back;
    // Must come before the parapet, which covers it everywhere but in the crenels. It reaches 2
    // below the walk so that no gap opens along the crenel floors.
    back.Rect(cx - R * 0.9, t.yTop + mh * 0.3, R * 1.8, mh * 0.7 + 2);
    Solid(s, back, Darken(st.shade, 0.15), Shade::NONE, 0);

    // Merlons spaced round the ring, so the ones at the sides come out narrower.
    const int merlons = std::max(3, static_cast<int>(std::lround(R / 13.0)));
    // An odd number of spans, with the even ones as merlons, makes the ring begin and end with a
    // merlon. For R = 51 there are 4 merlons and 7 spans; the outermost is about 5 wide and the
    // middle one about 23.
    const int spans = 2 * merlons - 1;
    std::vector<double> xs;
    for (int k = 0; k <= spans; ++k) xs.push_back(cx + R * std::sin(-kPi / 2 + kPi * k / spans));
    Pen par;
    par.M(cx - R, yPar).L(cx - R, t.yTop);
    for (int k = 0; k < spans; ++k) {
        if (k % 2 == 0) {
            par.L(xs[k + 1], t.yTop);
            // The last merlon does not drop to the walk, because the outline goes straight on down
            // the right side to yPar.
            if (k + 1 < spans) par.L(xs[k + 1], yWalk);
        } else {
            par.L(xs[k + 1], yWalk).L(xs[k + 1], t.yTop);
        }
    }
    par.L(cx + R, yPar).Q(cx, yPar + 2 * e, cx - R, yPar).Z();
    Masonry(s, par, st, Shade::ROUND);
    Pen lip;
    lip.M(cx - R, yWalk + 2).Q(cx, yWalk + 2 + 2 * e, cx + R, yWalk + 2);
    Outline(s, lip, Lighten(st.face, 0.25), 2, 0.6);
    return {t.yTop, yWalk, R};
}

// Paints the side face first, then the front through Wall, then the cornice's return on the side,
// and the windows last. The returned radius is half the full width, side face included.
TowerTop SquareTower(Sketch& s, const SquareTowerSpec& t, const Stone& st) {
    const double walk = t.battlements ? t.yTop + t.crenels.height : t.yTop;
    const double corb = t.corbels && t.battlements ? 16 : 0;
    const double x2 = t.x1 + t.side;
    // The face turned away from the light.
    if (t.side > 0) {
        Pen side;
        side.M(t.x1, t.yBase).L(t.x1, t.yTop);
        if (t.battlements) {
            Crenels c = t.crenels;
            // The side face is seen at a slant, so its merlons are limited to 0.55 of its width:
            // with a side of 30, 22 becomes 16.5. Merlons then fits at least two of them in. The
            // height is left alone so that both faces share one walk line.
            c.merlon = std::min(c.merlon, t.side * 0.55);
            c.gap = c.merlon * 0.6;
            CrenelTop(side, x2, t.yTop, walk, Merlons(t.x1, x2, c));
        } else {
            side.L(x2, t.yTop);
        }
        side.L(x2, t.yBase).Z();
        Masonry(s, side, st, Shade::SIDE);
    }
    WallSpec front;
    front.x0 = t.x0;
    front.x1 = t.x1;
    front.yTop = t.yTop;
    front.yBase = t.yBase;
    front.battlements = t.battlements;
    front.crenels = t.crenels;
    front.cornice = corb > 0;
    Wall(s, front, st);
    if (corb > 0 && t.side > 0) {
        Pen band;
        // Starts at x1 and is drawn after the front, so it covers the 3 by which the front's own
        // band sticks out past the corner.
        band.Rect(t.x1, walk, t.side + 3, 7);
        Solid(s, band, st.shade, Shade::SIDE, st.edge, 1.5);
        Pen sh;
        sh.Rect(t.x1, walk + 7, t.side, 9);
        Tint(s, sh, 0x000000, 0.4);
    }
    const double top = walk + corb + 18, bottom = t.yBase - 16;
    for (int r = 0; r < t.windowRows; ++r) {
        // A single row has its own case because windowRows - 1 would be zero. Otherwise the rows
        // spread over 0.85 of the free height: with top 344, bottom 562 and windows 36 high, three
        // rows start at 344, about 421 and about 499.
        const double y = t.windowRows == 1
                             ? top + (bottom - top - t.windowH) * 0.4
                             : top + (bottom - top - t.windowH) * r / (t.windowRows - 1.0) * 0.85;
        for (int c = 0; c < t.windowCols; ++c) {
            const double x = t.x0 + (t.x1 - t.x0) * (c + 0.5) / t.windowCols;
            Window(s, x, y, t.windowW, t.windowH, st, t.glass, true);
        }
    }
    return {t.yTop, walk, (x2 - t.x0) / 2};
}

void Window(Sketch& s, double cx, double yTop, double w, double h, const Stone& st, unsigned glass,
            bool arched, bool mullion) {
    const double yBase = yTop + h;
    // The surround shows 4 at the sides and top and 3 below the pane. The arched and the square
    // form use the same extents, so they can be swapped without moving the window.
    Pen frame = arched ? ArchShape(cx, yBase + 3, w + 8, h + 7)
                       : Pen().Rect(cx - w / 2 - 4, yTop - 4, w + 8, h + 7);
    Solid(s, frame, Lighten(st.face, 0.22), Shade::FLAT, st.edge, 1.3);
    Pen pane = arched ? ArchShape(cx, yBase, w, h) : Pen().Rect(cx - w / 2, yTop, w, h);
    // The id here has to match the url used when the pane is painted again. The pane is filled
    // twice, first with the flat glass colour and then with this see-through sheen.
    s.Def("shGlass",
          LinearGradientDef("shGlass", 0, 0, 1, 1,
                            {{0, 0xffffff, 0.28}, {0.45, 0xffffff, 0.03}, {1, 0x000000, 0.25}}));
    Solid(s, pane, glass, Shade::NONE, 0);
    s.Add(PathEl(pane, "url(#shGlass)"), pane.box());
    Outline(s, pane, Darken(st.edge, 0.3), 1.2);
    if (mullion) {
        Pen bars;
        // The upright starts 0.4 of the arch's rise below the crown, which keeps its thick end
        // inside the frame.
        bars.M(cx, yTop + std::min(w / 2, h) * 0.4).L(cx, yBase);
        bars.M(cx - w / 2, yTop + h * 0.55).L(cx + w / 2, yTop + h * 0.55);
        Outline(s, bars, Lighten(st.face, 0.15), std::max(1.6, w * 0.1));
    }
    Pen sill;
    sill.Rect(cx - w / 2 - 6, yBase + 2, w + 12, 4);
    Solid(s, sill, Lighten(st.face, 0.28), Shade::NONE, st.edge, 1);
}

void ArrowSlit(Sketch& s, double cx, double yMid, double h, unsigned dark) {
    Pen slit;
    slit.Rect(cx - 2.5, yMid - h / 2, 5, h);
    slit.Rect(cx - 6.5, yMid - 2, 13, 4);
    Solid(s, slit, dark, Shade::NONE, 0);
    Pen lit;
    // The pale line runs 1 outside the slit's left edge, which lies at cx - 2.5, so it reads as a
    // lit stone edge and not as part of the hole.
    lit.M(cx - 3.5, yMid - h / 2).L(cx - 3.5, yMid + h / 2);
    Outline(s, lit, 0xffffff, 1, 0.25);
}

void Gate(Sketch& s, double cx, double yBase, double w, double h, const Stone& st, GateKind kind,
          unsigned wood) {
    const double vt = std::max(9.0, w * 0.14);  // voussoir depth
    // The ring of wedge stones round the arch.
    Pen ring = ArchShape(cx, yBase, w + 2 * vt, h + vt);
    Masonry(s, ring, Stone{Lighten(st.face, 0.12), st.shade, st.joint, st.edge, st.block},
            Shade::FLAT);
    const double rise = std::min(w / 2, h), spring = yBase - h + rise;
    // Nine joints at steps of 22.5 degrees bound eight wedge stones. They run from the opening's
    // curve to the ring's outer curve, and the first and last lie flat on the springing line.
    for (int i = 0; i <= 8; ++i) {
        const double a = kPi * i / 8;
        Pen joint;
        joint.M(cx - std::cos(a) * w / 2, spring - std::sin(a) * rise);
        joint.L(cx - std::cos(a) * (w / 2 + vt), spring - std::sin(a) * (rise + vt));
        Outline(s, joint, st.joint, 1.4, 0.8);
    }
    Pen open = ArchShape(cx, yBase, w, h);
    s.Def("shGateIn", LinearGradientDef("shGateIn", 0, 0, 0, 1, {{0, 0x0d0a08}, {1, 0x2b231c}}));
    s.Add(PathEl(open, "url(#shGateIn)"), open.box());
    if (kind == GateKind::OPEN) {
        // A glimpse of the sunlit yard beyond.
        Pen yard = ArchShape(cx, yBase, w * 0.5, h * 0.55);
        Solid(s, yard, 0xd8c9a0, Shade::NONE, 0);
        Pen grass;
        grass.Rect(cx - w * 0.25, yBase - h * 0.12, w * 0.5, h * 0.12);
        Solid(s, grass, 0x7aa050, Shade::NONE, 0);
        // Tinting after the grass dims yard and grass together, so both look further away.
        Tint(s, yard, 0x000000, 0.15);
    } else if (kind == GateKind::DOORS) {
        const double inset = 4;
        Pen leaf = ArchShape(cx, yBase, w - 2 * inset, h - inset);
        Solid(s, leaf, wood, Shade::FLAT, Darken(wood, 0.55), 1.5);
        Pen planks;
        // About one plank per 9 of width, at least 4. A gate 56 wide gets 6 planks and so 5 seams,
        // as the loop skips both edges.
        const int n = std::max(4, static_cast<int>(w / 9));
        for (int i = 1; i < n; ++i) {
            const double x = cx - w / 2 + inset + (w - 2 * inset) * i / n;
            planks.M(x, yBase - h * 0.05).L(x, yBase - h + inset + rise * 0.25);
        }
        Outline(s, planks, Darken(wood, 0.45), 1.1, 0.8);
        Pen split;
        split.M(cx, yBase).L(cx, yBase - h + inset);
        Outline(s, split, Darken(wood, 0.65), 2.2);
        for (double f : {0.3, 0.7}) {
            Pen band;
            band.Rect(cx - w / 2 + inset, yBase - h * f - 3, w - 2 * inset, 6);
            Solid(s, band, 0x3b3631, Shade::NONE, 0);
            for (double x = cx - w / 2 + inset + 6; x < cx + w / 2 - inset - 3; x += 10) {
                Pen stud;
                stud.Ellipse(x, yBase - h * f, 1.6, 1.6);
                Solid(s, stud, 0x9a938a, Shade::NONE, 0);
            }
        }
    } else {
        Pen bars;
        const double bottom = yBase - h * 0.32;
        // Seven equal spaces need six uprights. The margin of 2 stops rounding from adding a
        // seventh bar on the right jamb.
        for (double x = cx - w / 2 + w / 7; x < cx + w / 2 - 2; x += w / 7)
            bars.M(x, yBase - h).L(x, bottom + 6);
        for (double y = bottom - 4; y > yBase - h; y -= w / 7)
            bars.M(cx - w / 2, y).L(cx + w / 2, y);
        // The same bars are stroked twice, wide and dark and then thin and lighter, so that they
        // look round.
        Outline(s, bars, 0x2d2d30, 3.2);
        Outline(s, bars, 0x6a6a70, 1.2, 0.7);
    }
    // Comes last so that the edge line lies over whatever fills the opening.
    Outline(s, open, st.edge, 1.5);
}

// Needs at least one arch, since the length is divided by their number. Openings are cut out of
// the body's path, so what was drawn before shows through them.
void ArchBridge(Sketch& s, double x0, double x1, double yDeck, double yFoot, int arches,
                const Stone& st, bool parapet) {
    const double span = (x1 - x0) / arches;
    const double pier = span * 0.2;
    Pen body;
    body.Rect(x0, yDeck, x1 - x0, yFoot - yDeck);
    std::vector<Pen> openings;
    for (int k = 0; k < arches; ++k) {
        // Half a pier is taken off both sides of a span, so inner piers are twice as wide as the
        // end ones. A length of 300 with 3 arches gives openings 80 wide, inner piers of 20 and
        // ends of 10.
        const double a = x0 + k * span + pier / 2, b = x0 + (k + 1) * span - pier / 2;
        const double w = b - a, crown = yDeck + 22;
        // The crown stays 22 below the deck, and the rise takes at most 0.8 of the height left, so
        // low bridges get flattened arches that keep some upright jamb.
        const double rise = std::min(w / 2, (yFoot - crown) * 0.8);
        Pen o;
        o.M(a, yFoot + 1).L(a, crown + rise);
        ArchOver(o, (a + b) / 2, crown + rise, w, rise);
        o.L(b, yFoot + 1).Z();
        openings.push_back(o);
        body.M(a, yFoot + 1).L(a, crown + rise);
        ArchOver(body, (a + b) / 2, crown + rise, w, rise);
        body.L(b, yFoot + 1).Z();
    }
    // With the even-odd rule an opening inside the deck's rectangle counts as a hole, whichever
    // way its outline runs.
    body.EvenOdd();
    Masonry(s, body, st, Shade::FLAT);
    for (const Pen& o : openings) {
        std::string dash = " stroke=\"" + Rgb(Lighten(st.face, 0.15)) +
                           "\" stroke-width=\"9\" stroke-linejoin=\"round\"";
        s.Add(PathEl(o, "none", dash), o.box().Grown(5));
        // Dashes 1.4 long on a stroke as wide as the pale ring below turn into thin joints across
        // it, one every 11.4 along the curve. The box is grown by 5 because half of the 9 wide
        // stroke lies outside the path.
        std::string joints =
            " stroke=\"" + Rgb(st.joint) + "\" stroke-width=\"9\" stroke-dasharray=\"1.4 10\"";
        s.Add(PathEl(o, "none", joints), o.box().Grown(5));
        Outline(s, o, st.edge, 1.5);
    }
    if (parapet) {
        Pen wall;
        wall.Rect(x0, yDeck - 24, x1 - x0, 24);
        Masonry(s, wall, st, Shade::FLAT);
        Pen coping;
        // The coping ends at yDeck - 23, overlapping the top of the parapet by 1 so that no gap
        // shows.
        coping.Rect(x0 - 4, yDeck - 30, x1 - x0 + 8, 7);
        Solid(s, coping, Lighten(st.face, 0.2), Shade::FLAT, st.edge, 1.4);
    }
    Pen string;
    string.Rect(x0 - 3, yDeck, x1 - x0 + 6, 6);
    Solid(s, string, Lighten(st.face, 0.1), Shade::FLAT, st.edge, 1.2);
}

void Stairs(Sketch& s, double cx, double yTop, double yBase, double wTop, double wBase, int steps,
            const Stone& st) {
    // Steps are painted from the top down. Width and height are interpolated at i and i + 1, so
    // the lower edge of one step is exactly the upper edge of the next.
    for (int i = 0; i < steps; ++i) {
        const double ya = yTop + (yBase - yTop) * i / steps;
        const double yb = yTop + (yBase - yTop) * (i + 1) / steps;
        const double wa = wTop + (wBase - wTop) * i / steps;
        const double wb = wTop + (wBase - wTop) * (i + 1) / steps;
        Pen riser;
        riser.Poly({{cx - wa / 2, ya}, {cx + wa / 2, ya}, {cx + wb / 2, yb}, {cx - wb / 2, yb}});
        Solid(s, riser, Mix(st.face, st.shade, 0.35), Shade::NONE, 0);
        Pen tread;
        tread.Rect(cx - wa / 2, ya, wa, (yb - ya) * 0.38);
        Solid(s, tread, Lighten(st.face, 0.18), Shade::NONE, 0);
        Pen edge;
        edge.M(cx - wa / 2, ya).L(cx + wa / 2, ya);
        Outline(s, edge, st.edge, 1.2, 0.8);
    }
    Pen all;
    all.Poly({{cx - wTop / 2, yTop},
              {cx + wTop / 2, yTop},
              {cx + wBase / 2, yBase},
              {cx - wBase / 2, yBase}});
    s.Def("shStep",
          LinearGradientDef("shStep", 0, 0, 1, 0,
                            {{0, 0xffffff, 0.1}, {0.5, 0xffffff, 0}, {1, 0x000000, 0.25}}));
    // One gradient over the whole flight, added after the steps, lets the light fade from left to
    // right across all of them.
    s.Add(PathEl(all, "url(#shStep)"), all.box());
    Outline(s, all, st.edge, 1.6);
}

// The upper stage is 0.7 of w wide down to 0.45 of the height, then slopes out over 0.3 * w to the
// full width. The sloping cap sits above yTop, so the highest point is yTop - 12.
void Buttress(Sketch& s, double cx, double yTop, double yBase, double w, const Stone& st) {
    const double mid = yTop + (yBase - yTop) * 0.45;
    Pen front;
    front.M(cx - w * 0.35, yTop).L(cx + w * 0.35, yTop).L(cx + w * 0.35, mid);
    front.L(cx + w / 2, mid + w * 0.3).L(cx + w / 2, yBase).L(cx - w / 2, yBase);
    front.L(cx - w / 2, mid + w * 0.3).L(cx - w * 0.35, mid).Z();
    Masonry(s, front, st, Shade::ROUND);
    Pen cap;
    cap.Poly({{cx - w * 0.35, yTop},
              {cx + w * 0.35, yTop},
              {cx + w * 0.35, yTop - 6},
              {cx - w * 0.35, yTop - 12}});
    Solid(s, cap, Lighten(st.face, 0.15), Shade::FLAT, st.edge, 1.3);
}

}  // namespace ks::art::castle
