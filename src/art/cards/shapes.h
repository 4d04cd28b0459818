#pragma once
// Motifs used by several pictures of the set.
#include <string>

namespace ks::art {

// A star of n points as path data, centred on (cx, cy), first point up (turned by `turn`
// radians).
std::string StarPath(double cx, double cy, int n, double outer, double inner, double turn = 0);

// A four-pointed twinkle, filled with `fill` (an SVG colour).
std::string Twinkle(double cx, double cy, double size, const std::string& fill, double opacity = 1);

}  // namespace ks::art
