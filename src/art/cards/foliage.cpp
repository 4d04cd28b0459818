/*
 * Draws leaves and a bush as SVG fragments, not whole documents, for a caller to place.
 * LeafCluster walks a jittered grid twice, back layer then front, and turns an outline from Leaf
 * at each grid point; flowers and berries go on top. All variation comes from Noise keyed by the
 * seed and a running index, so equal arguments give equal markup.
 */
#include "art/cards/foliage.h"

#include <algorithm>

#include "art/cards/drawing.h"

namespace ks::art {

std::string Leaf(double length, unsigned fill, unsigned vein) {
    const double l = length, w = length * 0.22;
    PathData p;
    // Two mirrored curves run from stem to tip and back; y grows downward in SVG, so the tip is at
    // -l. The curves swell to about 0.9 w, less than their control points, so a leaf of length 30
    // is about 12 wide.
    p.M(0, 0)
        .C(w * 1.3, -l * 0.25, w * 1.1, -l * 0.75, 0, -l)
        .C(-w * 1.1, -l * 0.75, -w * 1.3, -l * 0.25, 0, 0)
        .Z();
    const std::string blade = svg::Path(p.str(), {{"fill", svg::Hex(fill)},
                                                  {"stroke", svg::Hex(Darker(fill, 0.45))},
                                                  {"stroke-width", "1"}});
    if (vein == fill) return blade;
    return blade + svg::Path(PathData().M(0, -l * 0.05).Q(w * 0.3, -l * 0.5, 0, -l * 0.88).str(),
                             {{"fill", "none"},
                              {"stroke", svg::Hex(vein)},
                              {"stroke-width", "1.1"},
                              {"opacity", "0.8"}});
}

std::string LeafCluster(double cx, double cy, double w, double h, int seed, double leafScale) {
    std::string s;
    const double cell = 23 * leafScale;
    const int cols = static_cast<int>(w / cell) + 1, rows = static_cast<int>(h / cell) + 1;
    const double x0 = cx - w / 2, y0 = cy - h / 2;
    // Two layers: dark leaves behind, lighter ones in front, each leaf turned its own way.
    for (int layer = 0; layer < 2; ++layer) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                // Gives each leaf its own noise index: layer 1, row 2, column 3 gives 99 * 131 + 3
                // = 12972. Indices stay distinct up to 97 rows and 131 columns.
                const int k = (layer * 97 + r) * 131 + c;
                const double jx = (Noise(seed, k) - 0.5) * cell,
                             jy = (Noise(seed + 1, k) - 0.5) * cell;
                const double len = (24 + Noise(seed + 2, k) * 14) * leafScale;
                // std::clamp needs its lower bound at or below the upper, so w and h must be at
                // least len, which can come close to 38 * leafScale.
                const double x = std::clamp(x0 + (c + 0.5 * (r % 2)) * cell + jx, x0 + len * 0.5,
                                            x0 + w - len * 0.5);
                const double y = std::clamp(y0 + r * cell + jy + len * 0.5, y0 + len, y0 + h);
                const double angle = -70 + Noise(seed + 3, k) * 140;
                const int shade = layer * 2 + (Noise(seed + 4, k) < 0.5 ? 0 : 1);
                const unsigned fill = kLeafGreens[shade];
                // Leaves at the back are mostly hidden, so they go without veins.
                s += svg::Group(Leaf(len, fill, layer == 0 ? fill : Lighter(fill, 0.45)),
                                {{"transform", Place(x, y, angle, 1)}});
            }
        }
    }
    // Berries and a few small flowers make it a living bush, not a green block.
    for (int i = 0; i < 9; ++i) {
        const double x = x0 + 18 + Noise(seed + 5, i) * (w - 36),
                     y = y0 + 18 + Noise(seed + 6, i) * (h - 36);
        // Indices 0, 3 and 6 become flowers, the other six berry clusters.
        if (i % 3 == 0) {
            for (int p = 0; p < 5; ++p)
                s += svg::Ellipse(x, y - 4.5, 3, 4.5,
                                  {{"fill", "#fffaf0"},
                                   {"transform", "rotate(" + svg::Num(p * 72) + " " + svg::Num(x) +
                                                     " " + svg::Num(y) + ")"}});
            s += svg::Circle(x, y, 2.4, {{"fill", "#f2c14e"}});
        } else {
            for (int b = 0; b < 3; ++b)
                s += svg::Circle(
                    x + (b - 1) * 5, y + (b == 1 ? -4 : 0), 4,
                    {{"fill", "#c8323f"}, {"stroke", "#7a1a22"}, {"stroke-width", "0.8"}});
            s += svg::Circle(x - 6, y - 1.5, 1.2, {{"fill", "#ffffff"}, {"opacity", "0.8"}});
        }
    }
    return s;
}

}  // namespace ks::art
