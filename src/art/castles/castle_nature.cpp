/*
 * Turns landscape and garden features into SVG shapes and appends them to the caller's Sketch. A
 * typical function traces silhouettes with Pens, fills them, lays lighter and darker tints on top
 * and strokes the detail, so the order of the calls is the painting order. Where detail must stay
 * inside a silhouette, it is drawn into a child Sketch and merged back with a clipping Pen.
 * Coordinates are picture units with y growing downwards, so heights are subtracted from a base
 * line. Nothing is kept between calls: scatter comes from a local Jitter built from the seed,
 * which makes the number and order of draws part of the look.
 */
#include "art/castles/castle_nature.h"

#include <algorithm>
#include <cmath>

#include "art/svg.h"

namespace ks::art::castle {

using svg::Num;

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Paints one full-frame rectangle with a vertical gradient in picture coordinates. The middle
// colour sits at 60% of the way down to the horizon, so for yHorizon 720 it falls at y 432. The
// horizon colour is given twice, at yHorizon and at the bottom, which keeps everything below the
// horizon flat. yHorizon should lie between 0 and kPictureHeight so that the stops stay in rising
// order.
void Sky(Sketch& s, unsigned top, unsigned mid, unsigned horizon, double yHorizon) {
    const std::string id = s.NewId("sky");
    s.Def(id, LinearGradientDef(id, 0, 0, 0, kPictureHeight,
                                {{0, top},
                                 {yHorizon / kPictureHeight * 0.6, mid},
                                 {yHorizon / kPictureHeight, horizon},
                                 {1, horizon}},
                                true));
    Pen all;
    all.Rect(0, 0, kPictureWidth, kPictureHeight);
    s.Add(PathEl(all, "url(#" + id + ")"), all.box());
}

void Stars(Sketch& s, uint32_t seed, int count, double yMax, double rMax, const char* fillOpacity) {
    Jitter j(seed);
    Pen stars;
    for (int i = 0; i < count; ++i) {
        // Separate declarators are evaluated left to right, so each star draws x, y and radius in
        // that order. Reordering them would move the stars of an existing seed.
        const double x = j.Range(0, kPictureWidth), y = j.Range(0, yMax), r = j.Range(0.8, rMax);
        stars.Ellipse(x, y, r, r);
    }
    // All the stars share one path, so the opacity is set once and the output holds a single
    // element however large count is.
    s.Add(PathEl(stars, "#ffffff", std::string(" fill-opacity=\"") + fillOpacity + "\""),
          stars.box());
}

void Sun(Sketch& s, double cx, double cy, double r, unsigned core, unsigned glow,
         double glowScale) {
    const std::string id = s.NewId("glow");
    // The glow fades from 0.75 at the centre through 0.3 at a quarter of the halo radius to
    // nothing at its rim, so the halo has no visible edge. With r 40 and glowScale 6 the halo
    // reaches 240 and the 0.3 stop lies 60 from the centre, just outside the disc.
    s.Def(id,
          RadialGradientDef(id, 0.5, 0.5, 0.5, {{0, glow, 0.75}, {0.25, glow, 0.3}, {1, glow, 0}}));
    Pen halo;
    halo.Ellipse(cx, cy, r * glowScale, r * glowScale);
    s.Add(PathEl(halo, "url(#" + id + ")"), halo.box());
    Pen disc;
    disc.Ellipse(cx, cy, r, r);
    Solid(s, disc, core, Shade::NONE, 0);
}

// Builds the cloud from three stacks of ellipses: a shaded set shifted right and down, a lighter
// body over it, and pale glints up and to the left. They are collected in separate Pens so that
// each tone is painted as one layer across all puffs, and then everything is cut to a flat base.
void Cloud(Sketch& s, double cx, double cy, double w, double h, unsigned light, unsigned shade,
           uint32_t seed, double opacity) {
    Jitter j(seed);
    Sketch c = s.Child();
    // For draws from 0 up to but not including 1, this gives 5, 6 or 7 puffs.
    const int n = 5 + static_cast<int>(j.Next() * 3);
    Pen under, body, glint;
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) / n;
        // The sine makes the middle puffs largest. With h 70 and five puffs, the first has t 0.1
        // and a radius of about 33, the middle one t 0.5 and about 57, before the random factor of
        // 0.8 to 1.15.
        const double r = h * (0.32 + 0.5 * std::sin(kPi * t)) * j.Range(0.8, 1.15);
        const double x = cx - w / 2 + w * t + j.Range(-w * 0.03, w * 0.03);
        const double y = cy - r * 0.35 + j.Range(-h * 0.05, h * 0.05);
        under.Ellipse(x + r * 0.08, y + r * 0.16, r, r);
        body.Ellipse(x, y, r * 0.95, r * 0.9);
        // The outermost puffs get no glint, and the range stops sooner on the right, away from the
        // light. With five puffs, those at t 0.3, 0.5 and 0.7 qualify.
        if (t > 0.15 && t < 0.75) glint.Ellipse(x - r * 0.2, y - r * 0.28, r * 0.55, r * 0.45);
    }
    // A long low puff along the bottom joins the round ones into one flat-based cloud.
    under.Ellipse(cx + w * 0.02, cy + h * 0.02, w * 0.47, h * 0.3);
    body.Ellipse(cx, cy - h * 0.02, w * 0.45, h * 0.27);
    Solid(c, under, shade, Shade::NONE, 0);
    Solid(c, body, light, Shade::NONE, 0);
    Tint(c, glint, Lighten(light, 0.6), 0.5);
    Pen flat;
    // The clip ends at cy + 0.18h, while the long lower puff reaches cy + 0.32h, so the cut
    // through it forms the flat underside. The other three sides are set wide to leave the puffs
    // whole.
    flat.Rect(cx - w, cy - h * 2, w * 2, h * 2.18);
    std::string attrs;
    // Opacity goes to the merged cloud and not to each layer, since overlapping translucent puffs
    // would show through one another.
    if (opacity < 1) attrs = "opacity=\"" + Num(opacity) + "\"";
    s.Merge(c, &flat, attrs);
}

