/*
 * Draws the smaller pieces that dress a castle picture, from railings and timber walls to ships,
 * lamps and floating rocks. Each function keeps no state between calls: it traces shapes with a
 * Pen and appends them to the caller's Sketch, where later shapes cover earlier ones, so the order
 * of the calls inside a function is part of the picture. Coordinates are pixels with y growing
 * downwards, so subtracting from y moves up. Gradients are first defined in the sketch under an id
 * and then used as a fill through that id. Irregular shapes take their variation from a seeded
 * Jitter, and some pieces build on others, as Crystal and Lantern do on Glow.
 */
#include "art/castles/castle_details.h"

#include <algorithm>
#include <cmath>

#include "art/castles/castle_masonry.h"
#include "art/castles/castle_roofs.h"

namespace ks::art::castle {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void Balustrade(Sketch& s, double x0, double x1, double yTop, double h, const Stone& st) {
    // The rails take 18% of the height each but at least 5 px, so that a low balustrade still
    // shows them.
    const double rail = std::max(5.0, h * 0.18);
    Pen back;
    back.Rect(x0, yTop + rail, x1 - x0, h - 2 * rail);
    Tint(s, back, 0x000000, 0.08);
    const double pitch = std::max(9.0, h * 0.42);
    // The count is rounded down and the spacing then stretched to fill the run exactly. For a run
    // of 100 and h = 20 the pitch is 9, which gives 11 balusters 9.09 px apart. Even a very short
    // run gets two.
    const int n = std::max(2, static_cast<int>((x1 - x0) / pitch));
    const double step = (x1 - x0) / n;
    Pen balusters;
    for (int i = 0; i < n; ++i) {
        const double cx = x0 + step * (i + 0.5), w = step * 0.36;
        const double a = yTop + rail, b = yTop + h - rail, m = (a + b) / 2;
        // One baluster, traced down the right side and back up the left: narrow at the neck,
        // widest (0.6 w to each side) below the middle, and drawn in again at the foot. All of
        // them share one path and are filled together.
        balusters.M(cx - w * 0.35, a).L(cx + w * 0.35, a);
        balusters.Q(cx + w * 0.2, a + (m - a) * 0.5, cx + w * 0.6, m + (b - m) * 0.25);
        balusters.Q(cx + w * 0.6, b - 2, cx + w * 0.35, b).L(cx - w * 0.35, b);
        balusters.Q(cx - w * 0.6, b - 2, cx - w * 0.6, m + (b - m) * 0.25);
        balusters.Q(cx - w * 0.2, a + (m - a) * 0.5, cx - w * 0.35, a).Z();
    }
    Solid(s, balusters, st.face, Shade::NONE, st.edge, 1.1);
    s.Def("shBal",
          LinearGradientDef("shBal", 0, 0, 1, 0,
                            {{0, 0xffffff, 0.2}, {0.5, 0xffffff, 0}, {1, 0x000000, 0.25}}));
    Pen top;
    // Drawn after the balusters to cover their cut ends, and 3 px longer at both ends.
    top.Rect(x0 - 3, yTop, x1 - x0 + 6, rail);
    Solid(s, top, Lighten(st.face, 0.1), Shade::FLAT, st.edge, 1.3);
    Pen bottom;
    bottom.Rect(x0, yTop + h - rail, x1 - x0, rail);
    Solid(s, bottom, st.face, Shade::FLAT, st.edge, 1.3);
}

// Works from back to front: dark interior, arches, columns, and last the beam, which rests on the
// capitals. columns must be at least 1, and the first and last are centred on x0 and x1 rather
// than standing inside them.
void Colonnade(Sketch& s, double x0, double x1, double yTop, double yBase, int columns,
               const Stone& st, bool arches) {
    const double ent = std::max(14.0, (yBase - yTop) * 0.14);
    Pen inside;
    inside.Rect(x0, yTop + ent, x1 - x0, yBase - yTop - ent);
    Solid(s, inside, Darken(st.shade, 0.25), Shade::NONE, 0);
    s.Def("shPortico",
          LinearGradientDef("shPortico", 0, 0, 0, 1, {{0, 0x000000, 0.45}, {1, 0x000000, 0.05}}));
    s.Add(PathEl(inside, "url(#shPortico)"), inside.box());
    // The small addend keeps the division finite for a single column, which then stands at x0.
    // Otherwise it barely matters: five columns over 400 px are 99.9975 apart, so the last one
    // misses x1 by 0.01 px.
    const double step = (x1 - x0) / (columns - 1 + 0.0001);
    const double cw = std::min(step * 0.34, 30.0);
    if (arches) {
        Pen fill;
        // A solid band of stone from which the arches are cut. It is 30% of the height deep while
        // an arch rises by at most 25%, so some stone stays above every crown. With a single
        // column there is no opening and the band stays whole.
        fill.Rect(x0, yTop + ent, x1 - x0, (yBase - yTop) * 0.3);
        for (int i = 0; i + 1 < columns; ++i) {
            const double a = x0 + step * i + cw / 2, b = x0 + step * (i + 1) - cw / 2;
            const double spring = yTop + ent + (yBase - yTop) * 0.3;
            const double rise = std::min((b - a) / 2, (yBase - yTop) * 0.25);
            // Two curves form the arch, one per half. The factors 0.55 of the rise and 0.28 of the
            // full width (0.56 of the half) are close to the usual values for a quarter ellipse.
            // For a gap of 70 and a height of 200 the rise is min(35, 50) = 35, a near half
            // circle.
            fill.M(a, spring).C(a, spring - rise * 0.55, (a + b) / 2 - (b - a) * 0.28,
                                spring - rise, (a + b) / 2, spring - rise);
            fill.C((a + b) / 2 + (b - a) * 0.28, spring - rise, b, spring - rise * 0.55, b, spring);
            fill.L(b, spring + 1).L(a, spring + 1).Z();
        }
        // The openings lie inside the band in the same path, so the even-odd rule turns them into
        // holes; without it they would be filled with stone.
        fill.EvenOdd();
        Masonry(s, fill, st, Shade::FLAT);
    }
    for (int i = 0; i < columns; ++i) {
        const double cx = x0 + step * i;
        Pen shaft;
        // The shaft narrows from 0.42 cw at the foot to 0.36 cw at the top, counted from its axis.
        // The flutes below spread by a tenth on their way down to go with it.
        shaft.M(cx - cw * 0.42, yBase - 8).L(cx - cw * 0.36, yTop + ent + 10);
        shaft.L(cx + cw * 0.36, yTop + ent + 10).L(cx + cw * 0.42, yBase - 8).Z();
        Solid(s, shaft, st.face, Shade::ROUND, st.edge, 1.3);
        Pen flutes;
        for (double f : {-0.18, 0.0, 0.18})
            flutes.M(cx + cw * f, yTop + ent + 12).L(cx + cw * f * 1.1, yBase - 10);
        Outline(s, flutes, st.joint, 1, 0.45);
        Pen cap;
        cap.Rect(cx - cw * 0.6, yTop + ent, cw * 1.2, 10);
        Solid(s, cap, Lighten(st.face, 0.1), Shade::FLAT, st.edge, 1.2);
        Pen base;
        base.Rect(cx - cw * 0.6, yBase - 8, cw * 1.2, 8);
        Solid(s, base, st.face, Shade::FLAT, st.edge, 1.2);
    }
    Pen beam;
    // Reaches one column width past both ends, since the outer capitals stick out by 0.6 cw beyond
    // x0 and x1.
    beam.Rect(x0 - cw, yTop, x1 - x0 + 2 * cw, ent);
    Masonry(s, beam, st, Shade::FLAT);
    Pen line;
    line.M(x0 - cw, yTop + ent * 0.4).L(x1 + cw, yTop + ent * 0.4);
    Outline(s, line, st.edge, 1, 0.5);
}

void TimberWall(Sketch& s, double x0, double x1, double yTop, double yBase, unsigned plaster,
                unsigned wood, int bays) {
    Pen wall;
    wall.Rect(x0, yTop, x1 - x0, yBase - yTop);
    Solid(s, wall, plaster, Shade::FLAT, 0);
    // Beams thicken with the wall: 100 px gives 5 px, and below 50 px of width the minimum of 4
    // takes over.
    const double bw = std::max(4.0, (x1 - x0) * 0.02 + 3);
    Pen beams;
    const double bay = (x1 - x0) / bays;
    const double mid = yTop + (yBase - yTop) * 0.5;
    // Runs to bays inclusive, because the last bay needs a closing post. bays must be at least 1,
    // as the width is divided by it.
    for (int i = 0; i <= bays; ++i) beams.M(x0 + bay * i, yTop).L(x0 + bay * i, yBase);
    // Moved inwards by half a beam so that the stroke stays inside the wall.
    beams.M(x0, yTop + bw / 2).L(x1, yTop + bw / 2).M(x0, yBase - bw / 2).L(x1, yBase - bw / 2);
    beams.M(x0, mid).L(x1, mid);
    for (int i = 0; i < bays; ++i) {
        const double a = x0 + bay * i, b = a + bay;
        // The braces change direction from bay to bay, in the upper and the lower half alike, so
        // those of bays 0 and 1 meet at the foot of the post between them.
        if (i % 2 == 0)
            beams.M(a, mid).L(b, yBase - bw / 2).M(a, yTop + bw / 2).L(b, mid);
        else
            beams.M(b, mid).L(a, yBase - bw / 2).M(b, yTop + bw / 2).L(a, mid);
    }
    // The same path is stroked twice, first 2 px wider and dark, which leaves a rim of 1 px along
    // both edges of the timber.
    Outline(s, beams, Darken(wood, 0.35), bw + 2);
    Outline(s, beams, wood, bw);
    Outline(s, wall, Darken(wood, 0.5), 2);
}

void Palisade(Sketch& s, double x0, double x1, double yTop, double yBase, unsigned wood,
              uint32_t seed) {
    Jitter j(seed);
    const double w = 15;
    // Stopping 2 px early avoids a sliver of a log at the end. From 0 to 100 the last log starts
    // at 90 and is cut to 10 px; from 0 to 92 none starts at 90.
    for (double x = x0; x < x1 - 2; x += w) {
        const double top = yTop + j.Range(-6, 6);
        const double right = std::min(x + w, x1);
        Pen log;
        log.M(x, yBase)
            .L(x, top + 10)
            .L((x + right) / 2, top)
            .L(right, top + 10)
            .L(right, yBase)
            .Z();
        // Each log takes two draws, one for its height and one for its tone, so the wood varies
        // without a repeating pattern.
        const unsigned tone = Mix(wood, Darken(wood, 0.3), j.Next());
        Solid(s, log, tone, Shade::ROUND, Darken(wood, 0.55), 1.2);
        Pen grain;
        grain.M(x + w * 0.35, top + 18).L(x + w * 0.35, yBase - 6);
        Outline(s, grain, Darken(wood, 0.45), 1, 0.5);
    }
    // The rails come after the logs because they run across the front of them.
    for (double f : {0.3, 0.72}) {
        Pen rail;
        rail.Rect(x0 - 3, yTop + (yBase - yTop) * f, x1 - x0 + 6, 7);
        Solid(s, rail, Darken(wood, 0.2), Shade::FLAT, Darken(wood, 0.6), 1.2);
    }
}

void WaterWheel(Sketch& s, double cx, double cy, double r, unsigned wood) {
    Pen rim;
    // Even-odd turns the inner circle into a hole, leaving a ring of 0.16 r. The spokes end at
    // 0.86 r, just past its inner edge at 0.84 r, so that they join it.
    rim.Ellipse(cx, cy, r, r).Ellipse(cx, cy, r * 0.84, r * 0.84).EvenOdd();
    Solid(s, rim, wood, Shade::ROUND, Darken(wood, 0.55), 1.5);
    Pen spokes;
    for (int i = 0; i < 8; ++i) {
        const double a = kPi * i / 4;
        spokes.M(cx, cy).L(cx + std::cos(a) * r * 0.86, cy + std::sin(a) * r * 0.86);
    }
    Outline(s, spokes, Darken(wood, 0.4), 4);
    Outline(s, spokes, wood, 2);
    for (int i = 0; i < 16; ++i) {
        const double a = kPi * i / 8;
        Pen paddle;
        const double px = cx + std::cos(a) * r, py = cy + std::sin(a) * r;
        // (cos, sin) points outwards and (-sin, cos) along the rim; the corners combine the two.
        // For i = 0 the paddle spans r to r + 12 across and -4 to 4 in height. Its size is in
        // pixels and does not grow with r, so the wheel reaches 12 px beyond r.
        paddle.Poly(
            {{px - std::sin(a) * 4, py + std::cos(a) * 4},
             {px + std::cos(a) * 12 - std::sin(a) * 4, py + std::sin(a) * 12 + std::cos(a) * 4},
             {px + std::cos(a) * 12 + std::sin(a) * 4, py + std::sin(a) * 12 - std::cos(a) * 4},
             {px + std::sin(a) * 4, py - std::cos(a) * 4}});
        Solid(s, paddle, Darken(wood, 0.1), Shade::NONE, Darken(wood, 0.55), 1);
    }
    Pen hub;
    // Last, to cover the point where the spokes cross.
    hub.Ellipse(cx, cy, r * 0.12, r * 0.12);
    Solid(s, hub, 0x4a4540, Shade::NONE, 0x222222, 1);
}

void Boat(Sketch& s, double cx, double yWater, double w, unsigned hull, unsigned trim) {
    // The hull's height follows from its length: at w = 100 the ends rise about 18 px above the
    // waterline and the bottom lies about 9 px below it.
    const double h = w * 0.18;
    Pen body;
    body.M(cx - w / 2, yWater - h).Q(cx - w * 0.35, yWater + h * 0.6, cx, yWater + h * 0.5);
    body.Q(cx + w * 0.4, yWater + h * 0.5, cx + w / 2, yWater - h * 1.1);
    body.L(cx - w / 2, yWater - h).Z();
    Solid(s, body, hull, Shade::FLAT, Darken(hull, 0.55), 1.5);
    Pen rail;
    rail.M(cx - w / 2, yWater - h).L(cx + w / 2, yWater - h * 1.1);
    Outline(s, rail, trim, 3);
    Pen oar;
    oar.M(cx - w * 0.1, yWater - h * 1.4).L(cx + w * 0.25, yWater + h * 0.9);
    Outline(s, oar, 0x6b4a2e, 2.4);
    Pen shadow;
    shadow.Ellipse(cx, yWater + h * 0.7, w * 0.45, h * 0.25);
    Tint(s, shadow, 0x0a2030, 0.25);
}

void Ship(Sketch& s, double cx, double yWater, double w, unsigned hull, unsigned sail,
          unsigned flag, int dir) {
    const double h = w * 0.2, d = dir;
    // Turns a fraction of the length, measured from the middle, into an x. dir must be 1 or -1:
    // with -1 every point placed through X is mirrored, so the hull needs just one set of numbers.
    auto X = [&](double f) { return cx + d * w * f; };
    Pen shadow;
    shadow.Ellipse(cx, yWater + h * 0.35, w * 0.5, h * 0.22);
    Tint(s, shadow, 0x0a2030, 0.3);
    Pen body;
    body.M(X(-0.5), yWater - h * 1.5)
        .L(X(-0.42), yWater + h * 0.3)
        .Q(X(0.1), yWater + h * 0.5, X(0.42), yWater + h * 0.1);
    body.L(X(0.56), yWater - h * 1.1)
        .L(X(0.3), yWater - h * 0.95)
        .L(X(-0.35), yWater - h * 1.05)
        .Z();
    Solid(s, body, hull, Shade::FLAT, Darken(hull, 0.6), 1.6);
    Pen stripe;
    stripe.M(X(-0.46), yWater - h * 0.55).Q(X(0.1), yWater - h * 0.35, X(0.48), yWater - h * 0.6);
    Outline(s, stripe, 0xe8d9a8, 3);
    Pen ports;
    // Gives five ports, at -0.3, -0.16, -0.02, 0.12 and 0.26. The next would be at 0.4, well past
    // the limit, so rounding in the repeated addition can't change the count.
    for (double f = -0.3; f < 0.35; f += 0.14) ports.Rect(X(f) - 3, yWater - h * 0.5, 6, 6);
    Solid(s, ports, 0x2a2018, Shade::NONE, 0);
    for (double f : {-0.18, 0.16}) {
        // The heights 0.75 and 0.62 of the length are repeated in the rigging below, which has to
        // be changed with them to keep meeting the mast tops.
        const double mx = X(f), top = yWater - h * 1.05 - w * (f < 0 ? 0.75 : 0.62);
        Pen mast;
        mast.M(mx, yWater - h).L(mx, top);
        Outline(s, mast, 0x4a3522, 3);
        for (int k = 0; k < 2; ++k) {
            // The upper sail covers 0.08 w to 0.28 w below the mast top and the lower 0.32 w to
            // 0.52 w, a little wider at 0.17 w to each side instead of 0.16 w.
            const double y0 = top + w * 0.08 + k * w * 0.24, y1 = y0 + w * 0.2;
            const double half = w * (0.16 - k * 0.02 + (k == 1 ? 0.03 : 0));
            Pen sl;
            sl.M(mx - half, y0).Q(mx + d * w * 0.04, y0 + w * 0.03, mx + half, y0);
            // Both side edges bulge towards dir, so the sail looks filled from behind, while the
            // pennant trails the other way.
            sl.Q(mx + half + d * w * 0.05, (y0 + y1) / 2, mx + half, y1);
            sl.Q(mx + d * w * 0.04, y1 + w * 0.03, mx - half, y1);
            sl.Q(mx - half + d * w * 0.05, (y0 + y1) / 2, mx - half, y0).Z();
            Solid(s, sl, sail, Shade::ROUND, Darken(sail, 0.45), 1.3);
        }
        Pen pennant;
        pennant.Poly({{mx, top}, {mx - d * w * 0.12, top + 4}, {mx, top + 9}});
        Solid(s, pennant, flag, Shade::NONE, Darken(flag, 0.5), 1);
    }
    Pen rigging;
    rigging.M(X(-0.5), yWater - h * 1.5).L(X(-0.18), yWater - h * 1.05 - w * 0.75);
    rigging.L(X(0.16), yWater - h * 1.05 - w * 0.62).L(X(0.56), yWater - h * 1.1);
    Outline(s, rigging, 0x3a2e22, 1, 0.7);
}

void RopeBridge(Sketch& s, double x0, double y0, double x1, double y1, double sag, unsigned wood) {
    // A point on a quadratic curve between the two ends, raised by lift. The curve goes just
    // halfway to its control point, hence sag * 2: with both ends at y 100 and a sag of 30, the
    // control point is at 160 and the middle at 130.
    auto at = [&](double t, double lift) {
        const double u = 1 - t;
        const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2 + sag * 2;
        return std::pair<double, double>{u * u * x0 + 2 * u * t * mx + t * t * x1,
                                         u * u * y0 + 2 * u * t * my + t * t * y1 - lift};
    };
    // About one section for every 11 px, and at least 6. The absolute value lets the bridge be
    // given from right to left too.
    const int n = std::max(6, static_cast<int>(std::abs(x1 - x0) / 11));
    Pen ropeLow, ropeHigh, posts;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const auto p = at(t, 0);
        // The hand rope is 34 px above the deck at the ends and 24 px in the middle.
        const auto q = at(t, 34 - 10 * std::sin(t * kPi));
        if (i == 0) {
            ropeLow.M(p.first, p.second);
            ropeHigh.M(q.first, q.second);
        } else {
            ropeLow.L(p.first, p.second);
            ropeHigh.L(q.first, q.second);
        }
        posts.M(p.first, p.second).L(q.first, q.second);
    }
    Outline(s, posts, 0x5a4630, 1.2, 0.8);
    for (int i = 0; i < n; ++i) {
        // Planks sit halfway between the posts. They are drawn after them and cover their feet,
        // and both ropes go on top.
        const double t = (i + 0.5) / n;
        const auto p = at(t, 0);
        Pen plank;
        plank.Rect(p.first - 4.5, p.second - 2, 9, 6);
        Solid(s, plank, Mix(wood, Darken(wood, 0.3), (i % 3) / 3.0), Shade::NONE, Darken(wood, 0.6),
              1);
    }
    Outline(s, ropeLow, 0x4a3a28, 2.2);
    Outline(s, ropeHigh, 0x4a3a28, 2.2);
}

