#include "layout_catalogue.h"

namespace ks {

namespace {

using Rows = std::vector<std::string>;

// A row of n tiles from half-column c.
void Row(LayoutSketch& s, int layer, int c, int r, int n) {
    for (int i = 0; i < n; ++i) s.Add(layer, c + 2 * i, r);
}

// Rows of the given widths, each centred on half-column `mid`, `step` half rows apart.
void Centred(LayoutSketch& s, int layer, int mid, int r, const std::vector<int>& widths,
             int step = 2) {
    for (size_t j = 0; j < widths.size(); ++j)
        Row(s, layer, mid - widths[j], r + step * static_cast<int>(j), widths[j]);
}

// ---- the classic and the pyramids -------------------------------------------------------

void Turtle(LayoutSketch& s) {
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
    s.Add(4, 13, 7);
}

void Pyramid(LayoutSketch& s) {
    s.Rect(0, 0, 0, 9, 8);
    s.PileAligned(0, 3, 1, 1);
    // Two capstones on the top block, and a stone at each side of the base.
    Row(s, 4, 7, 7, 2);
    s.Add(0, -2, 7);
    s.Add(0, 18, 7);
}

void StepPyramid(LayoutSketch& s) {
    s.Rect(0, 0, 0, 9, 6);
    s.PileAligned(0, 3, 1, 0);
}

void TwinPyramids(LayoutSketch& s) {
    s.Rect(0, 0, 0, 7, 6);
    s.Rect(0, 16, 0, 7, 6);
    s.PileAligned(0, 3, 1, 1);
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
    s.Rect(1, 4, 2, 7, 6);
    s.Rect(2, 8, 4, 3, 4);
}

void Diamond(LayoutSketch& s) {
    Centred(s, 0, 22, 0, {5, 7, 9, 11, 11, 9, 7, 5});
    s.PileAligned(0, 2, 1, 0);
}

void Triangle(LayoutSketch& s) {
    Centred(s, 0, 24, 0, {5, 6, 7, 8, 9, 10, 11, 12});
    s.PileAligned(0, 2, 1, 0);
}

// ---- bridges ----------------------------------------------------------------------------

// Three spans seen from above, between two piers that stand three high.
void ArchBridge(LayoutSketch& s) {
    for (const int c : {0, 14, 28}) {
        s.Rect(0, c, 4, 6, 4);
        s.Rect(1, c + 2, 4, 4, 4);
    }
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
    s.Rect(1, 0, 8, 4, 1);
    s.Rect(1, 32, 8, 4, 1);
}

// Planks with gaps between them, sagging in the middle.
void RopeBridge(LayoutSketch& s) {
    const int sag[] = {0, 1, 2, 3, 3, 2, 1, 0};
    for (int i = 0; i < 8; ++i) {
        const int c = 2 + 5 * i;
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
    s.PileAligned(0, 2, 0, 0);
}

// Three islands joined by narrow bridges.
void Footbridges(LayoutSketch& s) {
    for (const int c : {0, 28}) {
        s.Rect(0, c, 2, 6, 6);
        s.PileAligned(0, 2, 1, 1);
    }
    s.Rect(0, 16, 0, 4, 8);
    s.PileAligned(0, 3, 1, 0);
    for (const int r : {6, 8}) {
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
    s.PileAligned(0, 2, 1, 0);
}

// Five towers on a wall, the middle one tallest.
void Watchtowers(LayoutSketch& s) {
    for (const int c : {0, 8, 16, 24, 32}) {
        s.Rect(0, c, 0, 3, 6);
        s.Rect(1, c, 2, 3, 4);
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
    s.PileAligned(0, 2, 1, 0);
}

// ---- animals ----------------------------------------------------------------------------

void Crab(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "##................##",
               "#.#..............#.#",
               ".##...########...##.",
               "...##.########.##...",
               "....############....",
               "...##.########.##...",
               "..#..#.######.#..#..",
               ".#..#..........#..#.",
           });
    s.PileAligned(0, 4, 1, 0);
}

void Butterfly(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "####..........####",
               "#####...##...#####",
               ".#####..##..#####.",
               "..####..##..####..",
               "..####..##..####..",
               ".#####..##..#####.",
               "#####...##...#####",
               ".###..........###.",
           });
    s.PileAligned(0, 3, 1, 0);
}

void Fish(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "......#####",
               "....#########.....#",
               "..###########...###",
               ".##############.###",
               ".##############.###",
               "..###########...###",
               "....#########.....#",
               "......#####",
           });
    s.PileAligned(0, 3, 1, 1);
}

