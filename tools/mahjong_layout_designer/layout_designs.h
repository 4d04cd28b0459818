#pragma once
// The drawings of the layouts, one function each, and the small helpers they share.
#include <string>
#include <vector>

#include "layout_sketch.h"

namespace ks::designs {

using Rows = std::vector<std::string>;

// A row of n tiles from half-column c.
inline void Row(LayoutSketch& s, int layer, int c, int r, int n) {
    for (int i = 0; i < n; ++i) s.Add(layer, c + 2 * i, r);
}

// Rows of the given widths, each centred on half-column `mid`, `step` half rows apart.
inline void Centred(LayoutSketch& s, int layer, int mid, int r, const std::vector<int>& widths,
                    int step = 2) {
    for (size_t j = 0; j < widths.size(); ++j)
        Row(s, layer, mid - widths[j], r + step * static_cast<int>(j), widths[j]);
}

// Pyramids, bridges and fortresses.
void Turtle(LayoutSketch& s);
void Pyramid(LayoutSketch& s);
void StepPyramid(LayoutSketch& s);
void TwinPyramids(LayoutSketch& s);
void FourPyramids(LayoutSketch& s);
void Ziggurat(LayoutSketch& s);
void Diamond(LayoutSketch& s);
void Triangle(LayoutSketch& s);
void ArchBridge(LayoutSketch& s);
void TwinBridges(LayoutSketch& s);
void Viaduct(LayoutSketch& s);
void SuspensionBridge(LayoutSketch& s);
void RopeBridge(LayoutSketch& s);
void Crossing(LayoutSketch& s);
void Footbridges(LayoutSketch& s);
void Fortress(LayoutSketch& s);
void Keep(LayoutSketch& s);
void Citadel(LayoutSketch& s);
void StarFort(LayoutSketch& s);
void Gatehouse(LayoutSketch& s);
void Watchtowers(LayoutSketch& s);
void Battlements(LayoutSketch& s);
void Castle(LayoutSketch& s);

// Animals, letters, spirals and figures.
void Crab(LayoutSketch& s);
void Butterfly(LayoutSketch& s);
void Fish(LayoutSketch& s);
void Cat(LayoutSketch& s);
void Owl(LayoutSketch& s);
void Elephant(LayoutSketch& s);
void Snail(LayoutSketch& s);
void Frog(LayoutSketch& s);
void Beetle(LayoutSketch& s);
void Bird(LayoutSketch& s);
void LetterK(LayoutSketch& s);
void LetterS(LayoutSketch& s);
void LetterH(LayoutSketch& s);
void LetterX(LayoutSketch& s);
void LetterT(LayoutSketch& s);
void LetterO(LayoutSketch& s);
void LetterM(LayoutSketch& s);
void SquareSpiral(LayoutSketch& s);
void Spiral(LayoutSketch& s);
void DoubleSpiral(LayoutSketch& s);
void Whirlpool(LayoutSketch& s);
void Shell(LayoutSketch& s);
void Star(LayoutSketch& s);
void Heart(LayoutSketch& s);
void Crown(LayoutSketch& s);
void Flower(LayoutSketch& s);
void Fields(LayoutSketch& s);

}  // namespace ks::designs
