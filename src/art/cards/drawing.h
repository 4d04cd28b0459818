#pragma once
// Small drawing helpers for the card set's pictures, on top of art/svg.h.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/svg.h"

namespace ks::art {

// Builds SVG path data with short, stable numbers.
class PathData {
  public:
    PathData& M(double x, double y);
    PathData& L(double x, double y);
    PathData& Q(double x1, double y1, double x, double y);
    PathData& C(double x1, double y1, double x2, double y2, double x, double y);
    PathData& A(double rx, double ry, double rot, bool large, bool sweep, double x, double y);
    PathData& Z();
    // A closed circle as two arcs, so it can join other subpaths of one path.
    PathData& Circle(double cx, double cy, double r);
    // A closed polygon through the points.
    PathData& Poly(const std::vector<std::pair<double, double>>& pts);
    const std::string& str() const { return d_; }

  private:
    PathData& Cmd(char c, std::initializer_list<double> values);
    std::string d_;
};

// Names for the ids of one picture. Every picture uses its own prefix, so pictures can be put
// together in one document (contact sheets, composed previews) without their gradients,
// patterns and clips taking each other's place.
class Ids {
  public:
    explicit Ids(std::string prefix) : prefix_(std::move(prefix)) {}
    std::string operator()(std::string_view name) const {
        return prefix_ + "-" + std::string(name);
    }
    std::string Url(std::string_view name) const { return "url(#" + (*this)(name) + ")"; }

  private:
    std::string prefix_;
};

// transform="..." values.
std::string Translate(double x, double y);
std::string Place(double x, double y, double rotateDeg, double scale);
std::string Place(double x, double y, double rotateDeg, double sx, double sy);

// Colour helpers on 0xRRGGBB.
using svg::Mix;
inline unsigned Lighter(unsigned c, double t) {
    return Mix(c, 0xffffff, t);
}
inline unsigned Darker(unsigned c, double t) {
    return Mix(c, 0x000000, t);
}

// Text in one of the bundled fonts; family is e.g. "DejaVu Sans Condensed".
std::string Label(double x, double y, std::string_view text, double size, std::string_view family,
                  unsigned fill, std::string_view anchor = "middle", bool bold = true,
                  std::string_view extraAttrs = {});

// Gradients in the user space of the element that uses them (not its bounding box).
std::string UserLinearGradient(std::string_view id, double x1, double y1, double x2, double y2,
                               const std::vector<std::pair<double, unsigned>>& stops,
                               const std::vector<double>& opacities = {});
std::string UserRadialGradient(std::string_view id, double cx, double cy, double r,
                               const std::vector<std::pair<double, unsigned>>& stops,
                               const std::vector<double>& opacities = {});

// A fully transparent document of the given size (the last frame of a vanishing effect).
std::string BlankDocument(double width, double height);

// Stable pseudo-random number in [0, 1) from two integers, for hand-free scattering.
double Noise(int a, int b);

// Ease in and out, 3t^2 - 2t^3.
double Smooth(double t);

}  // namespace ks::art