// Roughens the line through the given points, fills it down to yBottom, then lays shade and snow
// over each inner summit. The given points stay on the ridge unmoved, which is what lets the later
// steps start from peaks[i]. The list must not be empty and should run from left to right; a snow
// value of 0 means no snow.
void Mountains(Sketch& s, const Points& peaks, double yBottom, unsigned color, unsigned snow,
               uint32_t seed, double roughness) {
    Jitter j(seed);
    // Jagged ridge: midpoint displacement between the given peaks and saddles.
    Points ridge;
    for (size_t i = 0; i + 1 < peaks.size(); ++i) {
        Points seg{peaks[i], peaks[i + 1]};
        // Each pass doubles the pieces, so four passes turn one segment into 16.
        for (int pass = 0; pass < 4; ++pass) {
            Points next;
            for (size_t k = 0; k + 1 < seg.size(); ++k) {
                next.push_back(seg[k]);
                const double dx = seg[k + 1].first - seg[k].first;
                // The midpoint moves sideways by at most a tenth of dx, so points keep their
                // left-to-right order. The vertical shift scales with dx and therefore shrinks as
                // pieces get shorter: at roughness 1 a piece 160 wide moves by up to 35, one 80
                // wide by up to 18.
                next.push_back({(seg[k].first + seg[k + 1].first) / 2 + j.Range(-0.1, 0.1) * dx,
                                (seg[k].second + seg[k + 1].second) / 2 +
                                    j.Range(-0.22, 0.22) * std::abs(dx) * roughness});
            }
            next.push_back(seg.back());
            seg = next;
        }
        // The last point is left out because the next segment starts with the same one. The final
        // peak is added after the loop.
        ridge.insert(ridge.end(), seg.begin(), seg.end() - 1);
    }
    ridge.push_back(peaks.back());
    Pen range;
    range.M(ridge.front().first, yBottom);
    for (const auto& [x, y] : ridge) range.L(x, y);
    range.L(ridge.back().first, yBottom).Z();
    const std::string id = s.NewId("mtn");
    s.Def(id, LinearGradientDef(id, 0, 0, 0, 1,
                                {{0, Lighten(color, 0.08)}, {1, Mix(color, 0xffffff, 0.25)}}));
    s.Add(PathEl(range, "url(#" + id + ")"), range.box());

    Sketch c = s.Child();
    // Each local summit throws its right flank into shade.
    for (size_t i = 1; i + 1 < peaks.size(); ++i) {
        // Smaller y is higher, so a point lower than either neighbour is skipped. The first and
        // last points only serve as neighbours and get neither shade nor snow.
        if (peaks[i].second > peaks[i - 1].second || peaks[i].second > peaks[i + 1].second)
            continue;
        const auto [px, py] = peaks[i];
        const auto [vx, vy] = peaks[i + 1];
        Pen shade;
        shade.M(px, py);
        double x = px, y = py;
        const int steps = 7;
        for (int k = 1; k <= steps; ++k) {
            // The shadow's left edge wanders down from the summit and drifts a quarter of the way
            // towards the next point. With px 100 and vx 380 it ends near x 170, give or take 6.
            x = px + (vx - px) * 0.25 * k / steps + j.Range(-6, 6);
            y = py + (yBottom - py) * k / steps;
            shade.L(x, y);
        }
        shade.L(vx + 40, yBottom).L(vx, vy).Z();
        Tint(c, shade, 0x1a2233, 0.2);
        if (snow) {
            // Snow above a ragged line below the summit; the clip to the range makes it
            // follow the ridge.
            const double depth = std::max(24.0, (yBottom - py) * 0.2);
            Pen cap;
            cap.M(px - depth * 2.2, py - 80);
            cap.L(px + depth * 2.2, py - 80);
            const int teeth = 7;
            for (int k = 0; k <= teeth; ++k) {
                const double t = static_cast<double>(k) / teeth;
                // Walks the snow line from right to left, with odd steps hanging lower than even
                // ones to form teeth. For depth 100, before the last jitter, k 0 lies 50 below the
                // summit, k 1 about 110 and k 3 about 134.
                cap.L(px + depth * 2.2 - depth * 4.4 * t,
                      py + depth * (0.55 + 0.45 * std::sin(t * kPi)) +
                          ((k % 2) ? depth * 0.35 : -depth * 0.05) + j.Range(-4, 4));
            }
            cap.Z();
            Solid(c, cap, snow, Shade::NONE, 0);
            Pen capShade;
            capShade.M(px, py - 2)
                .L(px + depth * 2.2, py + depth * 1.4)
                .L(px + depth * 0.3, py + depth * 1.5)
                .Z();
            Tint(c, capShade, 0x4a5a7a, 0.22);
        }
    }
    // Clipping to the range removes the parts of shade and snow that stick out above the ridge,
    // such as the cap's upper edge 80 above the summit.
    s.Merge(c, &range);
}

