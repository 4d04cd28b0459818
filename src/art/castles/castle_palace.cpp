// Castle 4: a white marble palace on a terrace above formal gardens by the sea, with blue
// and turquoise domes picked out in gold.
#include "art/castles/castle_builders.h"
#include "art/castles/castle_details.h"
#include "art/castles/castle_masonry.h"
#include "art/castles/castle_nature.h"
#include "art/castles/castle_roofs.h"

namespace ks::art {

// The drawing kit the castles are made with.
using namespace castle;

namespace {

const Stone kMarble{0xf3efe6, 0xc6c0b3, 0xd2cbbd, 0x8c8576, 1.25};
const Stone kTerrace{0xe4ddd0, 0xb2aa9b, 0xbdb4a4, 0x7f7869, 1.4};
const Roof kBlue{0x3b6fb8, 0x22477e, 0x1a3866, 0x142a4d};
const Roof kTeal{0x3aa39a, 0x1f6e68, 0x17544f, 0x10403c};
const Leaf kCypress{0x1e4a2e, 0x2f6a3e, 0x5a9a56, 0x5a4630};
const Leaf kHedge{0x2a5a2e, 0x3f7f3c, 0x7ab45a, 0x5a4630};
constexpr unsigned kGold = 0xe2b54a, kGlass = 0x2a3c5c, kWhite = 0xfaf7ef;
constexpr double kFloor = 800;  // the palace's floor on the terrace

// Builds one palace block from yTop down to kFloor: the wall, then a grid of windows with a band
// between storeys, then the cornice, balustrade and urns above. With arcade set, a colonnade
// replaces the windows of the lowest row. Both rows and cols must be above zero.
void Facade(Sketch& s, double x0, double x1, double yTop, int rows, int cols, bool arcade) {
    WallSpec w;
    w.x0 = x0;
    w.x1 = x1;
    w.yTop = yTop;
    w.yBase = kFloor;
    w.battlements = false;
    Wall(s, w, kMarble);
    const double floorH = (kFloor - yTop) / rows;
    for (int r = 0; r < rows; ++r) {
        const double y = yTop + floorH * r;
        // The top row has no band, because the cornice already marks that line.
        if (r > 0) {
            Pen band;
            band.Rect(x0 - 2, y - 3, x1 - x0 + 4, 7);
            Solid(s, band, Lighten(kMarble.face, 0.4), Shade::FLAT, kMarble.edge, 1.1);
        }
        if (arcade && r == rows - 1) {
            Colonnade(s, x0 + 18, x1 - 18, y + 8, kFloor, cols + 1, kMarble, true);
            continue;
        }
        for (int k = 0; k < cols; ++k) {
            // Centres each window in an equal share of the width: five columns between 500 and 800
            // give 530, 590, 650, 710 and 770.
            const double x = x0 + (x1 - x0) * (k + 0.5) / cols;
            Window(s, x, y + floorH * 0.22, 22, floorH * 0.55, kMarble, kGlass, true, true);
        }
    }
    Pen cornice;
    cornice.Rect(x0 - 8, yTop - 8, x1 - x0 + 16, 10);
    Solid(s, cornice, kWhite, Shade::FLAT, kMarble.edge, 1.4);
    // The rail is 26 high and starts 34 above the wall top, so it ends at yTop - 8, where the
    // cornice begins. The urns then rest on its ends.
    Balustrade(s, x0 - 4, x1 + 4, yTop - 34, 26, kMarble);
    Pen urns;
    for (double x : {x0, x1}) urns.Ellipse(x, yTop - 44, 7, 9);
    Solid(s, urns, kWhite, Shade::ROUND, kMarble.edge, 1.2);
}

// A slender round tower ending in a balustraded gallery, ready for a dome.
double SlimTower(Sketch& s, double cx, double r, double yTop, double yBase, int windows) {
    RoundTower(s, RoundTowerSpec{cx, r, yTop, yBase, false, 1, 0, false, false}, kMarble);
    for (int k = 0; k < windows; ++k) {
        // Spreads the windows evenly from yTop + 40 to yBase - 80: for 380, 800 and three windows
        // they are at 420, 570 and 720. The lower bound of 1 keeps a single window from dividing
        // by zero.
        const double y = yTop + 40 + (yBase - yTop - 120) * k / std::max(1, windows - 1);
        Window(s, cx - r * 0.08, y, r * 0.42, r * 0.95, kMarble, kGlass, true);
    }
    Pen gallery;
    gallery.Rect(cx - r - 8, yTop - 6, 2 * r + 16, 10);
    Solid(s, gallery, kWhite, Shade::ROUND, kMarble.edge, 1.3);
    Balustrade(s, cx - r - 6, cx + r + 6, yTop - 28, 22, kMarble);
    // Returns the upper edge of the balustrade, which callers use to seat the dome and place the
    // flag.
    return yTop - 28;
}

}  // namespace

// Composes the picture from back to front, drawing each part in a fresh Sketch and adding it under
// its own name. The order of the Add calls matters because later parts cover the feet and joins of
// earlier ones. The palace is symmetrical about x 960, so the coordinates of a mirrored pair add
// up to 1920.
CastleArt BuildWhitePalace() {
    CastleComposer c(4, "White palace");
    {
        Sketch s;
        Sky(s, 0x4a96de, 0xa8d3f2, 0xfbeed6, 720);
        c.Add("sky", s);
    }
    {
        Sketch s;
        Sun(s, 380, 170, 40, 0xfffbe8, 0xffefb8, 6);
        c.Add("sun", s);
    }
    {
        Sketch s;
        Cloud(s, 1500, 160, 340, 70, 0xffffff, 0xd6e2ee, 51);
        c.Add("cloud1", s);
    }
    {
        Sketch s;
        Cloud(s, 760, 110, 220, 44, 0xffffff, 0xd6e2ee, 52, 0.85);
        c.Add("cloud2", s);
    }
    {
        Sketch s;
        // The sea starts at 700, slightly above the sky's horizon at 720, so the sky's last blend
        // is hidden. Its lower edge at 800 is covered in turn by the gardens, which begin around
        // 770 to 790.
        Water(s, 0, 700, kPictureWidth, 800, 0x3f86b8, 0x8cc4de, 53, 0.4);
        Hills(s, {{-20, 716}, {120, 700}, {260, 712}, {360, 730}}, 800, 0xa9b9a4, 0x98ab92);
        Hills(s, {{1620, 732}, {1760, 704}, {1860, 696}, {1940, 704}}, 800, 0xa9b9a4, 0x98ab92);
        c.Add("sea", s);
    }
    {
        Sketch s;
        Hills(s, {{-20, 790}, {400, 770}, {960, 780}, {1520, 770}, {1940, 790}}, 1100, 0x8fbf5e,
              0x5f9440);
        Pen path;
        path.M(860, 960).L(1060, 960).L(1240, 1090).L(680, 1090).Z();
        Solid(s, path, 0xe8dcc0, Shade::NONE, 0);
        Outline(s, path, 0xbfae88, 2, 0.7);
        for (int i = 0; i < 9; ++i) {
            const double x = 60 + i * 44, y = 780 - (i % 2) * 4;
            Cypress(s, x, y + 6, 110 + (i % 3) * 16, 26, kCypress);
            // The right-hand row runs inwards from 1860 as the left one does from 60, but its
            // cycle of heights 110, 126 and 142 is shifted by one, so the rows are not exact
            // mirror images.
            Cypress(s, 1860 - i * 44, y + 6, 110 + ((i + 1) % 3) * 16, 26, kCypress);
        }
        c.Add("gardens", s);
    }

    // The terrace and its stairs.
    {
        Sketch s;
        WallSpec w;
        w.x0 = 360;
        w.x1 = 1560;
        w.yTop = kFloor + 28;
        w.yBase = 890;
        w.battlements = false;
        Wall(s, w, kTerrace);
        Pen floor;
        floor.Rect(356, kFloor - 2, 1208, 30);
        Solid(s, floor, Lighten(kTerrace.face, 0.2), Shade::FLAT, kTerrace.edge, 1.4);
        // The two rails leave a gap from 830 to 1090 for the stairs. The posts added with the
        // stairs stand at its ends.
        Balustrade(s, 360, 830, kFloor + 2, 26, kMarble);
        Balustrade(s, 1090, 1560, kFloor + 2, 26, kMarble);
        c.Add("l1_terrace", s);
    }
    {
        Sketch s;
        Stairs(s, 960, 828, 966, 250, 380, 8, kTerrace);
        Pen posts;
        posts.Rect(826, 792, 14, 40).Rect(1080, 792, 14, 40);
        Solid(s, posts, kWhite, Shade::ROUND, kMarble.edge, 1.2);
        Pen balls;
        balls.Ellipse(833, 786, 9, 9).Ellipse(1087, 786, 9, 9);
        Solid(s, balls, kGold, Shade::ROUND, 0x7a5a1a, 1.2);
        c.Add("l1_stairs", s);
    }

    // The palace: tall towers behind the wings, then wings, the centre and its portico.
    for (int i = 0; i < 2; ++i) {
        const double cx = i == 0 ? 470 : 1450;
        Sketch s;
        const double top = SlimTower(s, cx, 44, 380, kFloor, 3);
        c.Add(i == 0 ? "l2_tower_left" : "l2_tower_right", s);
        Sketch dome;
        // The dome is set 2 below the top of the gallery rail so that no gap shows between them.
        // Here top is 352.
        OnionDome(dome, cx, top + 2, 56, 124, kTeal, kGold);
        c.Add(i == 0 ? "l3_dome_left" : "l3_dome_right", dome);
        Sketch flag;
        Pennant(flag, cx, top - 124 - 12, 80, kWhite, kGold, i == 0 ? -1 : 1);
        c.Add(i == 0 ? "l4_flags_a" : "l4_flags_b", flag);
    }
    {
        Sketch s;
        // The drum ends at 530, the top of the central block. That block is added later, and its
        // balustrade, from 496 to 522, covers the foot of the drum and the pilasters.
        RoundTower(s, RoundTowerSpec{960, 114, 408, 530, false, 1, 0, false, false}, kMarble);
        for (double dx : {-70.0, -24.0, 24.0, 70.0})
            Window(s, 960 + dx, 436, 22, 56, kMarble, kGlass, true, true);
        Pen pilasters;
        for (double dx : {-94.0, -47.0, 0.0, 47.0, 94.0}) pilasters.Rect(960 + dx - 4, 420, 8, 100);
        Solid(s, pilasters, kWhite, Shade::NONE, kMarble.edge, 1);
        c.Add("l2_drum", s);
        Sketch dome;
        Dome(dome, 960, 410, 124, 168, kBlue, true, kGold);
        Pen ribs;
        // Ribs fan out from near the dome's top to its base. The control point lies 1.2 times as
        // far out as the foot, which makes them bulge: for f 0.7 the foot is at about 1047 and the
        // control at 1064.
        for (double f : {-0.7, -0.35, 0.0, 0.35, 0.7})
            ribs.M(960, 244).Q(960 + 124 * f * 1.2, 300, 960 + 124 * f, 412);
        Outline(dome, ribs, kGold, 2.6, 0.85);
        c.Add("l3_dome", dome);
        Sketch flag;
        Flag(flag, 960, 170, 80, kWhite, kGold, 1, true);
        c.Add("l4_flags_c", flag);
    }
    for (int i = 0; i < 2; ++i) {
        // The wings meet the central block at 800 and 1120. Their outer ends at 500 and 1420
        // overlap the tall towers already drawn.
        const double x0 = i == 0 ? 500 : 1120, x1 = i == 0 ? 800 : 1420;
        Sketch s;
        Facade(s, x0, x1, 600, 2, 5, true);
        c.Add(i == 0 ? "l1_wing_left" : "l1_wing_right", s);
        // A belvedere on the wing's roof.
        const double px = i == 0 ? 610 : 1310;
        Sketch p;
        WallSpec w;
        w.x0 = px - 52;
        w.x1 = px + 52;
        w.yTop = 500;
        // The wing's balustrade tops out at 566, so a base at 568 overlaps it by 2 and the
        // belvedere appears to rise from behind the rail.
        w.yBase = 568;
        w.battlements = false;
        Wall(p, w, kMarble);
        for (double dx : {-24.0, 0.0, 24.0}) Window(p, px + dx, 512, 14, 40, kMarble, kGlass, true);
        Pen cornice;
        cornice.Rect(px - 58, 494, 116, 8);
        Solid(p, cornice, kWhite, Shade::FLAT, kMarble.edge, 1.2);
        c.Add(i == 0 ? "l2_pavilion_left" : "l2_pavilion_right", p);
        Sketch cup;
        Dome(cup, px, 494, 50, 58, kTeal, false, kGold);
        c.Add(i == 0 ? "l3_cupolas_a" : "l3_cupolas_b", cup);
    }
    {
        Sketch s;
        // The centre has windows in both rows instead of an arcade, since the portico added below
        // covers the middle of its lower storey.
        Facade(s, 800, 1120, 530, 2, 5, false);
        c.Add("l1_center", s);
    }
    for (int i = 0; i < 2; ++i) {
        // The minarets stand on the joins between the centre and the wings and are added after
        // both, so they hide the seams.
        const double cx = i == 0 ? 800 : 1120;
        Sketch s;
        const double top = SlimTower(s, cx, 20, 420, kFloor, 2);
        c.Add(i == 0 ? "l2_minarets_a" : "l2_minarets_b", s);
        Sketch onion;
        OnionDome(onion, cx, top + 2, 28, 66, kBlue, kGold);
        c.Add(i == 0 ? "l3_onions_a" : "l3_onions_b", onion);
    }
    {
        Sketch s;
        Colonnade(s, 856, 1064, 652, kFloor, 5, kMarble, false);
        Pen pediment;
        // The gable overhangs the colonnade by 20 on each side. The gold disc spans y 622 to 646,
        // which keeps it inside the triangle.
        pediment.Poly({{836, 652}, {960, 600}, {1084, 652}});
        Masonry(s, pediment, kMarble, Shade::FLAT);
        Pen sun;
        sun.Ellipse(960, 634, 12, 12);
        Solid(s, sun, kGold, Shade::ROUND, 0x7a5a1a, 1.2);
        c.Add("l1_portico", s);
    }
    for (int i = 0; i < 2; ++i) {
        Sketch s;
        // Added after the portico, so the banners hang in front of its columns, starting 12 below
        // the gable's base.
        Banner(s, i == 0 ? 882 : 1038, 664, 24, 80, 0x2f5fa8, kGold);
        c.Add(i == 0 ? "l4_banners_a" : "l4_banners_b", s);
    }
    for (int i = 0; i < 2; ++i) {
        // Mirrors the garden pieces about x 960. An offset of 470, for example, puts the bed
        // centres at 490 and 1430.
        const double dir = i == 0 ? -1 : 1;
        Sketch beds;
        Bed(beds, 960 + dir * 470 - 150, 960 + dir * 470 + 150, 990, 26, 0x5f9a3e);
        Hedge(beds, 960 + dir * 470 - 150, 960 + dir * 470 + 150, 1004, 18, kHedge);
        // The blossoms are painted last and kept 10 inside the bed's ends. The seed differs by
        // side, so the two beds share a shape but not a scatter; 70 blossoms in five colours make
        // 14 of each.
        Flowers(beds, 960 + dir * 470 - 140, 960 + dir * 470 + 140, 968, 990, 70,
                {0xe84f6a, 0xf7d24a, 0xffffff, 0xb86ad8, 0xff8a3a}, 54 + i);
        c.Add(i == 0 ? "l4_flowerbeds_a" : "l4_flowerbeds_b", beds);
        Sketch f;
        Fountain(f, 960 + dir * 250, 936, 110, kTerrace, 0x7fc4e0);
        c.Add(i == 0 ? "l4_fountains_a" : "l4_fountains_b", f);
        Sketch cy;
        for (int k = 0; k < 3; ++k)
            Cypress(cy, 960 + dir * (650 + k * 70), 904 + k * 6, 150 - k * 10, 32, kCypress);
        c.Add(i == 0 ? "l4_cypresses_a" : "l4_cypresses_b", cy);
    }
    return c.Take();
}

}  // namespace ks::art
