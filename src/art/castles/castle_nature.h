#pragma once
// The land and sky around the castles: sky, sun, clouds, mountains, hills, rocks, water,
// trees and gardens.
#include <utility>
#include <vector>

#include "art/castles/castle_style.h"

namespace ks::art::castle {

using Points = std::vector<std::pair<double, double>>;

// The whole frame, `top` at the top fading to `horizon` at yHorizon and below.
void Sky(Sketch& s, unsigned top, unsigned mid, unsigned horizon, double yHorizon);
// `count` white stars scattered over the frame's width above yMax, radius 0.8 to rMax;
// `fillOpacity` is the SVG attribute's value (".7").
void Stars(Sketch& s, uint32_t seed, int count, double yMax, double rMax, const char* fillOpacity);
// A soft glow with a disc in it.
void Sun(Sketch& s, double cx, double cy, double r, unsigned core, unsigned glow,
         double glowScale = 7);
// A fair-weather cloud with a flat, shaded underside.
void Cloud(Sketch& s, double cx, double cy, double w, double h, unsigned light, unsigned shade,
           uint32_t seed, double opacity = 1);

// A mountain range: a jagged ridge through the peaks filled down to yBottom, each peak
// shadowed on its right and capped with snow when `snow` is set.
void Mountains(Sketch& s, const Points& peaks, double yBottom, unsigned color, unsigned snow,
               uint32_t seed, double roughness = 1);
// Rolling land under a smooth line through `top`, shaded from `upper` to `lower`.
void Hills(Sketch& s, const Points& top, double yBottom, unsigned upper, unsigned lower);

struct RockColors {
    unsigned light = 0xa39a8c, mid = 0x7c7366, dark = 0x524a40, edge = 0x3a332b;
};
// A crag: the outline filled with rock, split into lit and shaded facets and layered.
void Crag(Sketch& s, const Points& outline, const RockColors& c, uint32_t seed, double facet = 70);
// A loose boulder.
void Boulder(Sketch& s, double cx, double yBase, double w, double h, const RockColors& c,
             uint32_t seed);

// Open water between y0 and y1 with ripples.
void Water(Sketch& s, double x0, double y0, double x1, double y1, unsigned near, unsigned far,
           uint32_t seed, double rippleOpacity = 0.35);

void RoundTree(Sketch& s, double x, double yBase, double size, const Leaf& leaf, uint32_t seed);
// The leafy crown of a round tree alone, centred at (cx, cy).
void Canopy(Sketch& s, double cx, double cy, double size, const Leaf& leaf, uint32_t seed);
void Conifer(Sketch& s, double x, double yBase, double h, double w, const Leaf& leaf);
void Cypress(Sketch& s, double x, double yBase, double h, double w, const Leaf& leaf);
void Bush(Sketch& s, double x, double yBase, double w, double h, const Leaf& leaf, uint32_t seed);
void Hedge(Sketch& s, double x0, double x1, double yBase, double h, const Leaf& leaf);
// Dots of blossom scattered over a bed.
void Flowers(Sketch& s, double x0, double x1, double y0, double y1, int count,
             std::initializer_list<unsigned> colors, uint32_t seed);
// A gravel or grass bed: a flat ellipse-ish strip.
void Bed(Sketch& s, double x0, double x1, double y, double h, unsigned color);
void Fountain(Sketch& s, double cx, double yBase, double w, const Stone& st, unsigned water);
// Tufts of grass along a line.
void Grass(Sketch& s, double x0, double x1, double y, unsigned color, uint32_t seed,
           double density = 1);

}  // namespace ks::art::castle
