// The title picture: a castle on a hill above a lake at dusk, lights in its windows under a
// rising moon. All scenery; nothing in it is for sale.
#include "art/castles/castle_builders.h"
#include "art/castles/castle_details.h"
#include "art/castles/castle_masonry.h"
#include "art/castles/castle_nature.h"
#include "art/castles/castle_roofs.h"

namespace ks::art {

// The drawing kit the castles are made with.
using namespace castle;

namespace {

const Stone kStone{0x9a8fa6, 0x5e5670, 0x4a4458, 0x2a2636, 0.8};
const Roof kRoof{0x3a3a6a, 0x22224a, 0x1a1a3a, 0x10102a};
const Leaf kNight{0x141c24, 0x1e2a30, 0x34464a, 0x141414};
constexpr unsigned kLit = 0xffd27a, kBanner = 0x8a2a3a, kGold = 0xd8b050;

}  // namespace

// Each scope fills its own Sketch and hands it over as a named layer, from the farthest, the sky,
// to the nearest, the trees. The layers share no drawing state, but several repeat each other's
// coordinates: the glitter follows the moon, and the reflections follow the windows and lanterns.
CastleArt BuildTitleCastle() {
    CastleComposer c(0, "Title castle");
    {
        Sketch s;
        Sky(s, 0x141a3e, 0x4a3a78, 0xe89a7a, 760);
        c.Add("sky", s);
    }
    {
        Sketch s;
        Stars(s, 901, 90, 420, 2.4, ".75");
        c.Add("stars", s);
    }
    {
        Sketch s;
        Sun(s, 1560, 210, 50, 0xf8f2dc, 0xc8c8f0, 4);
        // The craters reach about 27 units from the moon's centre at (1560, 210), so moving the
        // moon means moving them too.
        Pen craters;
        craters.Ellipse(1545, 200, 9, 8).Ellipse(1572, 226, 7, 6).Ellipse(1570, 192, 5, 5);
        Tint(s, craters, 0xb8b0a0, 0.5);
        c.Add("moon", s);
    }
    {
        Sketch s;
        Cloud(s, 420, 300, 420, 60, 0x6a5a8a, 0x3a3060, 902, 0.7);
        c.Add("cloud1", s);
    }
    {
        Sketch s;
        Mountains(s,
                  {{-20, 700},
                   {240, 580},
                   {520, 680},
                   {780, 600},
                   {1100, 690},
                   {1380, 590},
                   {1680, 660},
                   {1940, 600}},
                  820, 0x3a3458, 0x8a84a8, 903, 0.8);
        c.Add("mountains", s);
    }
    {
        Sketch s;
        Water(s, 0, 800, kPictureWidth, kPictureHeight, 0x141a34, 0x6a5a88, 904, 0.25);
        // The moon's path on the water.
        Jitter j(907);
        Pen path;
        // Three dashes per row, in 31 rows from 806 to 1076. Their spread about the moon's x of
        // 1560 grows from about 32 units to 127 on each side, widening the path toward the viewer.
        for (double y = 806; y < 1080; y += 9) {
            const double half = 30 + (y - 800) * 0.35;
            for (int k = 0; k < 3; ++k) {
                const double x = 1560 + j.Range(-half, half);
                path.M(x, y).L(x + j.Range(10, 30), y);
            }
        }
        Outline(s, path, 0xf0e8d0, 2, 0.4);
        c.Add("lake", s);
    }
    {
        Sketch s;
        // The dark reflection goes in before the land, which then covers the part of it above the
        // shoreline.
        Pen mirror;
        mirror.M(600, 812)
            .Q(1080, 790, 1560, 812)
            .Q(1300, 870, 1080, 874)
            .Q(820, 870, 600, 812)
            .Z();
        Tint(s, mirror, 0x0a0e1e, 0.45);
        Pen land;
        land.M(596, 814).C(700, 780, 820, 736, 960, 730).C(1100, 722, 1260, 724, 1420, 752);
        land.C(1490, 770, 1540, 796, 1566, 814).Q(1080, 826, 596, 814).Z();
        Solid(s, land, 0x263030, Shade::NONE, 0);
        // Repeats the upper curve of the land as an open path, so the ridge gets a line and the
        // shore doesn't. The land is filled with edge 0 for this reason; a change to one curve
        // must be made in both.
        Pen rim;
        rim.M(596, 814).C(700, 780, 820, 736, 960, 730).C(1100, 722, 1260, 724, 1420, 752);
        Outline(s, rim, 0x4a5a5a, 2, 0.7);
        c.Add("hill", s);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 820;
        w.x1 = 1380;
        w.yTop = 630;
        w.yBase = 744;
        w.slits = 4;
        w.crenels = {18, 12, 16};
        // The keep and towers first, then the wall in front of them.
        SquareTowerSpec k;
        // The keep's foot at 640 is below the wall's top at 630, so the wall drawn afterwards
        // hides where it ends.
        k.x0 = 1040;
        k.x1 = 1150;
        k.side = 20;
        k.yTop = 470;
        k.yBase = 640;
        k.windowRows = 2;
        k.windowCols = 2;
        k.windowW = 12;
        k.windowH = 24;
        k.glass = kLit;
        const TowerTop keep = SquareTower(s, k, kStone);
        PyramidRoof(s, k.x0, k.x1, keep.yWalk - 1, 110, k.side, kRoof, kGold);
        Wall(s, w, kStone);
        Gate(s, 1100, 744, 56, 74, kStone, GateKind::DOORS, 0x4a3020);
        // The towers stand on the wall's two ends, x0 and x1, and are drawn after it to cover
        // them. Their roofs are placed from the returned yWalk, so they follow the tower if its
        // top changes.
        for (double x : {820.0, 1380.0}) {
            const TowerTop t =
                RoundTower(s, RoundTowerSpec{x, 40, 560, 760, true, 1.16, 2, true, true}, kStone);
            ConeRoof(s, x, t.yWalk - 2, t.radius * 1.12, 120, kRoof, kGold);
            // The 120 repeats the roof height above, and the 6 lowers the pole's foot into the
            // roof so that it doesn't float. The left tower's flag takes -1 and the right one's 1,
            // as a mirrored pair.
            Flag(s, x, t.yWalk - 120 + 6, 50, kBanner, kGold, x < 1000 ? -1 : 1);
        }
        // The windows lie in pairs 120 and 200 units either side of the gate's centre at 1100.
        for (double x : {900.0, 980.0, 1220.0, 1300.0})
            Window(s, x, 664, 12, 22, kStone, kLit, true);
        Flag(s, (k.x0 + k.x1 + k.side) / 2, keep.yWalk - 110 + 6, 58, kBanner, kGold, 1, true);
        Lantern(s, 1060, 720, 6, kLit);
        Lantern(s, 1140, 720, 6, kLit);
        c.Add("castle", s);
    }
    {
        Sketch s;
        Pen glow;
        // These x values repeat the windows and the two lanterns and must change with them. Each
        // light gives five dashes 14 units long, with odd rows shifted by 4: for 900 the first
        // runs from 892 to 906, the second from 896 to 910.
        for (double x : {900.0, 980.0, 1220.0, 1300.0, 1060.0, 1140.0})
            for (int k = 0; k < 5; ++k)
                glow.M(x - 8 + (k % 2) * 4, 834 + k * 11).L(x + 6 + (k % 2) * 4, 834 + k * 11);
        Outline(s, glow, kLit, 2.2, 0.35);
        c.Add("reflections", s);
    }
    {
        Sketch s;
        Conifer(s, 80, 1100, 520, 200, kNight);
        Conifer(s, 230, 1110, 380, 150, kNight);
        RoundTree(s, 380, 1100, 260, kNight, 905);
        c.Add("trees_left", s);
    }
    {
        Sketch s;
        Conifer(s, 1840, 1100, 500, 200, kNight);
        RoundTree(s, 1700, 1110, 240, kNight, 906);
        c.Add("trees_right", s);
    }
    return c.Take();
}

}  // namespace ks::art