void Cat(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "#...#...............",
               "##.##..............#",
               "#####.............#.",
               "#####.#########..#..",
               ".##############.#...",
               "..##############....",
               "..##.##....##.##....",
               "..##.##....##.##....",
           });
    s.Rect(1, 0, 4, 5, 2);
    s.Rect(1, 14, 6, 7, 3);
    s.Rect(2, 16, 8, 5, 2);
    s.Rect(2, 2, 4, 3, 1);
}

void Owl(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "###........###",
               "##############",
               "###..####..###",
               "##############",
               ".############.",
               ".#####..#####.",
               "..##########..",
               "....##..##....",
           });
    s.PileAligned(0, 2, 1, 0);
}

void Elephant(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "...#####..........",
               "..#######.#######.",
               ".#################",
               "###.##############",
               "##..#############.",
               "##..#############.",
               "#....###.##..###..",
               "#....###.##..###..",
           });
    s.Rect(1, 20, 2, 6, 4);
    s.Rect(1, 6, 2, 2, 2);
    s.Rect(1, 6, 0, 2, 1);
    s.Rect(2, 22, 4, 4, 2);
}

void Snail(LayoutSketch& s) {
    const Rows shell = {
        "....######",    "..##......##",  ".##..####..##",
        ".##.##..##.##", ".##.##.....##", "..##..######",
    };
    s.Mask(0, 0, 0, shell);
    // Head and feelers on the right, the long foot below; only the shell is stacked.
    s.Mask(0, 0, 0,
           {
               "",
               "",
               "",
               "................#.#.",
               ".................##.",
               "................###.",
               "####################",
               ".##################.",
           });
    s.Mask(1, 0, 0, shell);
    s.Mask(2, 0, 0, Rows(shell.begin(), shell.begin() + 3));
    s.Add(1, 34, 10);
}

void Frog(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "....###....###",
               "...###########",
               "..#############",
               ".####.#####.####",
               "#####.#####.#####",
               "##....#####....##",
               "#.....##.##.....#",
               "#....##...##....#",
           });
    s.PileAligned(0, 3, 1, 0);
}

void Beetle(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "...#......#...",
               "....######....",
               "#..########..#",
               ".#.########.#.",
               "...########...",
               ".#.########.#.",
               "#..########..#",
               "....######....",
           });
    s.PileAligned(0, 3, 1, 0);
}

// A gull seen from the front, wings up.
void Bird(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "###..............###",
               ".####..........####.",
               "..#####......#####..",
               "....#####..#####....",
               "......########......",
               ".......######.......",
               "........####........",
               ".......##..##.......",
           });
    s.PileAligned(0, 2, 0, 0);
}

// ---- letters ----------------------------------------------------------------------------

void LetterK(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "###.....###",
               "###....###",
               "###..###",
               "######",
               "#######",
               "###..###",
               "###....###",
               "###.....###",
           });
    s.PileAligned(0, 3, 0, 0);
}

void LetterS(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "..#########",
               ".###########",
               "####",
               ".##########",
               "..##########",
               "........####",
               "###########",
               "##########",
           });
    s.PileAligned(0, 2, 1, 0);
}

void LetterH(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "####....####",
               "####....####",
               "####....####",
               "############",
               "############",
               "####....####",
               "####....####",
               "####....####",
           });
    s.PileAligned(0, 3, 1, 0);
}

void LetterX(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "####........####",
               ".####......####.",
               "..####....####..",
               "...##########...",
               "...##########...",
               "..####....####..",
               ".####......####.",
               "####........####",
           });
    s.PileAligned(0, 2, 1, 0);
}

