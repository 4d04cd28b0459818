#pragma once
// Smaller pieces some castles need: balustrades and colonnades, timber work, boats, ropes,
// waterfalls, crystals, glows and birds.
#include <utility>
#include <vector>

#include "art/castles/castle_nature.h"
#include "art/castles/castle_style.h"

namespace ks::art::castle {

// A rail on a row of vase-shaped balusters.
void Balustrade(Sketch& s, double x0, double x1, double yTop, double h, const Stone& st);

// Columns carrying an entablature, with a shaded interior behind; `arches` springs round
// arches between them.
void Colonnade(Sketch& s, double x0, double x1, double yTop, double yBase, int columns,
               const Stone& st, bool arches);

// A plastered wall in a frame of dark beams with braces.
void TimberWall(Sketch& s, double x0, double x1, double yTop, double yBase, unsigned plaster,
                unsigned wood, int bays);

// A fence of sharpened logs.
void Palisade(Sketch& s, double x0, double x1, double yTop, double yBase, unsigned wood,
              uint32_t seed);

void WaterWheel(Sketch& s, double cx, double cy, double r, unsigned wood);

// A rowing boat on the water line.
void Boat(Sketch& s, double cx, double yWater, double w, unsigned hull, unsigned trim);
// A two-masted ship with sails set; `dir` is where the bow points.
void Ship(Sketch& s, double cx, double yWater, double w, unsigned hull, unsigned sail,
          unsigned flag, int dir);

// Planks hung on ropes between two points.
void RopeBridge(Sketch& s, double x0, double y0, double x1, double y1, double sag, unsigned wood);

// Falling water from yTop to yBottom, w wide, with foam where it lands (none when foam is 0).
void Waterfall(Sketch& s, double cx, double yTop, double yBottom, double w, unsigned water,
               double foam);

// A glowing crystal standing on (cx, yBase).
void Crystal(Sketch& s, double cx, double yBase, double h, unsigned color, double tilt = 0);

// A soft round light.
void Glow(Sketch& s, double cx, double cy, double r, unsigned color, double opacity);

// Gulls or swallows: small wing strokes at the points.
void Birds(Sketch& s, const std::vector<std::pair<double, double>>& at, double size,
           unsigned color);

// A round traceried window.
void RoseWindow(Sketch& s, double cx, double cy, double r, const Stone& st, unsigned glassA,
                unsigned glassB);

// A small gabled window standing on a roof slope.
void Dormer(Sketch& s, double cx, double yBase, double w, double h, const Roof& roof,
            const Stone& st, unsigned glass);

void Chimney(Sketch& s, double cx, double yBase, double w, double h, const Stone& st);
// A thin curl of smoke rising from (x, y).
void Smoke(Sketch& s, double x, double y, double h, uint32_t seed);

// A cannon on a carriage, muzzle toward `dir`.
void Cannon(Sketch& s, double x, double yBase, double len, int dir);

// A lantern hanging or standing at (x, y), lit.
void Lantern(Sketch& s, double x, double y, double size, unsigned light);

// A piece of land floating in the air: a grassy top from x0 to x1 at yTop, rock tapering
// down to a point about `depth` below.
void FloatingIsland(Sketch& s, double x0, double x1, double yTop, double depth,
                    const RockColors& rock, unsigned grass, uint32_t seed);

}  // namespace ks::art::castle