// Fills the land under a smooth curve and strokes the same curve again as a pale rim, so the two
// must be built from the same points. The list must not be empty.
void Hills(Sketch& s, const Points& top, double yBottom, unsigned upper, unsigned lower) {
    Pen land;
    land.Smooth(top);
    land.L(top.back().first, yBottom).L(top.front().first, yBottom).Z();
    double yMin = yBottom;
    // Finds the highest given point so that the gradient, which is in picture coordinates, starts
    // with the upper colour at the crest.
    for (const auto& p : top) yMin = std::min(yMin, p.second);
    const std::string id = s.NewId("hill");
    s.Def(id, LinearGradientDef(id, 0, yMin, 0, yBottom, {{0, upper}, {1, lower}}, true));
    s.Add(PathEl(land, "url(#" + id + ")"), land.box());
    Pen rim;
    rim.Smooth(top);
    Outline(s, rim, Lighten(upper, 0.2), 2, 0.5);
}

// Fills the outline with the middle tone, then adds facets, cracks, ledges and an overall gradient
// in a child Sketch clipped to the rock. The facet size must be above zero, because the loops
// below advance by multiples of it and would otherwise not end.
void Crag(Sketch& s, const Points& outline, const RockColors& col, uint32_t seed, double facet) {
    Jitter j(seed);
    Pen rock;
    bool first = true;
    for (const auto& [x, y] : outline) {
        if (first)
            rock.M(x, y);
        else
            rock.L(x, y);
        first = false;
    }
    rock.Z();
    const Box b = rock.box();
    Solid(s, rock, col.mid, Shade::NONE, 0);
    Sketch c = s.Child();
    // Blocky facets: columns split into cells of their own tone, lit more often on the left
    // (toward the light) and shaded more often on the right.
    Pen lit, dark, deep;
    // Columns start a little outside the box and cells 10 above it, so tilted cell edges leave no
    // bare strip there. The clip removes the excess.
    for (double x = b.x0 - facet * 0.3; x < b.x1;) {
        const double w = facet * j.Range(0.45, 1.0);
        // Runs from 0 at the left edge to 1 at the right. The lower bound on the width avoids
        // dividing by zero for a degenerate outline.
        const double side = std::clamp((x - b.x0) / std::max(1.0, b.width()), 0.0, 1.0);
        for (double y = b.y0 - 10; y < b.y1;) {
            const double h = facet * j.Range(0.7, 1.9);
            const double t0 = j.Range(-0.25, 0.25) * w, t1 = j.Range(-0.25, 0.25) * w;
            const double lean = j.Range(-0.2, 0.2) * w;
            const std::initializer_list<std::pair<double, double>> cell = {
                {x, y + t0}, {x + w, y - t0}, {x + w + lean, y + h + t1}, {x + lean, y + h - t1}};
            const double roll = j.Next();
            // The thresholds slide with side. At the left edge a roll below 0.55 is lit, above
            // 0.82 dark, and between 0.70 and 0.74 deep; at the right edge lit ends at 0.20 and
            // dark starts at 0.52. Rolls that match no branch leave the middle tone showing.
            if (roll < 0.55 - 0.35 * side)
                lit.Poly(cell);
            else if (roll > 0.82 - 0.3 * side)
                dark.Poly(cell);
            else if (roll > 0.7 - 0.2 * side && roll < 0.74)
                deep.Poly(cell);
            y += h;
        }
        x += w;
    }
    Tint(c, lit, col.light, 0.4);
    Tint(c, dark, col.dark, 0.38);
    Tint(c, deep, col.edge, 0.5);
    Pen cracks;
    // The number of cracks follows the width: a crag 350 wide with facet 70 gets 7.
    for (int k = 0; k < static_cast<int>(b.width() / facet) + 2; ++k) {
        double x = j.Range(b.x0, b.x1), y = j.Range(b.y0, b.y1 - facet);
        cracks.M(x, y);
        const int n = 2 + static_cast<int>(j.Next() * 3);
        for (int i = 0; i < n; ++i) {
            x += j.Range(-facet * 0.25, facet * 0.25);
            y += facet * j.Range(0.3, 0.8);
            cracks.L(x, y);
        }
    }
    Outline(c, cracks, col.edge, 1.6, 0.55);
    Pen ledges, ledgeTops;
    for (int k = 0; k < static_cast<int>(b.height() / facet) + 1; ++k) {
        const double y = j.Range(b.y0 + facet * 0.3, b.y1);
        const double x = j.Range(b.x0, b.x1), len = facet * j.Range(0.8, 2.5);
        ledges.M(x, y).L(x + len * 0.5, y + j.Range(-4, 4)).L(x + len, y + j.Range(-3, 6));
        // The highlight lies 2.5 above the ledge and covers only its left half, the side towards
        // the light.
        ledgeTops.M(x + 2, y - 2.5).L(x + len * 0.5, y - 2.5);
    }
    Outline(c, ledges, col.edge, 2, 0.6);
    Outline(c, ledgeTops, col.light, 2, 0.5);
    const std::string id = c.NewId("rk");
    // A faint white at the top fading into black at the bottom is laid over all the detail, which
    // ties the separate facets into one mass.
    c.Def(id, LinearGradientDef(id, 0, 0, 0.3, 1,
                                {{0, 0xffffff, 0.12}, {0.4, 0xffffff, 0}, {1, 0x000000, 0.35}}));
    c.Add(PathEl(rock, "url(#" + id + ")"), b);
    s.Merge(c, &rock);
    // The outline is stroked after the merge because the clip would cut away the outer half of its
    // width.
    Outline(s, rock, col.edge, 2);
}

