/*
 * Builds SVG text for two motifs: a star outline as bare path data, so callers choose its paint,
 * and a finished, filled twinkle element.
 */
#include "art/cards/shapes.h"

#include <cmath>
#include <utility>
#include <vector>

#include "art/cards/drawing.h"

namespace ks::art {

std::string StarPath(double cx, double cy, int n, double outer, double inner, double turn) {
    constexpr double kPi = 3.14159265358979;
    std::vector<std::pair<double, double>> pts;
    // Points alternate between the outer and inner radius; n = 5 gives ten, 36 degrees apart.
    // Taking off kPi / 2 puts the first at the top, since y grows downwards.
    for (int i = 0; i < 2 * n; ++i) {
        const double a = turn + kPi * i / n - kPi / 2, r = i % 2 ? inner : outer;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return PathData().Poly(pts).str();
}

std::string Twinkle(double cx, double cy, double size, const std::string& fill, double opacity) {
    const double s = size / 2, w = size * 0.12;
    PathData p;
    p.M(cx, cy - s).Q(cx + w, cy - w, cx + s, cy).Q(cx + w, cy + w, cx, cy + s);
    p.Q(cx - w, cy + w, cx - s, cy).Q(cx - w, cy - w, cx, cy - s).Z();
    return svg::Path(p.str(), {{"fill", fill}, {"opacity", svg::Num(opacity)}});
}

}  // namespace ks::art
