/*
 * Outlines the suits as path data about 100 units tall around the origin, and paints a style's pip
 * by scaling, turning and moving such a path into place.
 */
#include "art/cards/suit_pips.h"

#include "art/cards/drawing.h"

namespace ks::art {

std::string ClassicPipPath(int color) {
    PathData p;
    switch (color) {
        case 1:  // tiles: a diamond with gently drawn-in sides
            p.M(0, -50).C(9, -33, 23, -15, 38, 0).C(23, 15, 9, 33, 0, 50);
            p.C(-9, 33, -23, 15, -38, 0).C(-23, -15, -9, -33, 0, -50).Z();
            break;
        case 2:  // hearts
            p.M(0, 47).C(-7, 36, -48, 12, -48, -15).C(-48, -36, -33, -47, -22, -47);
            p.C(-10, -47, -3, -40, 0, -29).C(3, -40, 10, -47, 22, -47);
            p.C(33, -47, 48, -36, 48, -15).C(48, 12, 7, 36, 0, 47).Z();
            break;
        case 3:  // pikes: a leaf on a flared stem
            p.M(0, -49).C(9, -35, 48, -15, 48, 10).C(48, 28, 35, 36, 23, 36);
            p.C(13, 36, 6, 31, 3, 25).C(5, 37, 11, 45, 20, 49).L(-20, 49);
            p.C(-11, 45, -5, 37, -3, 25).C(-6, 31, -13, 36, -23, 36);
            p.C(-35, 36, -48, 28, -48, 10).C(-48, -15, -9, -35, 0, -49).Z();
            break;
        default:  // clover: three leaves and a flared stem
            // The fourth circle fills the gap between the leaves: (0, 4) is about 25.5 units from
            // each side leaf's centre, outside their radius of 23.
            p.Circle(0, -25, 23).Circle(-25, 9, 23).Circle(25, 9, 23).Circle(0, 4, 12);
            p.M(-4, 8).C(-4, 30, -10, 42, -21, 49).L(21, 49).C(10, 42, 4, 30, 4, 8).Z();
            break;
    }
    return p.str();
}

std::string Pip(const CardStyle& style, int color, double cx, double cy, double size, unsigned fill,
                bool upsideDown) {
    // Dividing by 100 matches the height the paths are drawn at, so size 18 scales by 0.18. A path
    // drawn to another height would miss the size asked for.
    return svg::Path(style.pip(color),
                     {{"transform", Place(cx, cy, upsideDown ? 180 : 0, size / 100.0)},
                      {"fill", svg::Hex(fill)}});
}

}  // namespace ks::art