// Draws a domed silhouette from two curves that meet near the top, tints a left and a right flank,
// and strokes the edge last so that the tints do not cover it.
void Boulder(Sketch& s, double cx, double yBase, double w, double h, const RockColors& c,
             uint32_t seed) {
    Jitter j(seed);
    Pen p;
    p.M(cx - w / 2, yBase);
    p.C(cx - w / 2 - j.Range(0, w * 0.06), yBase - h * 0.6, cx - w * 0.25,
        yBase - h * j.Range(0.95, 1.05), cx + j.Range(-w * 0.1, w * 0.1), yBase - h);
    p.C(cx + w * 0.3, yBase - h * j.Range(0.95, 1.05), cx + w / 2 + j.Range(0, w * 0.06),
        yBase - h * 0.5, cx + w / 2, yBase);
    p.Z();
    Solid(s, p, c.mid, Shade::NONE, 0);
    Pen lit;
    lit.M(cx - w / 2 + 3, yBase - 2)
        .C(cx - w / 2, yBase - h * 0.6, cx - w * 0.2, yBase - h * 0.95, cx, yBase - h + 3);
    lit.Q(cx - w * 0.1, yBase - h * 0.4, cx - w * 0.05, yBase - 2).Z();
    Tint(s, lit, c.light, 0.7);
    Pen dark;
    dark.M(cx + w * 0.15, yBase - 2)
        .Q(cx + w * 0.3, yBase - h * 0.5, cx + w * 0.2, yBase - h * 0.9);
    dark.C(cx + w * 0.4, yBase - h * 0.8, cx + w / 2, yBase - h * 0.4, cx + w / 2, yBase).Z();
    Tint(s, dark, c.dark, 0.6);
    Outline(s, p, c.edge, 1.8);
}

