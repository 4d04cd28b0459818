/*
 * Small helpers that write SVG text for the card art: path data, transforms, text labels and
 * gradients, plus two number functions for scatter and easing. Path data grows in one string, as
 * each PathData call appends a command and returns the same object for chaining. The other helpers
 * keep no state and return finished text or a number, so the same arguments give the same result.
 */
#include "art/cards/drawing.h"

#include <cstdint>

namespace ks::art {

// Adds one command to the path. A space separates commands and values, but none follows the
// letter, so M(10, 20).L(30, 5) gives "M10 20 L30 5".
PathData& PathData::Cmd(char c, std::initializer_list<double> values) {
    if (!d_.empty()) d_ += ' ';
    d_ += c;
    bool first = true;
    for (double v : values) {
        if (!first) d_ += ' ';
        d_ += svg::Num(v);
        first = false;
    }
    return *this;
}

PathData& PathData::M(double x, double y) {
    return Cmd('M', {x, y});
}
PathData& PathData::L(double x, double y) {
    return Cmd('L', {x, y});
}
PathData& PathData::Q(double x1, double y1, double x, double y) {
    return Cmd('Q', {x1, y1, x, y});
}
PathData& PathData::C(double x1, double y1, double x2, double y2, double x, double y) {
    return Cmd('C', {x1, y1, x2, y2, x, y});
}
PathData& PathData::A(double rx, double ry, double rot, bool large, bool sweep, double x,
                      double y) {
    // SVG expects the two arc flags as 0 or 1.
    return Cmd('A', {rx, ry, rot, large ? 1.0 : 0.0, sweep ? 1.0 : 0.0, x, y});
}
PathData& PathData::Z() {
    return Cmd('Z', {});
}

// Appends a closed circle as a subpath of its own, starting at its leftmost point. It takes two
// half arcs, because SVG draws nothing for an arc that ends where it starts.
PathData& PathData::Circle(double cx, double cy, double r) {
    M(cx - r, cy);
    A(r, r, 0, true, false, cx + r, cy);
    A(r, r, 0, true, false, cx - r, cy);
    return Z();
}

// Joins the points in order and closes the outline, so the first point need not be repeated at the
// end. An empty list still appends a Z.
PathData& PathData::Poly(const std::vector<std::pair<double, double>>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            M(pts[i].first, pts[i].second);
        else
            L(pts[i].first, pts[i].second);
    }
    return Z();
}

std::string Translate(double x, double y) {
    return "translate(" + svg::Num(x) + " " + svg::Num(y) + ")";
}

std::string Place(double x, double y, double rotateDeg, double scale) {
    return Place(x, y, rotateDeg, scale, scale);
}

// SVG applies the rightmost transform first: the shape is scaled, then turned, then moved. A shape
// drawn around the origin therefore turns on its own centre and lands at (x, y). Steps that change
// nothing are left out, so a turn of 0 and scales of 1 give only the translate.
std::string Place(double x, double y, double rotateDeg, double sx, double sy) {
    std::string s = Translate(x, y);
    if (rotateDeg != 0) s += " rotate(" + svg::Num(rotateDeg) + ")";
    if (sx != 1 || sy != 1) s += " scale(" + svg::Num(sx) + " " + svg::Num(sy) + ")";
    return s;
}

std::string Label(double x, double y, std::string_view text, double size, std::string_view family,
                  unsigned fill, std::string_view anchor, bool bold, std::string_view extraAttrs) {
    // Text, family and anchor are escaped, but extraAttrs goes in as it is and must already be
    // well-formed attributes.
    return "<text x=\"" + svg::Num(x) + "\" y=\"" + svg::Num(y) + "\" font-size=\"" +
           svg::Num(size) + "\" font-family=\"" + svg::Escape(family) + "\" font-weight=\"" +
           (bold ? "bold" : "normal") + "\" text-anchor=\"" + svg::Escape(anchor) + "\" fill=\"" +
           svg::Hex(fill) + "\"" + (extraAttrs.empty() ? "" : " " + std::string(extraAttrs)) + ">" +
           svg::Escape(text) + "</text>";
}

namespace {
std::string Stops(const std::vector<std::pair<double, unsigned>>& stops,
                  const std::vector<double>& opacities) {
    std::string s;
    for (size_t i = 0; i < stops.size(); ++i) {
        s += "<stop offset=\"" + svg::Num(stops[i].first) + "\" stop-color=\"" +
             svg::Hex(stops[i].second) + "\"";
        // Opacities pair with stops by position. A shorter list leaves the remaining stops without
        // the attribute, which SVG treats as fully opaque.
        if (i < opacities.size()) s += " stop-opacity=\"" + svg::Num(opacities[i]) + "\"";
        s += "/>";
    }
    return s;
}
}  // namespace

std::string UserLinearGradient(std::string_view id, double x1, double y1, double x2, double y2,
                               const std::vector<std::pair<double, unsigned>>& stops,
                               const std::vector<double>& opacities) {
    return "<linearGradient id=\"" + std::string(id) + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" +
           svg::Num(x1) + "\" y1=\"" + svg::Num(y1) + "\" x2=\"" + svg::Num(x2) + "\" y2=\"" +
           svg::Num(y2) + "\">" + Stops(stops, opacities) + "</linearGradient>";
}

std::string UserRadialGradient(std::string_view id, double cx, double cy, double r,
                               const std::vector<std::pair<double, unsigned>>& stops,
                               const std::vector<double>& opacities) {
    return "<radialGradient id=\"" + std::string(id) + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" +
           svg::Num(cx) + "\" cy=\"" + svg::Num(cy) + "\" r=\"" + svg::Num(r) + "\">" +
           Stops(stops, opacities) + "</radialGradient>";
}

std::string BlankDocument(double width, double height) {
    return svg::Document(width, height).str();
}

// Repeatable scatter: hashes the pair to a number from 0 up to but not including 1. Changing a
// constant here rearranges everything placed with it.
double Noise(int a, int b) {
    // Unsigned arithmetic wraps around, so negative arguments such as link -1 are well defined.
    uint32_t h = static_cast<uint32_t>(a) * 0x9e3779b1u ^ (static_cast<uint32_t>(b) + 0x7f4a7c15u);
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    // Keeps the low 24 bits, so the largest result is 16777215 / 16777216, just under 1.
    return (h & 0xffffffu) / 16777216.0;
}

double Smooth(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t * t * (3 - 2 * t);
}

}  // namespace ks::art