void LetterT(LayoutSketch& s) {
    s.Rect(0, 0, 0, 12, 3);
    s.Rect(0, 6, 6, 6, 5);
    s.PileAligned(0, 3, 1, 0);
}

void LetterO(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "...########",
               ".############",
               "####......####",
               "###........###",
               "###........###",
               "####......####",
               ".############",
               "...########",
           });
    s.PileAligned(0, 3, 1, 0);
}

void LetterM(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "###.........###",
               "####.......####",
               "#####.....#####",
               "###.##...##.###",
               "###..##.##..###",
               "###...###...###",
               "###....#....###",
               "###.........###",
           });
    s.PileAligned(0, 3, 0, 0);
}

// ---- spirals ----------------------------------------------------------------------------

// Gaps in the walls keep the rows short enough to work through.
void SquareSpiral(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "######.#######",
               ".............#",
               "#####.######.#",
               "#..........#.#",
               "#.###.##...#.#",
               "#.#........#.#",
               "#.#####.####.#",
               "#............#",
           });
    s.PileAligned(0, 2, 0, 0);
}

void Spiral(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "....##########",
               "..##..........##",
               ".#....######....#",
               "#...##......##...#",
               "#..#...####...#..#",
               "#..#..#....#..#..#",
               ".#..##......##..#",
               "..##..........##",
           });
    s.PileAligned(0, 2, 0, 0);
}

void DoubleSpiral(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               ".######......######.",
               "#......#....#......#",
               "#.####.#....#.####.#",
               "#.#..#.#....#.#..#.#",
               "#.#....######....#.#",
               "#.#..............#.#",
               "#.######....######.#",
               "#..................#",
           });
    s.PileAligned(0, 2, 0, 0);
}

void Whirlpool(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "......#######",
               "...###.......###",
               ".##....#####....##",
               "#...###.....###...#",
               "#..#....###....#..#",
               ".#...###...###...#",
               "..###.........###",
               ".....#########",
           });
    s.PileAligned(0, 2, 0, 0);
}

void Shell(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               ".....#########",
               "...##.........##",
               ".##.....#####...#",
               "#.....##.....#...#",
               "#....#...###..#...#",
               "#....#..#...#..#..#",
               ".#....##...#..#..#",
               "..#####...#...###",
           });
    s.PileAligned(0, 2, 0, 0);
}

// ---- figures ----------------------------------------------------------------------------

void Star(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               ".........##.........",
               "........####........",
               "######..####..######",
               "..######....######..",
               "....############....",
               "...######..######...",
               "..#####......#####..",
               ".####..........####.",
           });
    s.PileAligned(0, 2, 1, 0);
}

void Heart(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "..####......####",
               ".######....######",
               "########..########",
               "########..########",
               ".################",
               "...############",
               ".....########",
               ".......####",
           });
    s.PileAligned(0, 3, 1, 1);
}

void Crown(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "##......##......##",
               "##......##......##",
               "###....####....###",
               "####..######..####",
               "########..########",
               "###.###.##.###.###",
               "########..########",
               "##################",
           });
    // Raised tips on the three points, and the gems of the band set in their own rows.
    for (const int c : {0, 16, 32}) s.Rect(1, c, 0, 2, 4);
    s.Rect(1, 4, 6, 2, 1);
    s.Rect(1, 28, 6, 2, 1);
    s.Rect(1, 2, 12, 3, 2);
    s.Rect(1, 14, 14, 4, 1);
    s.Rect(1, 28, 12, 3, 2);
}

void Flower(LayoutSketch& s) {
    s.Mask(0, 0, 0,
           {
               "......####",
               "....########",
               ".###..####..###",
               "#####.####.#####",
               "#####.####.#####",
               ".###..####..###",
               "....########",
               "......####",
           });
    s.PileAligned(0, 3, 1, 0);
}

// One flat floor of three fields: only the sides block.
void Fields(LayoutSketch& s) {
    for (const int c : {0, 14, 28}) s.Rect(0, c, 0, 6, 8);
}
}  // namespace

