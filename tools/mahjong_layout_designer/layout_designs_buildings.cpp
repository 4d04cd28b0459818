/*
 * Draws the pyramids, bridges and fortresses on a sketch in half-tile steps: a tile covers two
 * half-columns and two half-rows, so neighbours stand 2 apart and an odd offset straddles two
 * tiles. Most designs lay out the ground first, then pile copies or smaller blocks on it. The
 * order of calls counts, since PileAligned raises whatever the sketch holds at that moment and Add
 * refuses a place that is already taken. Tile totals need not be exact, as fitting trims or adds
 * tiles afterwards.
 */
#include "layout_designs.h"

namespace ks::designs {

// ---- the classic and the pyramids -------------------------------------------------------

void Turtle(LayoutSketch& s) {
    // The ground rows hold 84 tiles; with head and tail 3, and blocks of 36, 16, 4 and 1 above,
    // the drawing has 144.
    s.Mask(0, 0, 0,
           {
               ".############",
               "...########",
               "..##########",
               ".############",
               ".############",
               "..##########",
               "...########",
               ".############",
           });
    // Head on the left, tail of two on the right, both between the middle rows.
    s.Add(0, 0, 7);
    s.Add(0, 26, 7);
    s.Add(0, 28, 7);
    s.Rect(1, 8, 2, 6, 6);
    s.Rect(2, 10, 4, 4, 4);
    s.Rect(3, 12, 6, 2, 2);
    // Column 13 and row 7 put the cap on the meeting point of the four tiles at columns 12 and 14,
    // rows 6 and 8.
    s.Add(4, 13, 7);
}

void Pyramid(LayoutSketch& s) {
    s.Rect(0, 0, 0, 9, 8);
    // Each layer loses a tile on all four sides: 9 by 8, 7 by 6, 5 by 4, then 3 by 2.
    s.PileAligned(0, 3, 1, 1);
    // Two capstones on the top block, and a stone at each side of the base.
    Row(s, 4, 7, 7, 2);
    // A negative column is fine, because ToLayoutTiles centres the finished footprint. Columns -2
    // and 18 lie evenly about the base's 0 to 16, so the mirror axis does not move.
    s.Add(0, -2, 7);
    s.Add(0, 18, 7);
}

void StepPyramid(LayoutSketch& s) {
    s.Rect(0, 0, 0, 9, 6);
    // With no row inset the steps are only at the left and right: 9, 7, 5 and 3 columns, all six
    // rows deep, 144 tiles in all.
    s.PileAligned(0, 3, 1, 0);
}

void TwinPyramids(LayoutSketch& s) {
    s.Rect(0, 0, 0, 7, 6);
    s.Rect(0, 16, 0, 7, 6);
    s.PileAligned(0, 3, 1, 1);
    // The two linking tiles must follow the piling. Placed earlier, they would give the base tiles
    // at columns 12 and 16 a neighbour on both sides, and those would be raised too.
    Row(s, 0, 14, 4, 1);
    Row(s, 0, 14, 6, 1);
}

void FourPyramids(LayoutSketch& s) {
    for (const int c : {0, 16})
        for (const int r : {0, 9}) {
            s.Rect(0, c, r, 6, 4);
            s.Rect(1, c + 2, r + 2, 4, 2);
            Row(s, 2, c + 3, r + 3, 3);
            s.Add(3, c + 5, r + 3);
        }
}

void Ziggurat(LayoutSketch& s) {
    s.Rect(0, 0, 0, 11, 8);
    // Each terrace steps in two tiles at the sides but one at front and back.
    s.Rect(1, 4, 2, 7, 6);
    s.Rect(2, 8, 4, 3, 4);
}

void Diamond(LayoutSketch& s) {
    Centred(s, 0, 22, 0, {5, 7, 9, 11, 11, 9, 7, 5});
    s.PileAligned(0, 2, 1, 0);
}

void Triangle(LayoutSketch& s) {
    Centred(s, 0, 24, 0, {5, 6, 7, 8, 9, 10, 11, 12});
    // Rows here differ by one tile, so each is shifted half a tile against the next: columns start
    // at 19, 18, 17 and so on. A row inset would look for tiles exactly above and below, find none
    // and raise nothing.
    s.PileAligned(0, 2, 1, 0);
}

// ---- bridges ----------------------------------------------------------------------------

// Three spans seen from above, between two piers that stand three high.
void ArchBridge(LayoutSketch& s) {
    for (const int c : {0, 14, 28}) {
        s.Rect(0, c, 4, 6, 4);
        s.Rect(1, c + 2, 4, 4, 4);
    }
    // Each pier column fills the two half-columns between neighbouring spans, 12 and 13 or 26 and
    // 27, and stands above and below the spans' rows 4 to 11.
    for (const int c : {12, 26})
        for (int l = 0; l < 3; ++l) {
            s.Rect(l, c, 0, 1, 2);
            s.Rect(l, c, 12, 1, 2);
        }
}

void TwinBridges(LayoutSketch& s) {
    for (const int r : {0, 12})
        for (const int c : {0, 14, 28}) {
            s.Rect(0, c, r, 6, 2);
            s.Rect(1, c + 2, r, 4, 2);
            s.Rect(2, c + 4, r, 2, 2);
        }
}

// Seen from the side: a deck on rows of piers.
void Viaduct(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "########..########",
               "########..########",
               "##..##..##..##..##",
               "##..##..##..##..##",
               "##..##..##..##..##",
               "##..##..##..##..##",
               "##..##..##..##..##",
               "##..##..##..##..##",
           });
    // Only the deck rises here, from 8 tiles to 6 and then 4 in each half. The piers are two tiles
    // wide, so none has a neighbour on both sides; the loop below raises them by one layer.
    s.PileAligned(0, 2, 1, 0);
    for (const int c : {0, 8, 16, 24, 32}) s.Rect(1, c, 4, 2, 6);
}