// Fills the rectangle from the far colour at the top edge to the near colour at the bottom, then
// suggests distance by making ripples longer and more widely spaced further down.
void Water(Sketch& s, double x0, double y0, double x1, double y1, unsigned near, unsigned far,
           uint32_t seed, double rippleOpacity) {
    Jitter j(seed);
    Pen body;
    body.Rect(x0, y0, x1 - x0, y1 - y0);
    const std::string id = s.NewId("wtr");
    s.Def(id, LinearGradientDef(id, 0, 0, 0, 1, {{0, far}, {1, near}}));
    s.Add(PathEl(body, "url(#" + id + ")"), body.box());
    Pen ripples;
    // The row gap grows with the distance from the far shore: 100 below y0 it is 16, and the base
    // ripple length there is 39.
    for (double y = y0 + 6; y < y1; y += 8 + (y - y0) * 0.08) {
        const double len = 14 + (y - y0) * 0.25;
        // The step is at least 2.5 lengths and a ripple at most 1.2, so ripples in a row never
        // touch. The end is held to x1 to stay on the water.
        for (double x = x0 + j.Range(0, len * 3); x < x1; x += len * j.Range(2.5, 6)) {
            ripples.M(x, y).L(std::min(x + len * j.Range(0.5, 1.2), x1), y);
        }
    }
    Outline(s, ripples, 0xffffff, 1.6, rippleOpacity);
    Pen shore;
    shore.M(x0, y0 + 1).L(x1, y0 + 1);
    Outline(s, shore, Lighten(far, 0.4), 2, 0.5);
}

void RoundTree(Sketch& s, double x, double yBase, double size, const Leaf& leaf, uint32_t seed) {
    Pen trunk;
    trunk.M(x - size * 0.06, yBase)
        .Q(x - size * 0.03, yBase - size * 0.3, x - size * 0.02, yBase - size * 0.55);
    trunk.L(x + size * 0.03, yBase - size * 0.55)
        .Q(x + size * 0.04, yBase - size * 0.3, x + size * 0.08, yBase)
        .Z();
    Solid(s, trunk, leaf.trunk, Shade::ROUND, Darken(leaf.trunk, 0.5), 1.2);
    // The crown is painted after the trunk and hides its cut top. For size 100 the trunk ends 55
    // above the base, while the crown's central mass reaches down to 50.
    Canopy(s, x, yBase - size * 0.78, size, leaf, seed);
}

