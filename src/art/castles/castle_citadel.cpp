// Castle 5: the royal citadel at sunset: two rings of honey-coloured walls crowded with
// towers, a palace, a great tower and a cathedral spire, blue roofs, crimson banners and lit
// windows over the town below.
#include "art/castles/castle_builders.h"
#include "art/castles/castle_details.h"
#include "art/castles/castle_masonry.h"
#include "art/castles/castle_nature.h"
#include "art/castles/castle_roofs.h"

namespace ks::art {

// The drawing kit the castles are made with.
using namespace castle;

namespace {

// kStone builds the great tower, both rings of walls with their towers, the gate, the bastions and
// the ramp; kInner is kept for the hall, the palace and the cathedral, so those three stand apart
// from the walls in front of them.
const Stone kStone{0xe2c79c, 0x9c7f5e, 0x7a6248, 0x4a3a2a, 0.8};
const Stone kInner{0xd8bb90, 0x947758, 0x735c43, 0x463626, 0.75};
const Roof kSlate{0x3e528e, 0x25315c, 0x1b2547, 0x121a33};
const Leaf kDusk{0x2a3a2a, 0x3f5a38, 0x7a9452, 0x4a3526};
constexpr unsigned kCrimson = 0xa8232f, kGold = 0xf2c14e, kLit = 0xffcf6e;
// Foot lines of the three depths, as y values that grow downwards, so a larger number is nearer
// the viewer. Each ring hides the feet of what stands behind it: the palace ends at 604, while the
// inner wall covers 520 to 702, and the outer wall starts at 694, 8 px above the inner wall's
// foot. Moving one line without the wall in front of it opens a gap.
constexpr double kOuter = 846, kInnerBase = 702, kBack = 604;

// Wraps RoundTower with the options shared by the round towers here. The returned TowerTop gives
// the walk height and radius that the callers need to seat the roof and the flag, so those follow
// when a tower is made taller or wider.
TowerTop Tower(Sketch& s, double cx, double r, double yTop, double yBase, int windows) {
    return RoundTower(s, RoundTowerSpec{cx, r, yTop, yBase, true, 1.16, windows, true, true},
                      kStone);
}

// A small house of the town: walls, a roof and a lit window or two.
void House(Sketch& s, double x, double yBase, double w, double h, unsigned wall, unsigned roof,
           bool twoWindows) {
    Pen body;
    body.Rect(x, yBase - h, w, h);
    Solid(s, body, wall, Shade::FLAT, Darken(wall, 0.6), 1.2);
    Pen top;
    // The roof overhangs the walls by 4 px on both sides and rises by 0.45 of the width, so a
    // house 40 px wide gets a roof 18 px high on top of h.
    top.Poly({{x - 4, yBase - h}, {x + w / 2, yBase - h - w * 0.45}, {x + w + 4, yBase - h}});
    Solid(s, top, roof, Shade::ROUND, Darken(roof, 0.55), 1.2);
    Pen win;
    if (twoWindows) {
        // The pair is symmetrical: the panes cover 0.18 to 0.38 and 0.62 to 0.82 of the width.
        win.Rect(x + w * 0.18, yBase - h * 0.7, w * 0.2, h * 0.3)
            .Rect(x + w * 0.62, yBase - h * 0.7, w * 0.2, h * 0.3);
    } else {
        win.Rect(x + w * 0.4, yBase - h * 0.68, w * 0.22, h * 0.32);
    }
    Solid(s, win, kLit, Shade::NONE, 0x5a3a1a, 1);
}

}  // namespace

// The order of the Add calls is the drawing order, so the blocks run from the sky to the nearest
// trees and each one may cover what came before. Every part gets a Sketch of its own, because it
// has to be shown or left out separately; the name decides which building layer it belongs to.
CastleArt BuildRoyalCitadel() {
    CastleComposer c(5, "Royal citadel");
    {
        Sketch s;
        Sky(s, 0x2f3b7a, 0xd9767a, 0xffcb7a, 780);
        c.Add("sky", s);
    }
    {
        // Added before the hills, so whatever reaches below their ridge is covered by them.
        Sketch s;
        Sun(s, 1730, 650, 62, 0xfff0c0, 0xffb060, 6);
        c.Add("sun", s);
    }
    {
        Sketch s;
        Cloud(s, 330, 200, 380, 64, 0xffd6bc, 0xc9808e, 61);
        c.Add("cloud1", s);
    }
    {
        Sketch s;
        Cloud(s, 1180, 140, 300, 54, 0xffd6bc, 0xc9808e, 62, 0.9);
        c.Add("cloud2", s);
    }
    {
        Sketch s;
        Cloud(s, 1720, 420, 320, 50, 0xffe0b8, 0xd8908a, 63, 0.85);
        c.Add("cloud3", s);
    }
    {
        Sketch s;
        Hills(
            s,
            {{-20, 760}, {260, 700}, {560, 744}, {900, 710}, {1240, 748}, {1560, 716}, {1940, 740}},
            900, 0x7a6496, 0x8e76a0);
        c.Add("far_hills", s);
    }
    {
        Sketch s;
        // The ridge is level at 846 between x 700 and 1220, the same height as kOuter, so the gate
        // and its towers stand on flat ground.
        Hills(s,
              {{-20, 1000},
               {200, 930},
               {420, 870},
               {700, 846},
               {1220, 846},
               {1500, 870},
               {1720, 930},
               {1940, 990}},
              1100, 0x6f7a4e, 0x4a5638);
        c.Add("hill", s);
    }
    {
        Sketch s;
        Water(s, 300, 852, 1620, 884, 0x3a4a7a, 0x8a7a9a, 64, 0.35);
        c.Add("moat", s);
    }
    {
        Sketch s;
        // The seed is a constant and the draws happen in a fixed order. An extra draw anywhere in
        // the loops changes the houses after it.
        Jitter j(65);
        const unsigned walls[] = {0xb8a486, 0xa88e70, 0xc0ae92, 0x9e8466};
        const unsigned roofs[] = {0x8a3a2e, 0x6e3026, 0x4a3e5a, 0x904630};
        int k = 0;
        for (double row : {960.0, 1010.0, 1064.0}) {
            // The step is drawn in the loop header, so it also happens when the road test skips a
            // place. Steps of 58 to 90 against widths of 40 to 62 let close neighbours overlap a
            // little.
            for (double x = -20; x < 1940; x += j.Range(58, 90)) {
                // Applies to the row at 960 alone, and tests the left edge of the house: one that
                // starts just before 700 still reaches into the gap by its own width.
                if (x > 700 && x < 1220 && row < 1000) continue;  // the road up to the gate
                const double w = j.Range(40, 62), h = j.Range(34, 52);
                // Walls change with every house and roofs with every second one, so house 0 is
                // wall 0 with roof 0, house 1 is wall 1 with roof 0, and house 4 is wall 0 again
                // but with roof 2. With two windows on every third house, the mix repeats after
                // 24.
                House(s, x, row + j.Range(-6, 6), w, h, walls[k % 4], roofs[(k / 2) % 4],
                      (k % 3) == 0);
                ++k;
            }
        }
        c.Add("town", s);
    }

    // The inner ward, seen over the inner wall.
    {
        Sketch s;
        // The foot at 634 lies behind the inner wall, which is added later.
        const TowerTop top = Tower(s, 640, 58, 276, kBack + 30, 4);
        c.Add("l2_great_tower", s);
        Sketch roof;
        ConeRoof(roof, 640, top.yWalk - 2, top.radius * 1.12, 176, kSlate, kGold);
        c.Add("l3_roof_great", roof);
        Sketch flag;
        // The 176 repeats the height given to ConeRoof above; change both together, or the flag
        // leaves the tip. The same pairing holds for 124, 150 and 146 on the other towers.
        Flag(flag, 640, top.yWalk - 176 + 6, 80, kCrimson, kGold, -1, true);
        c.Add("l4_flags_a", flag);
    }
    {
        Sketch hall;
        WallSpec w;
        w.x0 = 700;
        w.x1 = 812;
        w.yTop = 452;
        w.yBase = kBack;
        w.battlements = false;
        Wall(hall, w, kInner);
        Window(hall, 756, 476, 20, 44, kInner, kLit, true, true);
        c.Add("l2_hall_a", hall);
        Sketch roof;
        HipRoof(roof, 700, 812, 452, 60, 36, kSlate);
        c.Add("l2_hall_b", roof);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 812;
        w.x1 = 1108;
        w.yTop = 372;
        w.yBase = kBack;
        w.battlements = false;
        Wall(s, w, kInner);
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 5; ++k)
                Window(s, 842 + k * 59, 398 + r * 88, 22, 52, kInner, kLit, true, true);
        Pen balcony;
        balcony.Rect(900, 466, 120, 8);
        Solid(s, balcony, Lighten(kInner.face, 0.2), Shade::FLAT, kInner.edge, 1.2);
        c.Add("l2_palace", s);
        Sketch roof;
        HipRoof(roof, 812, 1108, 372, 104, 64, kSlate);
        for (double x : {880.0, 960.0, 1040.0}) Dormer(roof, x, 352, 30, 46, kSlate, kInner, kLit);
        // The finials mark the ends of the ridge, worked out by hand from the HipRoof numbers: 812
        // + 64 = 876, 1108 - 64 = 1044 and 372 - 104 = 268. They don't follow when the roof is
        // changed.
        Finial(roof, 876, 268, 4, kGold);
        Finial(roof, 1044, 268, 4, kGold);
        c.Add("l3_roof_palace", roof);
        Sketch flag;
        Flag(flag, 960, 270, 70, kCrimson, kGold, 1);
        c.Add("l4_flags_b", flag);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 1150;
        w.x1 = 1300;
        w.yTop = 430;
        w.yBase = kBack;
        w.battlements = false;
        Wall(s, w, kInner);
        for (double x : {1172.0, 1278.0}) Buttress(s, x, 450, kBack, 20, kInner);
        Window(s, 1225, 520, 22, 60, kInner, kLit, true, true);
        Pen gable;
        gable.Poly({{1150, 430}, {1225, 344}, {1300, 430}});
        Masonry(s, gable, kInner, Shade::FLAT);
        // The frame reaches from 414 to 478, across the line at 430 where gable and wall meet, so
        // it has to be drawn after both.
        RoseWindow(s, 1225, 446, 26, kInner, 0x6a2a8a, kLit);
        // The bell tower at the front of the nave.
        SquareTowerSpec b;
        b.x0 = 1300;
        b.x1 = 1352;
        b.side = 14;
        b.yTop = 330;
        b.yBase = kBack;
        b.battlements = false;
        b.windowRows = 2;
        b.windowW = 12;
        b.windowH = 30;
        b.glass = kLit;
        SquareTower(s, b, kInner);
        c.Add("l2_cathedral", s);
        Sketch spire;
        // The roof is 4 px wider than the tower at each side (1296 to 1356 over 1300 to 1352) and
        // takes the same side depth of 14.
        PyramidRoof(spire, 1296, 1356, 330, 250, 14, kSlate, kGold);
        c.Add("l3_spire", spire);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 480;
        w.x1 = 1440;
        w.yTop = 520;
        w.yBase = kInnerBase;
        w.slits = 8;
        w.crenels = {20, 13, 18};
        Wall(s, w, kStone);
        c.Add("l1_inner_wall", s);
    }
    for (int i = 0; i < 2; ++i) {
        SquareTowerSpec t;
        t.x0 = i == 0 ? 470 : 1372;
        t.x1 = t.x0 + 80;
        t.side = 22;
        t.yTop = 396;
        t.yBase = kInnerBase;
        t.windowRows = 2;
        t.glass = kLit;
        Sketch s;
        const TowerTop top = SquareTower(s, t, kStone);
        c.Add(i == 0 ? "l2_inner_towers_a" : "l2_inner_towers_b", s);
        Sketch roof;
        PyramidRoof(roof, t.x0, t.x1, top.yWalk - 1, 124, t.side, kSlate, kGold);
        c.Add(i == 0 ? "l3_roofs_inner_a" : "l3_roofs_inner_b", roof);
        Sketch flag;
        // Adding the side depth centres the flag over the front and the side face together: for
        // the left tower (470 + 550 + 22) / 2 = 521, not the front's middle at 510.
        Flag(flag, (t.x0 + t.x1 + t.side) / 2, top.yWalk - 124 + 6, 60, kCrimson, kGold,
             i == 0 ? -1 : 1);
        c.Add(i == 0 ? "l4_flags_c" : "l4_flags_d", flag);
    }