void SuspensionBridge(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "....##........##....",
               "...####......####...",
               "..#.##.#....#.##.#..",
               ".#..##..#..#..##..#.",
               "#########..#########",
               "....##........##....",
               "....##........##....",
               "...####......####...",
           });
    for (const int c : {8, 28})
        for (int l = 1; l < 4; ++l) s.Rect(l, c, 0, 2, 8);
    // The outer deck ends rise one layer and stop at the towers, which already fill layer 1 at
    // columns 8 to 11 and 28 to 31.
    s.Rect(1, 0, 8, 4, 1);
    s.Rect(1, 32, 8, 4, 1);
}

// Planks with gaps between them, sagging in the middle.
void RopeBridge(LayoutSketch& s) {
    const int sag[] = {0, 1, 2, 3, 3, 2, 1, 0};
    for (int i = 0; i < 8; ++i) {
        const int c = 2 + 5 * i;
        // Planks are four half-columns wide and start at 0, 5, 10, 15, 22, 27, 32 and 37. The
        // extra 2 on the right half makes both halves mirror each other.
        s.Rect(0, c - 2 + (i >= 4 ? 2 : 0), sag[i] + 2, 2, 5);
        s.Rect(1, c - 2 + (i >= 4 ? 2 : 0), sag[i] + 4, 2, 3);
    }
    for (const int c : {0, 38})
        for (int l = 0; l < 4; ++l) s.Rect(l, c, 0, 1, 2);
}

// Two causeways crossing under a raised square.
void Crossing(LayoutSketch& s) {
    for (int j = 0; j < 8; ++j) {
        Row(s, 0, 4 * j, 2 * j, 3);
        Row(s, 0, 28 - 4 * j, 2 * j, 3);
    }
    // With no inset the whole ground is copied twice. The causeways share column 16 in rows 6 and
    // 8, where the second tile is refused, so a layer has 46 tiles and the three layers 138.
    s.PileAligned(0, 2, 0, 0);
}

// Three islands joined by narrow bridges.
void Footbridges(LayoutSketch& s) {
    for (const int c : {0, 28}) {
        s.Rect(0, c, 2, 6, 6);
        s.PileAligned(0, 2, 1, 1);
    }
    s.Rect(0, 16, 0, 4, 8);
    // Piling covers the whole sketch, not just the last block, so this call also acts on the side
    // islands.
    s.PileAligned(0, 3, 1, 0);
    for (const int r : {6, 8}) {
        // The gaps are four half-columns wide, 12 to 15 and 24 to 27, so these columns centre the
        // bridge tiles in them.
        s.Add(0, 13, r);
        s.Add(0, 25, r);
    }
}