// Places seven lobes around an ellipse and paints them as dark, body and light layers. Only the
// dark layer is outlined, before the body covers it, so the line mostly shows around the crown's
// rim.
void Canopy(Sketch& s, double x, double cy, double size, const Leaf& leaf, uint32_t seed) {
    Jitter j(seed);
    Pen dark, body, light;
    const int n = 7;
    for (int i = 0; i < n; ++i) {
        // Lobes are about 0.9 radians apart and each moves by at most 0.3, so neighbours cannot
        // swap places.
        const double a = 2 * kPi * i / n + j.Range(-0.3, 0.3);
        const double rr = size * j.Range(0.2, 0.27);
        const double px = x + std::cos(a) * size * 0.24, py = cy + std::sin(a) * size * 0.2;
        dark.Ellipse(px + size * 0.03, py + size * 0.03, rr * 1.08, rr * 1.05);
        body.Ellipse(px - size * 0.01, py - size * 0.015, rr, rr * 0.95);
        // With y growing downwards, a negative sine is the upper half, so this favours lobes at
        // the top and left.
        if (std::cos(a) < 0.3 && std::sin(a) < 0.4)
            light.Ellipse(px - rr * 0.25, py - rr * 0.3, rr * 0.55, rr * 0.5);
    }
    // A central ellipse in each of the two layers closes the hole inside the ring of lobes.
    dark.Ellipse(x, cy, size * 0.3, size * 0.28);
    body.Ellipse(x - size * 0.03, cy - size * 0.03, size * 0.27, size * 0.25);
    Solid(s, dark, leaf.dark, Shade::NONE, 0);
    Outline(s, dark, Darken(leaf.dark, 0.35), 1.6, 0.8);
    Solid(s, body, leaf.body, Shade::NONE, 0);
    Solid(s, light, leaf.light, Shade::NONE, 0);
}

// Stacks four tiers from the bottom up, each overlapping the one beneath. There is no seed, so
// equal arguments give equal trees.
void Conifer(Sketch& s, double x, double yBase, double h, double w, const Leaf& leaf) {
    Pen trunk;
    trunk.Rect(x - w * 0.06, yBase - h * 0.14, w * 0.12, h * 0.14);
    Solid(s, trunk, leaf.trunk, Shade::NONE, Darken(leaf.trunk, 0.5), 1);
    const int tiers = 4;
    for (int t = 0; t < tiers; ++t) {
        const double f = static_cast<double>(t) / tiers;
        // For h 100 the tiers start 10, 29.5, 49 and 68.5 above the base and each is 38 tall, so
        // the tip ends at 106.5, slightly above h.
        const double yb = yBase - h * 0.1 - h * 0.78 * f;
        const double yt = yb - h * 0.38;
        const double half = w / 2 * (1 - f * 0.62);
        Pen tier;
        tier.M(x - half, yb).Q(x - half * 0.3, yb - h * 0.05, x, yt);
        tier.Q(x + half * 0.3, yb - h * 0.05, x + half, yb);
        tier.Q(x, yb + h * 0.04, x - half, yb).Z();
        Solid(s, tier, leaf.body, Shade::NONE, Darken(leaf.dark, 0.3), 1.4);
        Pen shade;
        shade.M(x, yt)
            .Q(x + half * 0.3, yb - h * 0.05, x + half, yb)
            .Q(x + half * 0.5, yb + h * 0.03, x + half * 0.1, yb + h * 0.02)
            .Z();
        Tint(s, shade, leaf.dark, 0.8);
        Pen lit;
        lit.M(x - 1, yt + 4)
            .Q(x - half * 0.35, yb - h * 0.06, x - half * 0.75, yb - 2)
            .Q(x - half * 0.3, yb - h * 0.02, x - 2, yb - h * 0.06)
            .Z();
        Tint(s, lit, leaf.light, 0.5);
    }
}

