/*
 * Builds SVG text piece by piece while tracking the area it covers. A Pen turns coordinates into
 * path data and grows a Box with every point; PathEl wraps that data in an element, which goes to
 * Sketch::Add together with the pen's box. Definitions are kept apart from the body, one per id,
 * and Document writes them first. Child and Merge let a group be drawn separately and folded back
 * in, clipped if wanted. The image is cut to the recorded bounds, so a box that is too small crops
 * the drawing.
 */
#include "art/castles/castle_sketch.h"

#include <algorithm>
#include <cmath>

#include "art/svg.h"

namespace ks::art::castle {

using svg::Num;

// The corners may come in any order, since Add sorts them by taking minimum and maximum.
Box Box::Of(double ax, double ay, double bx, double by) {
    Box b;
    b.Add(ax, ay);
    b.Add(bx, by);
    return b;
}

void Box::Add(double x, double y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
}

void Box::Add(const Box& b) {
    // An empty box holds 1e18 and -1e18 as its edges. Adding those as points would stretch this
    // box across the whole range.
    if (b.empty()) return;
    Add(b.x0, b.y0);
    Add(b.x1, b.y1);
}

Box Box::Grown(double d) const {
    if (empty()) return *this;
    return Of(x0 - d, y0 - d, x1 + d, y1 + d);
}

// A `cmd` of 0 writes no letter, so the pair continues the command before it, as the later points
// of Q and C need. Control points enter the box too, which can make it larger than the curve but
// never smaller.
void Pen::Point(char cmd, double x, double y) {
    if (cmd) d_ += cmd;
    d_ += Num(x);
    d_ += ' ';
    d_ += Num(y);
    d_ += ' ';
    box_.Add(x, y);
}

Pen& Pen::M(double x, double y) {
    Point('M', x, y);
    return *this;
}

Pen& Pen::L(double x, double y) {
    Point('L', x, y);
    return *this;
}

Pen& Pen::Q(double cx, double cy, double x, double y) {
    Point('Q', cx, cy);
    Point(0, x, y);
    return *this;
}

Pen& Pen::C(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    Point('C', c1x, c1y);
    Point(0, c2x, c2y);
    Point(0, x, y);
    return *this;
}

Pen& Pen::Z() {
    d_ += "Z ";
    return *this;
}

Pen& Pen::Poly(std::initializer_list<std::pair<double, double>> pts) {
    bool first = true;
    for (const auto& [x, y] : pts) {
        if (first)
            M(x, y);
        else
            L(x, y);
        first = false;
    }
    return Z();
}

Pen& Pen::Rect(double x, double y, double w, double h) {
    return M(x, y).L(x + w, y).L(x + w, y + h).L(x, y + h).Z();
}

Pen& Pen::Ellipse(double cx, double cy, double rx, double ry) {
    // Four cubic quarter arcs; 0.5523 puts the control points on the usual circle fit.
    const double k = 0.5523;
    M(cx - rx, cy);
    C(cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry);
    C(cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy);
    C(cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry);
    C(cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy);
    return Z();
}

// Draws one cubic per pair of neighbours, with control points a sixth of the way along the line
// between the points on either side. At both ends the missing neighbour is replaced by the end
// point itself. For (0,0), (6,0), (12,6) the first piece has controls (1,0) and (4,-1). A single
// point gives just the move or line.
Pen& Pen::Smooth(const std::vector<std::pair<double, double>>& pts, bool join) {
    if (pts.empty()) return *this;
    if (join)
        L(pts[0].first, pts[0].second);
    else
        M(pts[0].first, pts[0].second);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const auto& p0 = pts[i == 0 ? 0 : i - 1];
        const auto& p1 = pts[i];
        const auto& p2 = pts[i + 1];
        const auto& p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
        C(p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
          p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6, p2.first,
          p2.second);
    }
    return *this;
}

void Sketch::Add(std::string_view element, const Box& bounds) {
    body_ += element;
    bounds_.Add(bounds);
}

void Sketch::Def(const std::string& id, std::string_view def) {
    // The first definition under an id wins; a later one is dropped even if its text differs.
    if (!defIds_.insert(id).second) return;
    defs_.emplace_back(id, std::string(def));
}

// One counter serves all stems, so a "clip" followed by a "k" gives clip1 and k2.
std::string Sketch::NewId(std::string_view stem) {
    return idPrefix_ + std::string(stem) + std::to_string(++nextId_);
}

Sketch Sketch::Child() {
    Sketch child;
    // The child's prefix uses up an id of the parent, for example "k1_", so its own ids look like
    // "k1_clip1". Ids passed straight to Def get no prefix, which lets shared definitions from
    // parent and child fall together in Merge.
    child.idPrefix_ = NewId("k") + "_";
    return child;
}