void Waterfall(Sketch& s, double cx, double yTop, double yBottom, double w, unsigned water,
               double foam) {
    Pen fall;
    // Spreads from w at the top to 1.2 w at the foot, which the spray below matches.
    fall.M(cx - w / 2, yTop).Q(cx - w / 2 - w * 0.08, (yTop + yBottom) / 2, cx - w * 0.6, yBottom);
    fall.L(cx + w * 0.6, yBottom)
        .Q(cx + w / 2 + w * 0.08, (yTop + yBottom) / 2, cx + w / 2, yTop)
        .Z();
    // Needs a fresh id because the stops depend on water: two falls of different colour in one
    // sketch must not share a gradient.
    const std::string id = s.NewId("fall");
    s.Def(id, LinearGradientDef(id, 0, 0, 0, 1,
                                {{0, Lighten(water, 0.3), 0.95}, {1, Lighten(water, 0.6), 0.5}}));
    s.Add(PathEl(fall, "url(#" + id + ")"), fall.box());
    // Seeded by position, so a fall keeps its streaks as long as it isn't moved. The sum must not
    // be negative, since converting such a double to an unsigned type is undefined.
    Jitter j(static_cast<uint32_t>(cx * 7 + yTop));
    Pen streaks;
    for (int i = 0; i < 7; ++i) {
        const double x = cx - w * 0.4 + w * 0.8 * j.Next();
        const double a = yTop + (yBottom - yTop) * j.Range(0, 0.3);
        // A streak starts within the first 30% of the drop and is at most 70% long, so it ends at
        // the foot at the latest. It leans outwards by 15% of its distance from the middle, as the
        // fall widens.
        streaks.M(x, a).L(x + (x - cx) * 0.15, a + (yBottom - yTop) * j.Range(0.3, 0.7));
    }
    Outline(s, streaks, 0xffffff, 2, 0.6);
    // A foam of 0 leaves the spray out.
    if (foam > 0) {
        Pen spray;
        for (int i = 0; i < 6; ++i)
            spray.Ellipse(cx - w * 0.6 + w * 1.2 * i / 5.0, yBottom - foam * 0.2,
                          foam * j.Range(0.4, 0.7), foam * j.Range(0.3, 0.5));
        Solid(s, spray, 0xffffff, Shade::NONE, 0);
        Tint(s, spray, Lighten(water, 0.5), 0.3);
    }
}

