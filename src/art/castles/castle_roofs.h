#pragma once
// What crowns the buildings: roofs, domes and spires, and the cloth that flies from them.
#include "art/castles/castle_style.h"

namespace ks::art::castle {

// A conical roof over a round tower: eave half width R at yEave, apex h above it. `flare`
// (0 to 1) bends the sides inward like a bell. `finial` is the colour of the knob on top
// (none when 0).
void ConeRoof(Sketch& s, double cx, double yEave, double R, double h, const Roof& roof,
              unsigned finial = 0xd9b44a, double flare = 0.35);

// A pyramid roof over a square tower whose right-hand face is `side` wide.
void PyramidRoof(Sketch& s, double x0, double x1, double yEave, double h, double side,
                 const Roof& roof, unsigned finial = 0xd9b44a);

// The long side of a hipped roof over a hall: ridge `inset` in from both ends.
void HipRoof(Sketch& s, double x0, double x1, double yEave, double h, double inset,
             const Roof& roof);

// A house end with its gable toward us: a triangle of `gableWall` (none when 0) and the
// roof running back `depth` to the right.
void GableRoof(Sketch& s, double x0, double x1, double yEave, double h, double depth,
               const Roof& roof, unsigned gableWall);

// A dome (half an ellipse) with ribs, and an optional lantern on top.
void Dome(Sketch& s, double cx, double yBase, double R, double h, const Roof& roof, bool lantern,
          unsigned finial = 0xd9b44a);

// A bulb-shaped dome with a point.
void OnionDome(Sketch& s, double cx, double yBase, double R, double h, const Roof& roof,
               unsigned finial = 0xd9b44a);

// A gilded knob and spike at (x, y).
void Finial(Sketch& s, double x, double y, double size, unsigned gold);

// A flag on a pole standing at (x, yBase); `dir` 1 flies right, -1 left.
void Flag(Sketch& s, double x, double yBase, double poleH, unsigned main, unsigned stripe,
          int dir = 1, bool swallowtail = false);

// A long pennant streaming from a pole.
void Pennant(Sketch& s, double x, double yBase, double poleH, unsigned main, unsigned stripe,
             int dir = 1);

// A banner hanging down a wall from a rod at yTop, with a round badge.
void Banner(Sketch& s, double cx, double yTop, double w, double h, unsigned main, unsigned badge);

// A string of small triangular flags sagging between two points.
void Bunting(Sketch& s, double x0, double y0, double x1, double y1, double sag,
             std::initializer_list<unsigned> colors);

}  // namespace ks::art::castle
