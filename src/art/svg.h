#pragma once
// A small builder for SVG documents. All of the game's pictures are SVG made in code and
// rasterized by the engine at their on-screen size.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace ks::svg {

// "#rrggbb" from 0xRRGGBB.
std::string Hex(unsigned rgb);
// A number written short and stable ("1.5", "-3", "0.125").
std::string Num(double v);
// The colour t of the way from a to b (0xRRGGBB each; t is clamped to 0..1).
unsigned Mix(unsigned a, unsigned b, double t);

// attribute list: {{"fill", "#fff"}, {"stroke-width", "2"}}
using Attrs = std::initializer_list<std::pair<std::string_view, std::string>>;

std::string Element(std::string_view tag, Attrs attrs, std::string_view content = {});
std::string Rect(double x, double y, double w, double h, Attrs attrs = {});
std::string RoundRect(double x, double y, double w, double h, double r, Attrs attrs = {});
std::string Circle(double cx, double cy, double r, Attrs attrs = {});
std::string Ellipse(double cx, double cy, double rx, double ry, Attrs attrs = {});
std::string Path(std::string_view d, Attrs attrs = {});
std::string Polygon(std::string_view points, Attrs attrs = {});
std::string Line(double x1, double y1, double x2, double y2, Attrs attrs = {});
// Text in DejaVu fonts; anchor is "start", "middle" or "end".
std::string Text(double x, double y, std::string_view text, double size, Attrs attrs = {});
std::string Group(std::string_view content, Attrs attrs = {});
// Escape &, <, > and quotes for text content and attribute values.
std::string Escape(std::string_view s);

// Gradients go into <defs>; refer to them as fill="url(#id)".
std::string LinearGradient(std::string_view id, double x1, double y1, double x2, double y2,
                           std::initializer_list<std::pair<double, std::string>> stops);
std::string RadialGradient(std::string_view id, double cx, double cy, double r,
                           std::initializer_list<std::pair<double, std::string>> stops);

// A whole document of width x height user units, drawn at any pixel size.
class Document {
  public:
    Document(double width, double height) : width_(width), height_(height) {}
    Document& Defs(std::string_view defs) {
        defs_ += defs;
        return *this;
    }
    Document& Add(std::string_view element) {
        body_ += element;
        return *this;
    }
    double width() const { return width_; }
    double height() const { return height_; }
    std::string str() const;

  private:
    double width_, height_;
    std::string defs_, body_;
};

}  // namespace ks::svg