void Crystal(Sketch& s, double cx, double yBase, double h, unsigned color, double tilt) {
    const double w = h * 0.28;
    // Places a point relative to the middle of the base. The tilt shifts it sideways in proportion
    // to its height, so the foot stays put: with tilt 1 and h = 100 the tip moves 20 px to the
    // right.
    auto P = [&](double dx, double dy) {
        return std::pair<double, double>{
            cx + dx + tilt * (yBase - (yBase + dy)) * 0.0 + tilt * -dy * 0.2, yBase + dy};
    };
    Glow(s, cx, yBase - h * 0.5, h * 0.9, color, 0.35);
    Pen left, right, tip;
    // The three facets meet at 0.75 h on the middle line. Their tones, light on the left, dark on
    // the right and lightest at the tip, make the body look solid.
    left.Poly({P(-w, -h * 0.15), P(-w * 0.1, 0), P(0, -h * 0.75), P(-w * 0.95, -h * 0.7)});
    right.Poly({P(-w * 0.1, 0), P(w, -h * 0.15), P(w * 0.95, -h * 0.7), P(0, -h * 0.75)});
    tip.Poly({P(-w * 0.95, -h * 0.7), P(0, -h * 0.75), P(w * 0.95, -h * 0.7), P(0, -h)});
    Solid(s, left, Lighten(color, 0.25), Shade::NONE, 0);
    Solid(s, right, Darken(color, 0.25), Shade::NONE, 0);
    Solid(s, tip, Lighten(color, 0.55), Shade::NONE, 0);
    Pen all;
    // Follows the outer corners alone, so the edges between the facets get no dark line.
    all.Poly({P(-w, -h * 0.15), P(-w * 0.1, 0), P(w, -h * 0.15), P(w * 0.95, -h * 0.7), P(0, -h),
              P(-w * 0.95, -h * 0.7)});
    Outline(s, all, Darken(color, 0.55), 1.5);
    Pen glint;
    glint.M(cx - w * 0.55, yBase - h * 0.25).L(cx - w * 0.5, yBase - h * 0.62);
    Outline(s, glint, 0xffffff, 2, 0.8);
}