// Two mirrored curves run from a point at the base to a point at the top. The lit sliver stays
// left of the centre line, and short arched strokes break up the surface.
void Cypress(Sketch& s, double x, double yBase, double h, double w, const Leaf& leaf) {
    Pen body;
    body.M(x, yBase).C(x - w * 0.75, yBase - h * 0.2, x - w * 0.55, yBase - h * 0.8, x, yBase - h);
    body.C(x + w * 0.55, yBase - h * 0.8, x + w * 0.75, yBase - h * 0.2, x, yBase).Z();
    Solid(s, body, leaf.body, Shade::ROUND, Darken(leaf.dark, 0.35), 1.5);
    Pen lit;
    lit.M(x - 2, yBase - h * 0.1)
        .C(x - w * 0.55, yBase - h * 0.3, x - w * 0.4, yBase - h * 0.75, x - 1, yBase - h * 0.95);
    lit.C(x - w * 0.15, yBase - h * 0.6, x - w * 0.2, yBase - h * 0.3, x - 2, yBase - h * 0.1).Z();
    Tint(s, lit, leaf.light, 0.45);
    Pen tufts;
    for (double f = 0.2; f < 0.9; f += 0.14)
        tufts.M(x - w * 0.2, yBase - h * f)
            .Q(x, yBase - h * (f + 0.03), x + w * 0.25, yBase - h * f);
    Outline(s, tufts, leaf.dark, 1.4, 0.6);
}

void Bush(Sketch& s, double x, double yBase, double w, double h, const Leaf& leaf, uint32_t seed) {
    Jitter j(seed);
    Pen dark, body, light;
    // Wide bushes get more puffs, with at least three: w 130 and h 40 give 5. The height must be
    // above zero because it divides.
    const int n = std::max(3, static_cast<int>(w / (h * 0.6)));
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) / n;
        const double r = h * (0.45 + 0.25 * std::sin(kPi * t)) * j.Range(0.85, 1.1);
        const double px = x - w / 2 + w * t, py = yBase - r * 0.9;
        dark.Ellipse(px + 2, py + 2, r, r * 0.95);
        body.Ellipse(px - 1, py - 1, r * 0.9, r * 0.85);
        light.Ellipse(px - r * 0.3, py - r * 0.35, r * 0.42, r * 0.35);
    }
    Sketch c = s.Child();
    Solid(c, dark, leaf.dark, Shade::NONE, 0);
    Solid(c, body, leaf.body, Shade::NONE, 0);
    Tint(c, light, leaf.light, 0.8);
    Pen cut;
    // Puffs dip slightly below the ground, by 3.5 for a radius of 30, so the clip ends at yBase to
    // give the bush a level foot.
    cut.Rect(x - w, yBase - h * 3, w * 2, h * 3);
    s.Merge(c, &cut);
}

// Draws a block with rounded upper corners of radius 0.3h, so the length should exceed 0.6h. A
// pale strip marks the top and slanted ticks suggest leaves.
void Hedge(Sketch& s, double x0, double x1, double yBase, double h, const Leaf& leaf) {
    Pen body;
    body.M(x0, yBase).L(x0, yBase - h * 0.7).Q(x0, yBase - h, x0 + h * 0.3, yBase - h);
    body.L(x1 - h * 0.3, yBase - h).Q(x1, yBase - h, x1, yBase - h * 0.7).L(x1, yBase).Z();
    Solid(s, body, leaf.body, Shade::FLAT, Darken(leaf.dark, 0.3), 1.5);
    Pen top;
    top.Rect(x0 + 3, yBase - h + 2, x1 - x0 - 6, h * 0.25);
    Tint(s, top, leaf.light, 0.45);
    Pen tex;
    for (double x = x0 + 8; x < x1 - 4; x += 9)
        tex.M(x, yBase - h * 0.55).L(x + 3, yBase - h * 0.45);
    Outline(s, tex, leaf.dark, 1.3, 0.5);
}

// Blossoms take the colours in turn and are gathered in one Pen per colour, which yields one shape
// per colour however many there are. With count above zero the colour list must not be empty,
// since the index is taken modulo its size.
void Flowers(Sketch& s, double x0, double x1, double y0, double y1, int count,
             std::initializer_list<unsigned> colors, uint32_t seed) {
    Jitter j(seed);
    const std::vector<unsigned> cs(colors);
    std::vector<Pen> pens(cs.size());
    for (int i = 0; i < count; ++i) {
        const double x = j.Range(x0, x1), y = j.Range(y0, y1);
        const double r = j.Range(2.2, 3.6);
        pens[static_cast<size_t>(i) % cs.size()].Ellipse(x, y, r, r);
    }
    for (size_t k = 0; k < cs.size(); ++k) {
        // A count smaller than the number of colours leaves the later Pens without blossoms.
        if (pens[k].empty()) continue;
        Solid(s, pens[k], cs[k], Shade::NONE, Darken(cs[k], 0.4), 0.8);
    }
}

