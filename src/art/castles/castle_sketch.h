#pragma once
// The castles' drawing kit lives in ks::art::castle, apart from the other art's helpers.
// Drawing one castle image in picture coordinates (a 1920 x 1080 frame, y down) while
// keeping track of where it lands, so each image can be cut out at its own size and placed
// back exactly where it was drawn.
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/svg.h"

namespace ks::art::castle {

// The castle picture's frame, in picture pixels.
inline constexpr double kPictureWidth = 1920;
inline constexpr double kPictureHeight = 1080;

struct Box {
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;

    static Box Of(double ax, double ay, double bx, double by);
    bool empty() const { return x1 < x0 || y1 < y0; }
    void Add(double x, double y);
    void Add(const Box& b);
    Box Grown(double d) const;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
};

// An SVG path's "d" with the box of every point it passes (control points included, so the
// box holds the curve).
class Pen {
  public:
    Pen& M(double x, double y);
    Pen& L(double x, double y);
    Pen& Q(double cx, double cy, double x, double y);
    Pen& C(double c1x, double c1y, double c2x, double c2y, double x, double y);
    Pen& Z();
    // Closed polygon through the points.
    Pen& Poly(std::initializer_list<std::pair<double, double>> pts);
    // Axis-aligned rectangle as a subpath.
    Pen& Rect(double x, double y, double w, double h);
    // Ellipse as four cubic arcs (exact bounds).
    Pen& Ellipse(double cx, double cy, double rx, double ry);
    // A smooth curve through the points (Catmull-Rom); starts with a move to the first
    // unless `join` is set, then it draws a line to it.
    Pen& Smooth(const std::vector<std::pair<double, double>>& pts, bool join = false);

    // Holes: subpaths inside others are cut out (fill-rule evenodd).
    Pen& EvenOdd() {
        evenOdd_ = true;
        return *this;
    }

    const std::string& d() const { return d_; }
    const Box& box() const { return box_; }
    bool empty() const { return d_.empty(); }
    bool evenOdd() const { return evenOdd_; }

  private:
    void Point(char cmd, double x, double y);
    std::string d_;
    Box box_;
    bool evenOdd_ = false;
};

// One image being drawn: SVG elements, the definitions they use, and their bounds.
class Sketch {
  public:
    void Add(std::string_view element, const Box& bounds);
    // Adds a definition once per id (gradients and patterns shared by many shapes).
    void Def(const std::string& id, std::string_view def);
    bool HasDef(const std::string& id) const { return defIds_.count(id) > 0; }
    // A fresh id for clip paths and one-off gradients within this image.
    std::string NewId(std::string_view stem);

    // A blank sketch whose fresh ids cannot clash with this one's, for drawing a group that
    // is then merged back, clipped or with attributes of its own (opacity, transform).
    Sketch Child();
    void Merge(const Sketch& child, const Pen* clip = nullptr, std::string_view groupAttrs = {});

    bool empty() const { return body_.empty(); }
    const Box& bounds() const { return bounds_; }

    // The frame this image is cut to: its bounds with a little room, in whole pixels, with
    // an even width and height so its centre is a whole pixel too.
    Box Frame() const;
    // A standalone document of the frame's size showing the image.
    std::string Document() const;

  private:
    std::string body_;
    std::vector<std::pair<std::string, std::string>> defs_;  // id, definition
    std::set<std::string> defIds_;
    Box bounds_;
    int nextId_ = 0;
    std::string idPrefix_;
};

// Small, repeatable irregularity for rocks, ridges and leaves.
class Jitter {
  public:
    explicit Jitter(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    double Next();  // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

  private:
    uint32_t state_;
};

// Colours are 0xRRGGBB.
using svg::Mix;
unsigned Darken(unsigned c, double t);   // toward black by t
unsigned Lighten(unsigned c, double t);  // toward white by t
std::string Rgb(unsigned c);             // "#rrggbb"

// A gradient with per-stop opacity: {offset, colour, opacity}.
struct Stop {
    double offset;
    unsigned color;
    double opacity = 1;
};
std::string LinearGradientDef(std::string_view id, double x1, double y1, double x2, double y2,
                              std::initializer_list<Stop> stops, bool userSpace = false);
std::string RadialGradientDef(std::string_view id, double cx, double cy, double r,
                              std::initializer_list<Stop> stops, double fx = -1, double fy = -1);

// "<path d=... fill=...>" with extra attributes already formatted (` key="v"` pairs).
std::string PathEl(const Pen& pen, std::string_view fill, std::string_view extra = {});

}  // namespace ks::art::castle