    // The outer ring.
    for (int i = 0; i < 2; ++i) {
        Sketch s;
        WallSpec w;
        // Left and right mirror each other about x 960, as 340 + 1580 and 790 + 1130 both give
        // 1920. The opening from 790 to 1130 is closed by the gate wall from 800 to 1120, and the
        // gate towers cover the 10 px left on either side.
        w.x0 = i == 0 ? 340 : 1130;
        w.x1 = i == 0 ? 790 : 1580;
        w.yTop = 694;
        w.yBase = kOuter;
        w.slits = 4;
        Wall(s, w, kStone);
        c.Add(i == 0 ? "l1_outer_wall_left" : "l1_outer_wall_right", s);
    }
    for (int i = 0; i < 2; ++i) {
        // d points outwards, so one list of corners serves both sides. On the left, cx - d * 60 is
        // 360, behind the corner tower, and cx + d * 52 is 248, the outer edge.
        const double cx = i == 0 ? 300 : 1620, d = i == 0 ? -1 : 1;
        Sketch s;
        Pen bastion;
        bastion.Poly({{cx - d * 60, 700},
                      {cx + d * 30, 714},
                      {cx + d * 52, 770},
                      {cx + d * 48, 872},
                      {cx - d * 60, 872}});
        Masonry(s, bastion, kStone, Shade::FLAT);
        Pen side;
        side.Poly({{cx + d * 30, 714},
                   {cx + d * 52, 770},
                   {cx + d * 48, 872},
                   {cx + d * 20, 872},
                   {cx + d * 10, 726}});
        // Tinted over the finished masonry so that the stones still show through the shadow.
        Tint(s, side, 0x000000, i == 0 ? 0.1 : 0.3);
        Pen cap;
        cap.Poly({{cx - d * 62, 694}, {cx + d * 32, 708}, {cx + d * 30, 716}, {cx - d * 62, 702}});
        Solid(s, cap, Lighten(kStone.face, 0.15), Shade::FLAT, kStone.edge, 1.4);
        Cannon(s, cx + d * 4, 700, 44, i == 0 ? -1 : 1);
        c.Add(i == 0 ? "l1_bastions_a" : "l1_bastions_b", s);
    }
    for (int i = 0; i < 2; ++i) {
        const double cx = i == 0 ? 352 : 1568;
        Sketch s;
        const TowerTop top = Tower(s, cx, 58, 578, kOuter + 16, 3);
        c.Add(i == 0 ? "l2_corner_towers_a" : "l2_corner_towers_b", s);
        Sketch roof;
        ConeRoof(roof, cx, top.yWalk - 2, top.radius * 1.12, 150, kSlate, kGold);
        c.Add(i == 0 ? "l3_roofs_corner_a" : "l3_roofs_corner_b", roof);
        Sketch flag;
        Flag(flag, cx, top.yWalk - 150 + 6, 64, kCrimson, kGold, i == 0 ? -1 : 1);
        c.Add(i == 0 ? "l4_flags_e" : "l4_flags_f", flag);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 800;
        w.x1 = 1120;
        w.yTop = 628;
        w.yBase = kOuter;
        w.crenels = {26, 14, 24};
        Wall(s, w, kStone);
        Gate(s, 960, kOuter, 120, 158, kStone, GateKind::PORTCULLIS, 0x7a5232);
        c.Add("l1_outer_gate", s);
    }
    for (int i = 0; i < 2; ++i) {
        const double cx = i == 0 ? 800 : 1120;
        Sketch s;
        const TowerTop top = Tower(s, cx, 54, 560, kOuter + 12, 3);
        c.Add(i == 0 ? "l2_gate_towers_a" : "l2_gate_towers_b", s);
        Sketch roof;
        ConeRoof(roof, cx, top.yWalk - 2, top.radius * 1.12, 146, kSlate, kGold);
        c.Add(i == 0 ? "l3_roofs_gate_a" : "l3_roofs_gate_b", roof);
        Sketch flag;
        Flag(flag, cx, top.yWalk - 146 + 6, 64, kCrimson, kGold, i == 0 ? -1 : 1, true);
        c.Add(i == 0 ? "l4_flags_g" : "l4_flags_h", flag);
    }
    {
        // Matched by position with the x values in the loop below; both lists must have the same
        // length, since k is not checked.
        const char* names[] = {"l4_banners_a", "l4_banners_b", "l4_banners_c", "l4_banners_d"};
        int k = 0;
        for (double x : {520.0, 660.0, 1260.0, 1400.0}) {
            Sketch s;
            Banner(s, x, 740, 34, 84, kCrimson, kGold);
            c.Add(names[k++], s);
        }
    }
    {
        Sketch s;
        Pen deck;
        // Wider at the near edge (140 px) than at the gate (112 px), which gives the depth. The
        // deck runs from 844 to 892 and so spans the moat between 852 and 884.
        deck.Poly({{904, kOuter - 2}, {1016, kOuter - 2}, {1030, 892}, {890, 892}});
        s.Add(PathEl(deck, Rgb(0x8a6240)), deck.box());
        s.Add(PathEl(deck, UsePlankPattern(s, 0x4a3220, 8)), deck.box());
        Outline(s, deck, 0x3a2616, 1.6);
        Pen chains;
        chains.M(906, kOuter - 2).L(904, kOuter - 120).M(1014, kOuter - 2).L(1016, kOuter - 120);
        Outline(s, chains, 0x3a3a3e, 2.4);
        c.Add("l4_drawbridge", s);
    }
    {
        Sketch s;
        // Begins at 892, the near edge of the drawbridge, so that the two meet.
        Stairs(s, 960, 892, 960, 150, 240, 6, kStone);
        c.Add("l1_ramp", s);
    }
    {
        // Lamps at the gate, along the wall walk and at the foot of the ramp.
        const double lamps[][3] = {{880, 748, 10}, {1040, 748, 10}, {420, 724, 8},
                                   {1500, 724, 8}, {860, 900, 9},   {1060, 900, 9}};
        // An array, not a pointer to the literal, because the letter at index 10 is counted up in
        // place: six lamps give "_a" to "_f". Another prefix length would need another index.
        char name[] = "l4_lights_a";
        for (const auto& l : lamps) {
            Sketch s;
            Lantern(s, l[0], l[1], l[2], kLit);
            c.Add(name, s);
            ++name[10];
        }
    }
    for (int i = 0; i < 2; ++i) {
        const double d = i == 0 ? -1 : 1;
        Sketch s;
        Cypress(s, 960 + d * 170, 950, 120, 28, kDusk);
        // The seed differs by side so that the two trees are not twins.
        RoundTree(s, 960 + d * 240, 960, 110, kDusk, 66 + i);
        c.Add(i == 0 ? "l4_garden_a" : "l4_garden_b", s);
    }
    {
        Sketch s;
        RoundTree(s, 80, 1080, 280, kDusk, 67);
        RoundTree(s, 1850, 1090, 300, kDusk, 68);
        c.Add("trees_front", s);
    }
    // Take moves the art out, so the composer must not be used afterwards.
    return c.Take();
}

}  // namespace ks::art