void Glow(Sketch& s, double cx, double cy, double r, unsigned color, double opacity) {
    // The id is made from the colour, so glows of one colour refer to the same gradient. That
    // works because opacity, which may differ between them, is set on the disc and not in the
    // stops.
    const std::string id = "glow" + Rgb(color).substr(1);
    s.Def(id,
          RadialGradientDef(id, 0.5, 0.5, 0.5, {{0, color, 1}, {0.35, color, 0.4}, {1, color, 0}}));
    Pen disc;
    disc.Ellipse(cx, cy, r, r);
    s.Add(PathEl(disc, "url(#" + id + ")", " opacity=\"" + std::to_string(opacity) + "\""),
          disc.box());
}

void Birds(Sketch& s, const std::vector<std::pair<double, double>>& at, double size,
           unsigned color) {
    Pen wings;
    for (const auto& [x, y] : at) {
        // The given point is where the wings meet. With a size of 10 the tips are 10 px to either
        // side and 2 px higher.
        wings.M(x - size, y - size * 0.2).Q(x - size * 0.45, y - size * 0.55, x, y);
        wings.Q(x + size * 0.45, y - size * 0.55, x + size, y - size * 0.2);
    }
    Outline(s, wings, color, std::max(1.6, size * 0.16));
}

void RoseWindow(Sketch& s, double cx, double cy, double r, const Stone& st, unsigned glassA,
                unsigned glassB) {
    Pen frame;
    // The frame adds 6 px around r, so the window takes up r + 6 in each direction.
    frame.Ellipse(cx, cy, r + 6, r + 6);
    Solid(s, frame, Lighten(st.face, 0.2), Shade::FLAT, st.edge, 1.5);
    Pen glass;
    glass.Ellipse(cx, cy, r, r);
    Solid(s, glass, glassA, Shade::NONE, 0);
    Pen petals;
    for (int i = 0; i < 8; ++i) {
        const double a = kPi * i / 4;
        // The petals reach from 0.27 r to 0.83 r and so stay within the glass.
        petals.Ellipse(cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.28,
                       r * 0.28);
    }
    Solid(s, petals, glassB, Shade::NONE, 0);
    Pen tracery;
    for (int i = 0; i < 8; ++i) {
        // Turned by half a step, 22.5 degrees, so that the bars run between the petals instead of
        // through them.
        const double a = kPi * i / 4 + kPi / 8;
        tracery.M(cx + std::cos(a) * r * 0.2, cy + std::sin(a) * r * 0.2)
            .L(cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    tracery.Ellipse(cx, cy, r * 0.2, r * 0.2);
    Outline(s, tracery, Lighten(st.face, 0.15), std::max(1.5, r * 0.08));
    Outline(s, glass, st.edge, 1.2);
}

void Dormer(Sketch& s, double cx, double yBase, double w, double h, const Roof& roof,
            const Stone& st, unsigned glass) {
    Pen face;
    face.Rect(cx - w / 2, yBase - h * 0.62, w, h * 0.62);
    Solid(s, face, st.face, Shade::FLAT, st.edge, 1.2);
    Window(s, cx, yBase - h * 0.55, w * 0.5, h * 0.45, st, glass, true);
    Pen cap;
    // The cap starts at 0.6 h, slightly below the top of the face at 0.62 h, which leaves no gap
    // between them. It overhangs by 4 px on both sides.
    cap.Poly(
        {{cx - w / 2 - 4, yBase - h * 0.6}, {cx, yBase - h}, {cx + w / 2 + 4, yBase - h * 0.6}});
    Solid(s, cap, roof.face, Shade::ROUND, roof.edge, 1.4);
}

void Chimney(Sketch& s, double cx, double yBase, double w, double h, const Stone& st) {
    Pen stack;
    stack.Rect(cx - w / 2, yBase - h, w, h);
    Masonry(s, stack, st, Shade::ROUND);
    Pen cap;
    // The cap is 6 px high but starts 5 px above the stack, so it overlaps it by 1 px and no seam
    // shows.
    cap.Rect(cx - w / 2 - 3, yBase - h - 5, w + 6, 6);
    Solid(s, cap, Lighten(st.face, 0.1), Shade::FLAT, st.edge, 1.2);
}

void Smoke(Sketch& s, double x, double y, double h, uint32_t seed) {
    Jitter j(seed);
    Pen puffs;
    for (int i = 0; i < 6; ++i) {
        const double t = i / 5.0;
        const double r = 6 + 10 * t;
        // The puffs climb by h while their radius grows from 6 to 16 px and they sway by up to 14
        // px, plus the jitter.
        puffs.Ellipse(x + std::sin(t * 3.5) * 14 + j.Range(-3, 3), y - h * t, r, r * 0.85);
    }
    // All puffs are one path, so the opacity applies to it once and overlapping puffs don't turn
    // denser.
    s.Add(PathEl(puffs, "#dfe3e8", " fill-opacity=\".45\""), puffs.box());
}

void Cannon(Sketch& s, double x, double yBase, double len, int dir) {
    const double d = dir;
    Pen barrel;
    barrel.Poly({{x - d * len * 0.35, yBase - len * 0.3},
                 {x + d * len * 0.65, yBase - len * 0.36},
                 {x + d * len * 0.65, yBase - len * 0.22},
                 {x - d * len * 0.35, yBase - len * 0.12}});
    Solid(s, barrel, 0x3a3d42, Shade::FLAT, 0x15171a, 1.4);
    Pen muzzle;
    // Rect takes its left edge and a positive width, so facing left it must be moved by that
    // width. With len = 44 the muzzle covers x + 26.4 to x + 29.92, or x - 29.92 to x - 26.4 when
    // mirrored.
    muzzle.Rect(x + d * len * 0.6 - (d < 0 ? len * 0.08 : 0), yBase - len * 0.39, len * 0.08,
                len * 0.2);
    Solid(s, muzzle, 0x2a2d31, Shade::NONE, 0x15171a, 1);
    Pen wheel;
    // The centre is as high as the radius, so the wheel just touches yBase.
    wheel.Ellipse(x, yBase - len * 0.14, len * 0.14, len * 0.14);
    Solid(s, wheel, 0x6b4a2e, Shade::ROUND, 0x2e1f12, 1.4);
    Pen carriage;
    carriage.Poly({{x - d * len * 0.3, yBase - len * 0.1},
                   {x + d * len * 0.2, yBase - len * 0.2},
                   {x + d * len * 0.2, yBase - len * 0.05},
                   {x - d * len * 0.35, yBase}});
    Solid(s, carriage, 0x7a5634, Shade::NONE, 0x2e1f12, 1.2);
}

void Lantern(Sketch& s, double x, double y, double size, unsigned light) {
    // The halo comes first, behind the body. It reaches 3.2 times the size, 32 px for a size of
    // 10, which is far more room than the lamp itself takes.
    Glow(s, x, y, size * 3.2, light, 0.55);
    Pen body;
    body.Rect(x - size * 0.4, y - size * 0.55, size * 0.8, size * 1.1);
    Solid(s, body, Lighten(light, 0.3), Shade::NONE, 0x2a2218, 1.4);
    Pen cap;
    cap.Poly(
        {{x - size * 0.55, y - size * 0.55}, {x, y - size}, {x + size * 0.55, y - size * 0.55}});
    Solid(s, cap, 0x2a2218, Shade::NONE, 0);
}

void FloatingIsland(Sketch& s, double x0, double x1, double yTop, double depth,
                    const RockColors& rock, unsigned grass, uint32_t seed) {
    Jitter j(seed);
    // The lowest part is moved off the middle by up to 5% of the width, so that the island isn't
    // symmetrical.
    const double w = x1 - x0, cx = (x0 + x1) / 2 + j.Range(-w * 0.05, w * 0.05);
    // The top edge, then the underside from right to left, hanging lowest near the middle.
    Points poly{{x0, yTop}, {x1, yTop}};
    const int n = 10;
    for (int i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double x = x1 - w * t;
        // 1 below cx and 0 at half the width from it. As cx may be off the middle, the far end can
        // be farther away than that; without the limit the base would turn negative and pow with
        // 1.6 would give NaN.
        const double near = 1 - std::min(1.0, std::abs(x - cx) / (w / 2));
        // The power makes the underside narrow towards its tip, and the sine term adds some
        // thickness in between. With depth = 100 and cx exactly in the middle, the point at t =
        // 0.5 hangs 105 to 125 px below yTop.
        const double y = yTop + 8 + depth * std::pow(near, 1.6) * j.Range(0.85, 1.05) +
                         depth * 0.12 * std::sin(t * kPi);
        poly.push_back({x, y});
        // Inserted between points 5 and 6, where x passes the middle, so that the outline keeps
        // its order.
        if (i == n / 2) poly.push_back({cx, yTop + depth});
    }
    // A different seed from the outline's, so the rock doesn't repeat the same draws.
    Crag(s, poly, rock, seed + 1, w / 9);
    Pen turf;
    // Laid over the rock to hide its straight top edge, with 6 px of overhang at both ends.
    turf.M(x0 - 6, yTop + 4)
        .Q(x0 + w * 0.25, yTop - 10, cx, yTop - 8)
        .Q(x1 - w * 0.25, yTop - 10, x1 + 6, yTop + 4);
    turf.Q(x1 - w * 0.1, yTop + 16, cx, yTop + 14).Q(x0 + w * 0.1, yTop + 16, x0 - 6, yTop + 4).Z();
    Solid(s, turf, grass, Shade::FLAT, Darken(grass, 0.45), 1.5);
    Pen fringe;
    for (double x = x0; x < x1; x += 9)
        fringe.M(x, yTop + 10)
            .Q(x + 2, yTop + 20 + j.Range(0, 10), x + 1, yTop + 26 + j.Range(0, 14));
    Outline(s, fringe, Darken(grass, 0.2), 2, 0.8);
}

}  // namespace ks::art::castle
