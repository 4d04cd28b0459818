// Castle 1: a small fort of warm sandstone on a green hill, morning light, red roofs.
#include "art/castles/castle_builders.h"
#include "art/castles/castle_masonry.h"
#include "art/castles/castle_nature.h"
#include "art/castles/castle_roofs.h"

namespace ks::art {

// The drawing kit the castles are made with.
using namespace castle;

namespace {

// The four colours are face, shade, joint and edge, the order in which the plinth's darker copy is
// written out below.
const Stone kStone{0xcdbf9f, 0x8e8068, 0x6e624f, 0x4a4034, 1.0};
const Roof kRoof{0xb9553b, 0x7b3024, 0x5a2017, 0x44170f};
const Leaf kLeaf{0x2f5a2a, 0x4f8c3a, 0x8cc25a, 0x5a3d26};
const Leaf kFarLeaf{0x52794f, 0x6b9262, 0x8fb27c, 0x5a4a38};
constexpr unsigned kRed = 0xc8322f, kGold = 0xf0c24a, kGlass = 0x2c3446;

// Where things stand, shared by the parts that sit on one another.
constexpr double kWallBase = 770, kWallTop = 600;
// The rear buildings end at 640, which is 40 below the top of the front curtain walls at 600, so
// those walls overlap their feet.
constexpr double kBackBase = 640;

}  // namespace

// Builds the picture from the sky forward to the trees in the near corners, one named Sketch per
// part. Most of the fort mirrors about x = 960, and loops over i = 0 and 1 draw the left and right
// halves. Towers are drawn before their roofs and flags because RoundTower and SquareTower return
// the top that these are placed from.
CastleArt BuildHillFort() {
    CastleComposer c(1, "Hill fort");

    {
        Sketch s;
        Sky(s, 0x5d9bd6, 0x9cc8ec, 0xf4e7c6, 760);
        c.Add("sky", s);
    }
    {
        Sketch s;
        Sun(s, 1560, 190, 44, 0xfff8e0, 0xffe7a0);
        c.Add("sun", s);
    }
    {
        Sketch s;
        Cloud(s, 380, 190, 380, 82, 0xffffff, 0xd3dfee, 11);
        c.Add("cloud1", s);
    }
    {
        Sketch s;
        Cloud(s, 1200, 120, 260, 58, 0xffffff, 0xd3dfee, 12);
        c.Add("cloud2", s);
    }
    {
        Sketch s;
        Cloud(s, 1730, 330, 300, 64, 0xffffff, 0xd8e2ee, 13, 0.9);
        c.Add("cloud3", s);
    }
    {
        Sketch s;
        Hills(s,
              {{-20, 690},
               {220, 640},
               {480, 672},
               {760, 628},
               {1080, 662},
               {1400, 616},
               {1700, 660},
               {1940, 630}},
              1080, 0xa4bccb, 0xbccdd0);
        c.Add("far_hills", s);
    }
    {
        Sketch s;
        Hills(
            s,
            {{-20, 760}, {260, 712}, {560, 748}, {900, 726}, {1260, 752}, {1580, 708}, {1940, 744}},
            1080, 0x86ad6c, 0x6e9658);
        for (int i = 0; i < 14; ++i) {
            // Fourteen trees run from x = 40 to 1883. The term (i * 7) % 5 cycles through 0, 2, 4,
            // 1, 3, which scatters the heights: y is 744, 729, 714, 736.5, 721.5 and then repeats.
            // Dividing by 4.0 keeps the fractions.
            const double x = 40 + i * 140 + (i % 3) * 23;
            const double y = 744 - 30 * ((i * 7) % 5) / 4.0;
            RoundTree(s, x, y + 28, 34 + (i % 4) * 6, kFarLeaf, 100 + i);
        }
        c.Add("near_hills", s);
    }
    {
        Sketch s;
        Hills(s,
              {{140, 1100},
               {330, 930},
               {520, 826},
               {760, 800},
               {1160, 800},
               {1400, 826},
               {1600, 930},
               {1800, 1100}},
              1100, 0x93c45c, 0x5f913d);
        // The road winds up to the gate.
        Pen road;
        // The outline goes down the road's left edge, across the bottom and back up the right. It
        // widens from 36 at the gate (944 to 980) to 140 at the bottom (1090 to 1230), which makes
        // it seem to come nearer.
        road.M(944, 812).C(900, 880, 1060, 920, 1010, 990).C(980, 1040, 1060, 1070, 1090, 1090);
        road.L(1230, 1090)
            .C(1150, 1060, 1110, 1030, 1120, 980)
            .C(1140, 910, 960, 870, 980, 812)
            .Z();
        Solid(s, road, 0xd8c28e, Shade::NONE, 0);
        Outline(s, road, 0x9b8757, 2, 0.6);
        Grass(s, 300, 1640, 1010, 0x4c7f33, 21, 0.4);
        c.Add("hill", s);
    }
    {
        Sketch s;
        Boulder(s, 420, 972, 90, 56, RockColors{}, 31);
        Boulder(s, 480, 990, 50, 30, RockColors{}, 32);
        Boulder(s, 1490, 948, 110, 64, RockColors{}, 33);
        Boulder(s, 1420, 970, 46, 26, RockColors{}, 34);
        c.Add("rocks", s);
    }

    // The rear of the fort, seen over the front walls.
    {
        Sketch s;
        WallSpec w;
        // The wall ends at 640 and 1280, the centre lines of the two rear towers, which are added
        // after it and cover its ends.
        w.x0 = 640;
        w.x1 = 1280;
        w.yTop = 515;
        w.yBase = kBackBase;
        w.crenels = {20, 13, 18};
        Wall(s, w, kStone);
        c.Add("l1_wall_back", s);
    }
    const RoundTowerSpec backL{640, 38, 395, kBackBase, true, 1.16, 1, false, true};
    const RoundTowerSpec backR{1280, 38, 395, kBackBase, true, 1.16, 1, false, true};
    for (int i = 0; i < 2; ++i) {
        const RoundTowerSpec& t = i == 0 ? backL : backR;
        Sketch tower;
        const TowerTop top = RoundTower(tower, t, kStone);
        c.Add(i == 0 ? "l2_tower_nw" : "l2_tower_ne", tower);
        Sketch roof;
        // The cone is 12% wider than the tower's top, so its eaves overhang, and it starts 2 above
        // the walk. Its height of 118 appears again in the flag's position, which puts the pole's
        // foot 6 below the peak; change both together.
        ConeRoof(roof, t.cx, top.yWalk - 2, top.radius * 1.12, 118, kRoof);
        c.Add(i == 0 ? "l3_roofs_back_a" : "l3_roofs_back_b", roof);
        Sketch flag;
        Flag(flag, t.cx, top.yWalk - 2 - 118 + 6, 58, kRed, kGold, 1);
        c.Add(i == 0 ? "l4_flags_a" : "l4_flags_b", flag);
    }
    {
        SquareTowerSpec k;
        k.x0 = 866;
        k.x1 = 1030;
        k.side = 30;
        k.yTop = 292;
        k.yBase = kBackBase;
        k.windowRows = 2;
        k.windowCols = 2;
        k.windowW = 16;
        k.windowH = 36;
        k.glass = kGlass;
        Sketch s;
        const TowerTop top = SquareTower(s, k, kStone);
        c.Add("l2_keep", s);
        Sketch roof;
        PyramidRoof(roof, k.x0, k.x1, top.yWalk - 1, 138, k.side, kRoof);
        c.Add("l3_roof_keep", roof);
        Sketch flag;
        // Adding k.side centres the flag over front and side face together: (866 + 1030 + 30) / 2
        // = 963. The 138 must match the roof's height above.
        Flag(flag, (k.x0 + k.x1 + k.side) / 2, top.yWalk - 1 - 138 + 8, 70, kRed, kGold, 1, true);
        c.Add("l4_flags_c", flag);
    }
    {
        Sketch hall;
        WallSpec w;
        w.x0 = 1086;
        w.x1 = 1236;
        w.yTop = 470;
        w.yBase = kBackBase;
        w.battlements = false;
        Wall(hall, w, kStone);
        for (double x : {1116.0, 1161.0, 1206.0})
            Window(hall, x, 500, 16, 34, kStone, kGlass, true);
        c.Add("l2_hall_a", hall);
        Sketch roof;
        // Repeats the hall's ends and top, 1086, 1236 and 470, so the roof sits on the wall.
        HipRoof(roof, 1086, 1236, 470, 66, 44, kRoof);
        c.Add("l2_hall_b", roof);
    }

    // The front: plinth, curtain walls and the gatehouse.
    {
        Sketch s;
        WallSpec w;
        w.x0 = 520;
        w.x1 = 1400;
        w.yTop = kWallBase - 4;
        w.yBase = 814;
        w.battlements = false;
        w.footSlope = 10;
        // The plinth uses the fort's stone with a slightly darker face, to set it off from the
        // walls above.
        Wall(s, w, Stone{Darken(kStone.face, 0.06), kStone.shade, kStone.joint, kStone.edge, 1.3});
        Pen coping;
        // The coping covers 762 to 770, hiding the plinth's top edge at 766 and ending level with
        // the foot of the curtain walls. It sticks out 6 past the plinth at each end.
        coping.Rect(514, kWallBase - 8, 892, 8);
        Solid(s, coping, Lighten(kStone.face, 0.15), Shade::FLAT, kStone.edge, 1.5);
        c.Add("l1_base", s);
    }
    for (int i = 0; i < 2; ++i) {
        Sketch s;
        WallSpec w;
        // The curtain walls stop at 870 and start again at 1050. The gatehouse, added next, spans
        // 868 to 1052, so it overlaps each by 2 and leaves no gap.
        w.x0 = i == 0 ? 560 : 1050;
        w.x1 = i == 0 ? 870 : 1360;
        w.yTop = kWallTop;
        w.yBase = kWallBase;
        w.slits = 3;
        Wall(s, w, kStone);
        c.Add(i == 0 ? "l1_wall_left" : "l1_wall_right", s);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 868;
        w.x1 = 1052;
        w.yTop = 538;
        w.yBase = kWallBase;
        w.crenels = {24, 14, 22};
        Wall(s, w, kStone);
        Gate(s, 960, kWallBase, 84, 122, kStone, GateKind::DOORS, 0x7a5232);
        Window(s, 960, 580, 20, 30, kStone, kGlass, true, true);
        c.Add("l1_gatehouse", s);
    }
    for (int i = 0; i < 2; ++i) {
        const double cx = i == 0 ? 868 : 1052;
        Sketch s;
        // A corner turret hung out on a corbelled cone.
        Pen cone;
        // The cone is 40 wide at the top, as wide as the turret, and narrows to a point at 628.
        // The turret's foot at 592 laps 2 over the cone's top at 590, so it has to be drawn
        // second.
        cone.M(cx - 20, 590).Q(cx - 10, 612, cx, 628).Q(cx + 10, 612, cx + 20, 590).Z();
        Masonry(s, cone, kStone, Shade::ROUND);
        RoundTower(s, RoundTowerSpec{cx, 20, 470, 592, true, 1.18, 1, false, false}, kStone);
        c.Add(i == 0 ? "l2_turrets_a" : "l2_turrets_b", s);
        Sketch roof;
        // This roof is placed by fixed numbers instead of the returned top, so it won't follow if
        // the turret's height of 470 or its radius of 20 is changed.
        ConeRoof(roof, cx, 470 + 14, 27, 70, kRoof, 0xd9b44a, 0.45);
        c.Add(i == 0 ? "l3_spires_a" : "l3_spires_b", roof);
    }
    for (int i = 0; i < 2; ++i) {
        Sketch s;
        Banner(s, i == 0 ? 706 : 1214, 640, 34, 92, kRed, kGold);
        c.Add(i == 0 ? "l4_banners_a" : "l4_banners_b", s);
    }
    for (int i = 0; i < 2; ++i) {
        // The centres need their decimal points: braces refuse to narrow an int picked at run time
        // to a double. At 58 to each side, the towers cover the outer ends of the curtain walls:
        // the left one reaches 594, past the wall's start at 560.
        const RoundTowerSpec t{i == 0 ? 536.0 : 1384.0, 58, 452, 796, true, 1.16, 3, true, true};
        Sketch tower;
        const TowerTop top = RoundTower(tower, t, kStone);
        c.Add(i == 0 ? "l2_tower_west" : "l2_tower_east", tower);
        Sketch roof;
        ConeRoof(roof, t.cx, top.yWalk - 2, top.radius * 1.12, 168, kRoof);
        c.Add(i == 0 ? "l3_roof_west" : "l3_roof_east", roof);
        Sketch flag;
        // The last argument turns the left flag to the left and the right one to the right; the
        // other flags on the fort all use 1.
        Flag(flag, t.cx, top.yWalk - 2 - 168 + 8, 72, kRed, kGold, i == 0 ? -1 : 1);
        c.Add(i == 0 ? "l4_flags_d" : "l4_flags_e", flag);
    }
    {
        Sketch s;
        // The steps go down from the gate's sill at 770 across the plinth to 830, over the head of
        // the road at 812.
        Stairs(s, 960, kWallBase, 830, 92, 150, 5, kStone);
        c.Add("l1_steps", s);
    }
    for (int i = 0; i < 2; ++i) {
        // dir mirrors the garden about the gate at 960: the beds span 630 to 810 and 1110 to 1290,
        // and the flowers keep 10 inside each end. Adding i to the seeds gives the two sides
        // different ones.
        const int dir = i == 0 ? -1 : 1;
        Sketch s;
        Bed(s, 960 + dir * 240 - 90, 960 + dir * 240 + 90, 850, 18, 0x6f9e3e);
        Flowers(s, 960 + dir * 240 - 80, 960 + dir * 240 + 80, 836, 852, 40,
                {0xe8505b, 0xf6d04d, 0xffffff, 0xd26fc6}, 40 + i);
        RoundTree(s, 960 + dir * 120, 860, 92, kLeaf, 50 + i);
        Bush(s, 960 + dir * 360, 862, 90, 40, kLeaf, 60 + i);
        c.Add(i == 0 ? "l4_garden_a" : "l4_garden_b", s);
    }

    {
        Sketch s;
        // The near trees and bushes are added last, at the two lower corners, where they frame the
        // fort without covering the road.
        RoundTree(s, 110, 1010, 300, kLeaf, 70);
        Bush(s, 150, 1090, 330, 110, kLeaf, 71);
        Bush(s, 330, 1095, 200, 70, kLeaf, 72);
        c.Add("trees_left", s);
    }
    {
        Sketch s;
        RoundTree(s, 1820, 1030, 260, kLeaf, 73);
        Bush(s, 1760, 1090, 360, 100, kLeaf, 74);
        c.Add("trees_right", s);
    }
    return c.Take();
}

}  // namespace ks::art