// ---- fortresses -------------------------------------------------------------------------

void Fortress(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "#####..#####",
               "##........##",
               "#..........#",
               "............",
               "............",
               "#..........#",
               "##........##",
               "#####..#####",
           });
    // Doubles the walls before the inner block exists; that block therefore lays its own second
    // layer below. The corner towers start at layer 2, on top of the doubled wall.
    s.PileAligned(0, 1, 0, 0);
    for (const int c : {0, 20})
        for (const int r : {0, 12}) {
            s.Rect(2, c, r, 2, 2);
            s.Rect(3, c, r, 2, 2);
            s.Add(4, c + 1, r + 1);
        }
    s.Rect(0, 8, 4, 4, 4);
    s.Rect(1, 8, 4, 4, 4);
    s.Rect(2, 10, 6, 2, 2);
    s.Add(3, 11, 7);
}

void Keep(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "######....######",
               "#..............#",
               "#..............#",
               "................",
               "................",
               "#..............#",
               "#..............#",
               "######....######",
           });
    s.Rect(0, 10, 4, 6, 4);
    // The central block is on the ground by now, so one call doubles it along with the walls, and
    // its next layer is 2.
    s.PileAligned(0, 1, 0, 0);
    s.Rect(2, 10, 4, 6, 4);
    s.Rect(3, 12, 6, 4, 2);
    s.Add(4, 15, 7);
}

void Citadel(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "#####.....#####",
               "#.............#",
               "#...#######...#",
               "....#.....#....",
               "....#.....#....",
               "#...#######...#",
               "#.............#",
               "#####.....#####",
           });
    s.PileAligned(0, 1, 0, 0);
    // The core is placed inside the doubled ring with one tile of space at each side, so it needs
    // its own ground layer.
    s.Rect(0, 12, 6, 3, 2);
    s.Rect(1, 12, 6, 3, 2);
    s.Rect(2, 12, 6, 3, 2);
    s.Rect(3, 13, 7, 2, 1);
}

void StarFort(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "..##........##..",
               "..###......###..",
               "....########....",
               "###.#......#.###",
               "###.#......#.###",
               "....########....",
               "..###......###..",
               "..##........##..",
           });
    s.PileAligned(0, 1, 0, 0);
    s.Rect(0, 12, 6, 4, 2);
    s.Rect(1, 12, 6, 4, 2);
    s.Rect(2, 13, 7, 3, 1);
}

void Gatehouse(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "#####....#####",
               "#####....#####",
               "##.##....##.##",
               "##.##....##.##",
               "##############",
               "#####....#####",
               "#####....#####",
               "#####....#####",
           });
    // Rows of five shrink to 3 and then 1, the full row from 14 to 12 and 10, and the pairs beside
    // the openings stay on the ground.
    s.PileAligned(0, 2, 1, 0);
}

// Five towers on a wall, the middle one tallest.
void Watchtowers(LayoutSketch& s) {
    for (const int c : {0, 8, 16, 24, 32}) {
        s.Rect(0, c, 0, 3, 6);
        s.Rect(1, c, 2, 3, 4);
        // An offset of one half-tile both ways centres a block of 2 by 3 on the 3 by 4 block
        // below.
        s.Rect(2, c + 1, 3, 2, 3);
    }
    s.Rect(3, 17, 3, 2, 3);
    s.Add(4, 18, 6);
}

void Battlements(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "##..##..##..##..##",
               "##..##..##..##..##",
               "######..##..######",
               "######..##..######",
               "######..##..######",
               "######..##..######",
               "##..##..##..##..##",
               "##..##..##..##..##",
           });
    s.PileAligned(0, 1, 0, 0);
}

void Castle(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "##.##.......##.##",
               "#####...#...#####",
               "#####..###..#####",
               "#####.#####.#####",
               "#####.#####.#####",
               "#####.##.##.#####",
               "#####.##.##.#####",
               "#####.......#####",
           });
    // The side insets leave pairs flat, such as those in the top row and beside the gate, while
    // runs of five rise to three and then one.
    s.PileAligned(0, 2, 1, 0);
}

}  // namespace ks::designs
