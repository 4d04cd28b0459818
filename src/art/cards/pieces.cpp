/*
 * Draws two board pieces as complete SVG documents. The coin is a stack of flat shapes painted
 * from the shadow up, so the order of the Add calls decides what covers what. The emerald is a
 * small 3D model: its corners are turned, tilted and projected, each facet is shaded from its
 * normal, and facets that face away are dropped. Its frame number drives the turn, the light and
 * the glint together through one fraction from 0 to 1.
 */
#include "art/cards/pieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/cards/card_size.h"
#include "art/cards/card_style.h"
#include "art/cards/drawing.h"
#include "art/cards/shapes.h"

namespace ks::art {

namespace {

constexpr double kPi = 3.14159265358979;
// The centre follows kPieceSize, but the radii and offsets below are fixed numbers and would not
// scale with it.
constexpr double kC = kPieceSize / 2;

struct V3 {
    double x, y, z;
};

V3 Sub(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Norm(V3 a) {
    const double l = std::sqrt(Dot(a, a));
    // A zero vector comes back unchanged, which avoids dividing by zero.
    return l > 0 ? V3{a.x / l, a.y / l, a.z / l} : a;
}

// A tower emblem like the one on the house back, for the coin's face.
std::string KeepEmblem(double cx, double cy, double s, const std::string& fill) {
    // One closed outline: up the left wall, across three battlements, down the right wall and back
    // along the ground. The door is a notch in that outline, so whatever lies behind shows through
    // it. At s = 1.6 the emblem is about 51 units wide and high.
    PathData keep;
    keep.M(cx - 13 * s, cy + 16 * s)
        .L(cx - 13 * s, cy - 7 * s)
        .L(cx - 16 * s, cy - 7 * s)
        .L(cx - 16 * s, cy - 16 * s);
    keep.L(cx - 10 * s, cy - 16 * s)
        .L(cx - 10 * s, cy - 11 * s)
        .L(cx - 3 * s, cy - 11 * s)
        .L(cx - 3 * s, cy - 16 * s);
    keep.L(cx + 3 * s, cy - 16 * s)
        .L(cx + 3 * s, cy - 11 * s)
        .L(cx + 10 * s, cy - 11 * s)
        .L(cx + 10 * s, cy - 16 * s);
    keep.L(cx + 16 * s, cy - 16 * s)
        .L(cx + 16 * s, cy - 7 * s)
        .L(cx + 13 * s, cy - 7 * s)
        .L(cx + 13 * s, cy + 16 * s);
    keep.L(cx + 5 * s, cy + 16 * s)
        .L(cx + 5 * s, cy + 8 * s)
        .A(5 * s, 5 * s, 0, false, false, cx - 5 * s, cy + 8 * s);
    keep.L(cx - 5 * s, cy + 16 * s).Z();
    return svg::Path(keep.str(), {{"fill", fill}});
}

// The convex hull of the points, by gift wrapping (a gem has only a few dozen).
std::vector<std::pair<double, double>> ConvexHull(
    const std::vector<std::pair<double, double>>& pts) {
    std::vector<std::pair<double, double>> hull;
    if (pts.empty()) return hull;
    // The leftmost point is certain to lie on the hull, so the walk can start there.
    size_t start = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        if (pts[i].first < pts[start].first) start = i;
    size_t cur = start;
    do {
        hull.push_back(pts[cur]);
        size_t next = (cur + 1) % pts.size();
        for (size_t i = 0; i < pts.size(); ++i) {
            const double cross =
                (pts[next].first - pts[cur].first) * (pts[i].second - pts[cur].second) -
                (pts[next].second - pts[cur].second) * (pts[i].first - pts[cur].first);
            // A negative cross product means point i lies outside the line from cur to next, so it
            // becomes the new candidate. After the scan no point is left on that side, and the
            // hull runs clockwise on screen.
            if (cross < 0) next = i;
        }
        // The walk normally ends back at the start index. The size test also stops it when
        // duplicate points or rounding keep it from getting there, so the result has at most
        // pts.size() + 1 entries.
        cur = next;
    } while (cur != start && hull.size() <= pts.size());
    return hull;
}

}  // namespace

std::string CoinSvg(int set) {
    const CardStyle& style = StyleForSet(set);
    const Ids ids(std::string(style.name) + "-coin");
    svg::Document doc(kPieceSize, kPieceSize);
    doc.Defs(UserLinearGradient(ids("rim"), 10, 10, 130, 130,
                                {{0, 0xfff0b0}, {0.4, 0xf0c24a}, {0.75, 0xc98a1a}, {1, 0x8a5a0c}}));
    doc.Defs(UserRadialGradient(ids("face"), kC - 16, kC - 18, 64,
                                {{0, 0xfff3c0}, {0.5, 0xf2c24c}, {1, 0xc0861c}}));
    doc.Add(svg::Circle(kC + 3, kC + 4, 60, {{"fill", "#000000"}, {"opacity", "0.28"}}));
    doc.Add(svg::Circle(
        kC, kC, 60, {{"fill", ids.Url("rim")}, {"stroke", "#6e4708"}, {"stroke-width", "2.4"}}));
    // Milled edge.
    doc.Add(svg::Circle(kC, kC, 56.5,
                        {{"fill", "none"},
                         {"stroke", "#a06a12"},
                         {"stroke-width", "4"},
                         {"stroke-dasharray", "2.2 2.2"},
                         {"opacity", "0.8"}}));
    doc.Add(svg::Circle(kC, kC, 48,
                        {{"fill", ids.Url("face")}, {"stroke", "#8a5a0c"}, {"stroke-width", "2"}}));
    doc.Add(svg::Circle(
        kC, kC, 42,
        {{"fill", "none"}, {"stroke", "#fff3c0"}, {"stroke-width", "1.4"}, {"opacity", "0.8"}}));
    // Struck emblem: a dark offset under a light face reads as relief.
    doc.Add(KeepEmblem(kC + 1.5, kC + 2, 1.6, "#9a6410"));
    doc.Add(KeepEmblem(kC, kC, 1.6, "#ffe48a"));
    // Four small stars over the tower, two on each side of the top.
    for (int i : {-2, -1, 1, 2}) {
        // Angles are measured from straight up in steps of 0.42 radians, about 24 degrees; leaving
        // out 0 keeps the space over the middle battlement free.
        const double a = -kPi / 2 + i * 0.42;
        doc.Add(svg::Path(StarPath(kC + 36 * std::cos(a), kC + 36 * std::sin(a), 5, 4, 1.8),
                          {{"fill", "#fff3c0"}, {"opacity", "0.9"}}));
    }
    doc.Add(
        svg::Path(PathData().M(kC - 44, kC - 10).A(46, 46, 0, false, true, kC - 12, kC - 44).str(),
                  {{"fill", "none"},
                   {"stroke", "#ffffff"},
                   {"stroke-width", "4"},
                   {"opacity", "0.55"},
                   {"stroke-linecap", "round"}}));
    doc.Add(Twinkle(kC + 30, kC - 34, 20, "#ffffff", 0.95));
    return doc.str();
}

std::string EmeraldSvg(int set, int frame) {
    frame = std::clamp(frame, 0, kEmeraldFrames - 1);
    const Ids ids(std::string(StyleForSet(set).name) + "-emerald-" + std::to_string(frame));
    svg::Document doc(kPieceSize, kPieceSize);
    // Runs from 0 on the first frame to 1 on the last, which needs kEmeraldFrames to be at least
    // 2.
    const double p = frame / static_cast<double>(kEmeraldFrames - 1);
    // A cut gem of eight sides, turned about its upright axis by up to one facet and seen a
    // little from above.
    const int n = 8;
    // One facet is 45 degrees, so the last frame has the same outline as the first. The extra 0.2
    // radians keeps the gem from standing square to the viewer.
    const double turn = p * 2 * kPi / n + 0.2, tilt = -0.45;
    // Turns a point about the upright axis, then tilts it. In the result x and y are screen
    // directions with y down, and z points towards the viewer; the negative tilt brings the flat
    // top into view.
    auto project = [&](V3 v) {
        const double cx = v.x * std::cos(turn) - v.z * std::sin(turn);
        const double cz = v.x * std::sin(turn) + v.z * std::cos(turn);
        const double y = v.y * std::cos(tilt) - cz * std::sin(tilt);
        const double z = v.y * std::sin(tilt) + cz * std::cos(tilt);
        return V3{cx, y, z};
    };
    std::vector<V3> table, girdle;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kPi * k / n;
        table.push_back(project({0.58 * std::cos(a), -0.4, 0.58 * std::sin(a)}));
        girdle.push_back(project({std::cos(a), 0, std::sin(a)}));
    }
    const V3 apex = project({0, 1.25, 0});
    // A point inside the gem, used below to tell which way is outward.
    const V3 centre = project({0, 0.1, 0});
    struct Face {
        std::vector<V3> pts;
        double tone;
    };
    std::vector<Face> faces;
    faces.push_back({table, 0.06});
    for (int k = 0; k < n; ++k) {
        const int j = (k + 1) % n;
        // Tone alternates between neighbouring facets, so they stay distinct even where the light
        // falls on them alike.
        faces.push_back({{table[k], table[j], girdle[j], girdle[k]}, 0.14 * (k % 2) - 0.02});
        faces.push_back({{girdle[k], girdle[j], apex}, 0.12 * (k % 2) - 0.04});
    }
    // The light moves as the gem turns, so facets flare one after another.
    const V3 light = Norm({0.9 - 1.8 * p, 0.7, -0.6});
    const V3 eye{0, 0, 1};
    // The gem reaches further below its origin than above it, so the origin sits 12 above the
    // centre to balance the picture.
    const double scale = 52, ox = kC, oy = kC - 12;
    // Fills and edges are collected apart so that no fill covers half of a neighbour's edge line.
    std::string gem;
    std::string edges;
    for (const Face& f : faces) {
        V3 normal = Norm(Cross(Sub(f.pts[1], f.pts[0]), Sub(f.pts[2], f.pts[0])));
        V3 mid{0, 0, 0};
        for (const V3& v : f.pts)
            mid = {mid.x + v.x / f.pts.size(), mid.y + v.y / f.pts.size(),
                   mid.z + v.z / f.pts.size()};
        // The corner order of the facets is not uniform, so the normal is flipped here if it
        // points inward. The visibility test and the shading both rely on an outward normal.
        if (Dot(normal, Sub(mid, centre)) < 0) normal = {-normal.x, -normal.y, -normal.z};
        // The solid is convex, so the facets that remain do not overlap and need no depth sorting.
        if (normal.z <= 0.02) continue;  // facing away
        const double diffuse = std::max(0.0, -Dot(normal, light));
        const V3 half = Norm({eye.x - light.x, eye.y - light.y, eye.z - light.z});
        const double shine = std::pow(std::max(0.0, Dot(normal, half)), 24);
        // At p = 0.5 the flat top has a diffuse of about 0.97 and almost no shine, so b is 0.16 +
        // 0.41 + 0.06, about 0.63. Without shine b cannot pass 0.70, so the near-white end of the
        // ramp is left to highlights.
        const double b = std::clamp(0.16 + 0.42 * diffuse + f.tone + 0.75 * shine, 0.0, 1.0);
        const unsigned fill =
            b < 0.6 ? Mix(0x07502f, 0x27c472, b / 0.6) : Mix(0x27c472, 0xe6fff2, (b - 0.6) / 0.4);
        std::vector<std::pair<double, double>> pts;
        for (const V3& v : f.pts) pts.emplace_back(ox + v.x * scale, oy + v.y * scale);
        const std::string d = PathData().Poly(pts).str();
        gem += svg::Path(d, {{"fill", svg::Hex(fill)}});
        edges += svg::Path(d, {{"fill", "none"},
                               {"stroke", "#c8ffe0"},
                               {"stroke-width", "1"},
                               {"opacity", "0.55"},
                               {"stroke-linejoin", "round"}});
    }
    // Shadow, the gem and its facet edges.
    doc.Add(svg::Ellipse(kC + 3, kC + 58, 36, 7, {{"fill", "#000000"}, {"opacity", "0.25"}}));
    doc.Add(gem);
    doc.Add(edges);
    // The silhouette holds the gem together on any table.
    std::vector<std::pair<double, double>> all;
    // Hidden corners can go in too: the hull drops those that fall inside the silhouette.
    for (const V3& v : girdle) all.emplace_back(ox + v.x * scale, oy + v.y * scale);
    for (const V3& v : table) all.emplace_back(ox + v.x * scale, oy + v.y * scale);
    all.emplace_back(ox + apex.x * scale, oy + apex.y * scale);
    const std::string outline = PathData().Poly(ConvexHull(all)).str();
    doc.Add(svg::Path(outline, {{"fill", "none"},
                                {"stroke", "#053321"},
                                {"stroke-width", "2.4"},
                                {"stroke-linejoin", "round"}}));
    // Zero at both ends and 1 halfway, so the sparkle grows from 8 to 34 and shrinks again while
    // it crosses the gem.
    const double glint = std::sin(kPi * p);
    doc.Add(Twinkle(ox - 18 + 40 * p, oy - 22 + 4 * std::sin(kPi * p), 8 + 26 * glint, "#ffffff",
                    0.4 + 0.6 * glint));
    return doc.str();
}

}  // namespace ks::art