void Sketch::Merge(const Sketch& child, const Pen* clip, std::string_view groupAttrs) {
    if (child.empty()) return;
    for (const auto& [id, def] : child.defs_) Def(id, def);
    std::string head = "<g";
    Box b = child.bounds_;
    if (clip) {
        const std::string id = NewId("clip");
        Def(id, "<clipPath id=\"" + id + "\">" + PathEl(*clip, "#000") + "</clipPath>");
        head += " clip-path=\"url(#" + id + ")\"";
        // Nothing shows outside the clip, so only the overlap of both boxes counts. This is how
        // shapes drawn oversize and then trimmed avoid enlarging the image.
        const Box& c = clip->box();
        b = Box::Of(std::max(b.x0, c.x0), std::max(b.y0, c.y0), std::min(b.x1, c.x1),
                    std::min(b.y1, c.y1));
    }
    if (!groupAttrs.empty()) {
        head += ' ';
        head += groupAttrs;
    }
    body_ += head + ">" + child.body_ + "</g>";
    bounds_.Add(b);
}

Box Sketch::Frame() const {
    if (bounds_.empty()) return Box::Of(0, 0, 2, 2);
    // Room for outlines that stroke past the shapes' own edges.
    const Box g = bounds_.Grown(3);
    // Edges round outward, then an odd size gains one pixel on the right or bottom. Bounds of 10.4
    // to 20.2 grow to 7.4 to 23.2, round to 7 to 24, and become 7 to 25, which is 18 wide.
    double x0 = std::floor(g.x0), y0 = std::floor(g.y0);
    double x1 = std::ceil(g.x1), y1 = std::ceil(g.y1);
    if (static_cast<long long>(x1 - x0) % 2) x1 += 1;
    if (static_cast<long long>(y1 - y0) % 2) y1 += 1;
    return Box::Of(x0, y0, x1, y1);
}

std::string Sketch::Document() const {
    const Box f = Frame();
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Num(f.width()) +
                    " " + Num(f.height()) + "\" width=\"" + Num(f.width()) + "\" height=\"" +
                    Num(f.height()) + "\">";
    if (!defs_.empty()) {
        s += "<defs>";
        for (const auto& d : defs_) s += d.second;
        s += "</defs>";
    }
    // The drawing keeps its picture coordinates; this shift brings the frame's corner to 0,0.
    // Whoever places the image needs Frame's x0 and y0 to put it back.
    s += "<g transform=\"translate(" + Num(-f.x0) + " " + Num(-f.y0) + ")\">";
    s += body_;
    s += "</g></svg>";
    return s;
}

double Jitter::Next() {
    // xorshift32: cheap and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The remainder is at most 1000002, so the result stays below 1.
    return static_cast<double>(state_ % 1000003u) / 1000003.0;
}

unsigned Darken(unsigned c, double t) {
    return Mix(c, 0x000000, t);
}
unsigned Lighten(unsigned c, double t) {
    return Mix(c, 0xffffff, t);
}
std::string Rgb(unsigned c) {
    return svg::Hex(c);
}

namespace {
std::string Stops(std::initializer_list<Stop> stops) {
    std::string s;
    for (const Stop& st : stops) {
        s += "<stop offset=\"" + Num(st.offset) + "\" stop-color=\"" + Rgb(st.color) + "\"";
        if (st.opacity < 1) s += " stop-opacity=\"" + Num(st.opacity) + "\"";
        s += "/>";
    }
    return s;
}
}  // namespace

std::string LinearGradientDef(std::string_view id, double x1, double y1, double x2, double y2,
                              std::initializer_list<Stop> stops, bool userSpace) {
    std::string s = "<linearGradient id=\"" + std::string(id) + "\" x1=\"" + Num(x1) + "\" y1=\"" +
                    Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) + "\"";
    // Without this attribute SVG reads the coordinates as fractions of the painted shape's box;
    // with it they are the drawing's own units.
    if (userSpace) s += " gradientUnits=\"userSpaceOnUse\"";
    return s + ">" + Stops(stops) + "</linearGradient>";
}

std::string RadialGradientDef(std::string_view id, double cx, double cy, double r,
                              std::initializer_list<Stop> stops, double fx, double fy) {
    std::string s = "<radialGradient id=\"" + std::string(id) + "\" cx=\"" + Num(cx) + "\" cy=\"" +
                    Num(cy) + "\" r=\"" + Num(r) + "\"";
    // A negative fx means no focal point is written, fy is then ignored, and SVG uses the centre.
    if (fx >= 0) s += " fx=\"" + Num(fx) + "\" fy=\"" + Num(fy) + "\"";
    return s + ">" + Stops(stops) + "</radialGradient>";
}

std::string PathEl(const Pen& pen, std::string_view fill, std::string_view extra) {
    std::string s = "<path d=\"" + pen.d() + "\" fill=\"" + std::string(fill) + "\"";
    if (pen.evenOdd()) s += " fill-rule=\"evenodd\"";
    s += extra;
    return s + "/>";
}

}  // namespace ks::art::castle