const std::vector<LayoutDesign>& LayoutCatalogue() {
    static const std::vector<LayoutDesign> catalogue = {
        {"Turtle", Turtle, TrimOrder::TOP_EDGE},
        {"Pyramid", Pyramid, TrimOrder::TOP_CENTRE},
        {"Step Pyramid", StepPyramid, TrimOrder::TOP_EDGE},
        {"Twin Pyramids", TwinPyramids, TrimOrder::TOP_CENTRE},
        {"Four Pyramids", FourPyramids, TrimOrder::TOP_EDGE},
        {"Ziggurat", Ziggurat, TrimOrder::TOP_CENTRE},
        {"Diamond", Diamond, TrimOrder::TOP_CENTRE},
        {"Triangle", Triangle, TrimOrder::TOP_EDGE},
        {"Arch Bridge", ArchBridge, TrimOrder::TOP_EDGE},
        {"Twin Bridges", TwinBridges, TrimOrder::TOP_EDGE},
        {"Viaduct", Viaduct, TrimOrder::TOP_EDGE},
        {"Suspension Bridge", SuspensionBridge, TrimOrder::TOP_EDGE},
        {"Rope Bridge", RopeBridge, TrimOrder::TOP_EDGE},
        {"Crossing", Crossing, TrimOrder::TOP_EDGE},
        {"Footbridges", Footbridges, TrimOrder::TOP_EDGE},
        {"Fortress", Fortress, TrimOrder::TOP_EDGE},
        {"Keep", Keep, TrimOrder::TOP_EDGE},
        {"Citadel", Citadel, TrimOrder::TOP_EDGE},
        {"Star Fort", StarFort, TrimOrder::TOP_EDGE},
        {"Gatehouse", Gatehouse, TrimOrder::TOP_EDGE},
        {"Watchtowers", Watchtowers, TrimOrder::TOP_EDGE},
        {"Battlements", Battlements, TrimOrder::TOP_EDGE},
        {"Castle", Castle, TrimOrder::TOP_EDGE},
        {"Crab", Crab, TrimOrder::TOP_EDGE},
        {"Butterfly", Butterfly, TrimOrder::TOP_EDGE},
        {"Fish", Fish, TrimOrder::TOP_EDGE},
        {"Cat", Cat, TrimOrder::TOP_EDGE},
        {"Owl", Owl, TrimOrder::TOP_EDGE},
        {"Elephant", Elephant, TrimOrder::TOP_EDGE},
        {"Snail", Snail, TrimOrder::TOP_EDGE},
        {"Frog", Frog, TrimOrder::TOP_EDGE},
        {"Beetle", Beetle, TrimOrder::TOP_EDGE},
        {"Bird", Bird, TrimOrder::TOP_EDGE},
        {"Letter K", LetterK, TrimOrder::TOP_EDGE},
        {"Letter S", LetterS, TrimOrder::TOP_EDGE},
        {"Letter H", LetterH, TrimOrder::TOP_EDGE},
        {"Letter X", LetterX, TrimOrder::TOP_EDGE},
        {"Letter T", LetterT, TrimOrder::TOP_EDGE},
        {"Letter O", LetterO, TrimOrder::TOP_EDGE},
        {"Letter M", LetterM, TrimOrder::TOP_EDGE},
        {"Square Spiral", SquareSpiral, TrimOrder::TOP_EDGE},
        {"Spiral", Spiral, TrimOrder::TOP_EDGE},
        {"Double Spiral", DoubleSpiral, TrimOrder::TOP_EDGE},
        {"Whirlpool", Whirlpool, TrimOrder::TOP_EDGE},
        {"Shell", Shell, TrimOrder::TOP_EDGE},
        {"Star", Star, TrimOrder::TOP_EDGE},
        {"Heart", Heart, TrimOrder::TOP_EDGE},
        {"Crown", Crown, TrimOrder::TOP_EDGE},
        {"Flower", Flower, TrimOrder::TOP_EDGE},
        {"Fields", Fields, TrimOrder::TOP_EDGE},
    };
    return catalogue;
}

}  // namespace ks