void Bed(Sketch& s, double x0, double x1, double y, double h, unsigned color) {
    Pen bed;
    bed.M(x0, y).Q(x0, y - h, x0 + h, y - h).L(x1 - h, y - h).Q(x1, y - h, x1, y);
    bed.Q(x1, y + h * 0.3, x1 - h, y + h * 0.3)
        .L(x0 + h, y + h * 0.3)
        .Q(x0, y + h * 0.3, x0, y)
        .Z();
    Solid(s, bed, color, Shade::FLAT, Darken(color, 0.35), 1.2);
}

// Paints the basin, pool, column, bowl and water in that order, since each overlaps the one
// before. All sizes derive from w: for w 110 the rim is 24.2 above yBase and the bowl's lip
// another 35.2 higher.
void Fountain(Sketch& s, double cx, double yBase, double w, const Stone& st, unsigned water) {
    const double h = w * 0.22;
    Pen basin;
    basin.M(cx - w / 2, yBase - h)
        .L(cx - w / 2 + 4, yBase)
        .Q(cx, yBase + w * 0.1, cx + w / 2 - 4, yBase);
    basin.L(cx + w / 2, yBase - h).Q(cx, yBase - h + w * 0.1, cx - w / 2, yBase - h).Z();
    Masonry(s, basin, st, Shade::ROUND);
    Pen pool;
    pool.Ellipse(cx, yBase - h, w / 2 - 3, w * 0.07);
    Solid(s, pool, water, Shade::NONE, st.edge, 1.4);
    Pen column;
    column.Rect(cx - w * 0.05, yBase - h - w * 0.32, w * 0.1, w * 0.32);
    Solid(s, column, st.face, Shade::ROUND, st.edge, 1.2);
    Pen bowl;
    bowl.M(cx - w * 0.2, yBase - h - w * 0.32)
        .Q(cx, yBase - h - w * 0.2, cx + w * 0.2, yBase - h - w * 0.32)
        .Z();
    Solid(s, bowl, st.face, Shade::ROUND, st.edge, 1.2);
    Pen jets;
    // This is the curves' control point, not their peak. The water rises to about 0.41w above the
    // rim, or 45 for w 110.
    const double top = yBase - h - w * 0.5;
    jets.M(cx, yBase - h - w * 0.33).Q(cx, top, cx - w * 0.2, yBase - h - w * 0.3);
    jets.M(cx, yBase - h - w * 0.33).Q(cx, top, cx + w * 0.2, yBase - h - w * 0.3);
    // The falling streams start where the upper arcs end and land 0.34w from the centre, inside
    // the pool's edge.
    jets.M(cx - w * 0.2, yBase - h - w * 0.3)
        .Q(cx - w * 0.3, yBase - h - w * 0.2, cx - w * 0.34, yBase - h);
    jets.M(cx + w * 0.2, yBase - h - w * 0.3)
        .Q(cx + w * 0.3, yBase - h - w * 0.2, cx + w * 0.34, yBase - h);
    // The same strokes are painted twice, a wide tinted one and then a thin white one as a bright
    // core.
    Outline(s, jets, Lighten(water, 0.5), 2.4, 0.85);
    Outline(s, jets, 0xffffff, 1, 0.8);
}

void Grass(Sketch& s, double x0, double x1, double y, unsigned color, uint32_t seed,
           double density) {
    Jitter j(seed);
    Pen tufts;
    // Density divides the step, so 2 spaces the tufts 3 to 8 apart instead of 6 to 16. It must be
    // above zero.
    for (double x = x0; x < x1; x += j.Range(6, 16) / density) {
        const double h = j.Range(5, 11);
        tufts.M(x - 3, y).Q(x - 2, y - h * 0.6, x - 5, y - h);
        tufts.M(x, y).Q(x, y - h * 0.7, x + 1, y - h * 1.2);
        tufts.M(x + 3, y).Q(x + 3, y - h * 0.6, x + 6, y - h * 0.9);
    }
    Outline(s, tufts, color, 1.6, 0.9);
}

}  // namespace ks::art::castle
