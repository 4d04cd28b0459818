// Castle 2: a grey granite castle on a rocky island in a river, a stone bridge to the far
// bank, a mill on the near one, slate roofs and blue flags.
#include "art/castles/castle_builders.h"
#include "art/castles/castle_details.h"
#include "art/castles/castle_masonry.h"
#include "art/castles/castle_nature.h"
#include "art/castles/castle_roofs.h"

namespace ks::art {

// The drawing kit the castles are made with.
using namespace castle;

namespace {

// kStone faces the castle's walls, towers, gates and bridge. kBase serves the parts nearest the
// ground and water: the foundation with its coping, the landing steps, and the mill's plinth and
// window surrounds.
const Stone kStone{0xc3c5bf, 0x7e837f, 0x5f6461, 0x3a3f3d, 0.9};
const Stone kBase{0xa9aba4, 0x70746f, 0x4f5350, 0x343836, 1.25};
const Roof kSlate{0x58687f, 0x34405a, 0x262f42, 0x1c2333};
const Leaf kWillow{0x3d6a34, 0x5f9444, 0x9fc46a, 0x5a4630};
const RockColors kRock{0x9c9a90, 0x75736b, 0x4f4d47, 0x35332f};
constexpr unsigned kBlue = 0x2f5fb3, kWhite = 0xf4f1e8, kGlass = 0x26303f, kWood = 0x8a6240;
// The rock's foot, its shadow, the foam, the steps and the bridge piers are measured from this
// value, so moving the waterline moves them together. The quay, boats and mill wheel use plain
// numbers and would have to be moved by hand.
constexpr double kWater = 905;  // the river's surface at the island
// Base lines for three depths, a larger y being nearer the viewer. The back row stops at 652,
// which is 30 below the top of the front curtain walls at 622, so its feet are hidden behind them.
constexpr double kGround = 800, kWallBase = 778, kBackBase = 652;

}  // namespace

// Each block draws into fresh Sketches and hands them to the composer under a distinct part name,
// working from the sky towards the near bank. Keep that order when inserting a piece: several
// joints below rely on a later piece overlapping an earlier one.
CastleArt BuildRiverCastle() {
    CastleComposer c(2, "River castle");
    {
        Sketch s;
        Sky(s, 0x5a9ad6, 0xa3cdef, 0xeaf1e4, 720);
        c.Add("sky", s);
    }
    {
        Sketch s;
        Cloud(s, 300, 150, 330, 70, 0xffffff, 0xd0dcea, 21);
        c.Add("cloud1", s);
    }
    {
        Sketch s;
        Cloud(s, 1040, 230, 240, 52, 0xffffff, 0xd0dcea, 22, 0.85);
        c.Add("cloud2", s);
    }
    {
        Sketch s;
        Cloud(s, 1620, 140, 360, 76, 0xffffff, 0xd0dcea, 23);
        c.Add("cloud3", s);
    }
    {
        Sketch s;
        Mountains(s,
                  {{-20, 640},
                   {180, 560},
                   {420, 620},
                   {700, 520},
                   {980, 610},
                   {1300, 540},
                   {1560, 600},
                   {1780, 530},
                   {1940, 590}},
                  800, 0x8ea6bf, 0xf2f5fa, 201, 0.8);
        c.Add("mountains", s);
    }
    {
        Sketch s;
        Hills(
            s,
            {{-20, 736}, {300, 704}, {640, 730}, {980, 712}, {1300, 736}, {1640, 700}, {1940, 722}},
            800, 0x5f8a5c, 0x4f7a4c);
        // The offsets cycle with periods 4, 3 and 5, so a combination would repeat only after 60
        // trees and the 30 here all differ. The last tree, i = 29, has x = -10 + 1943 + 9 = 1942,
        // which carries the row to the end of the hills.
        for (int i = 0; i < 30; ++i) {
            const double x = -10 + i * 67 + (i % 4) * 9;
            Conifer(s, x, 778 - (i % 3) * 10, 58 + (i % 5) * 8, 26 + (i % 3) * 4,
                    Leaf{0x2e4f36, 0x3f6a45, 0x6a9462, 0x4a3a2a});
        }
        c.Add("forest", s);
    }
    {
        Sketch s;
        // The river starts at 776, above the 800 given to the hills and mountains, so no gap opens
        // along the far shore.
        Water(s, 0, 776, kPictureWidth, kPictureHeight, 0x2c6a88, 0x7eb2c8, 24, 0.3);
        c.Add("river", s);
    }
    {
        Sketch s;
        Hills(s, {{-20, 836}, {120, 828}, {240, 846}, {330, 900}, {360, 1100}}, 1100, 0x78a452,
              0x55803a);
        Grass(s, 0, 300, 846, 0x3f6e2c, 25, 0.7);
        c.Add("bank_left", s);
    }
    {
        Sketch s;
        // The bank lies between 818 and 808 where the barbican stands, so the tower's base at 822
        // is sunk slightly into the grass instead of floating over it.
        Hills(s, {{1600, 1100}, {1620, 860}, {1680, 818}, {1800, 808}, {1940, 812}}, 1100, 0x78a452,
              0x55803a);
        Boulder(s, 1880, 900, 70, 46, kRock, 26);
        c.Add("bank_right", s);
    }
    {
        Sketch s;
        // The castle's rock, and its darker double in the water.
        Pen shadow;
        // The shadow runs from 480 to 1436, just inside the rock's 470 to 1442, and is added
        // before the Crag so that the rock covers the seam at the waterline.
        shadow.M(480, kWater)
            .L(1436, kWater)
            .Q(1420, 960, 1300, 975)
            .L(640, 975)
            .Q(500, 960, 480, kWater)
            .Z();
        Tint(s, shadow, 0x0e3246, 0.2);
        Pen glints;
        // A step of 46 leaves remainder 1 when divided by 3, so successive dashes fall on
        // different rows: x = 520 gives y 931, 566 gives 943 and 612 gives 919. A step divisible
        // by 3 would put them all on one row. Both ends use the starting x for the row, which
        // keeps a dash level.
        for (double x = 520; x < 1400; x += 46)
            glints.M(x, kWater + 14 + (static_cast<int>(x) % 3) * 12)
                .L(x + 22, kWater + 14 + (static_cast<int>(x) % 3) * 12);
        Outline(s, glints, 0xffffff, 1.6, 0.3);
        Crag(s,
             {{470, kWater},
              {488, 850},
              {520, 812},
              {600, 796},
              {760, 790},
              {1000, 794},
              {1240, 790},
              {1380, 800},
              {1420, 836},
              {1442, kWater}},
             kRock, 27, 60);
        Pen foam;
        // The foam reaches 4 beyond the rock on both sides. A quadratic curve goes half way to its
        // control point, so the line sags from 907 at the ends to 910 in the middle.
        foam.M(466, kWater + 2).Q(960, kWater + 8, 1446, kWater + 2);
        Outline(s, foam, 0xffffff, 3, 0.6);
        c.Add("island", s);
    }

    // Behind the front walls.
    {
        Sketch s;
        WallSpec w;
        w.x0 = 640;
        w.x1 = 1260;
        w.yTop = 540;
        w.yBase = kBackBase;
        w.crenels = {20, 13, 18};
        Wall(s, w, kStone);
        c.Add("l1_wall_back", s);
    }
    {
        Sketch hall;
        WallSpec w;
        // The hall's span and top are repeated as the ends and eave of its roof, so change them
        // together. Battlements are off because the roof sits directly on the wall top.
        w.x0 = 660;
        w.x1 = 868;
        w.yTop = 498;
        w.yBase = kBackBase;
        w.battlements = false;
        Wall(hall, w, kStone);
        for (double x : {694.0, 740.0, 786.0, 832.0})
            Window(hall, x, 522, 18, 40, kStone, kGlass, true, true);
        c.Add("l2_hall_a", hall);
        Sketch roof;
        HipRoof(roof, 660, 868, 498, 74, 50, kSlate);
        Chimney(roof, 712, 450, 18, 40, kStone);
        c.Add("l2_hall_b", roof);
    }
    {
        Sketch chapel;
        WallSpec w;
        w.x0 = 1082;
        w.x1 = 1206;
        w.yTop = 520;
        w.yBase = kBackBase;
        w.battlements = false;
        Wall(chapel, w, kStone);
        RoseWindow(chapel, 1144, 560, 22, kStone, 0x2f5fb3, 0xd9a43a);
        c.Add("l2_chapel_a", chapel);
        Sketch roof;
        GableRoof(roof, 1082, 1206, 520, 92, 34, kSlate, kStone.face);
        c.Add("l2_chapel_b", roof);
        Sketch spire;
        // A bell turret on the ridge with a needle spire.
        Pen turret;
        // The chapel ridge starts at x 1144, y 428 and runs back 34 to about 1178, 419.5. The
        // turret, centred on 1177 and reaching from 412 down to 438, therefore straddles its far
        // end.
        turret.Rect(1166, 412, 22, 26);
        Masonry(spire, turret, kStone, Shade::ROUND);
        Pen bell;
        bell.Rect(1172, 418, 10, 14);
        Solid(spire, bell, 0x2a2a2a, Shade::NONE, 0);
        ConeRoof(spire, 1177, 412, 16, 78, kSlate, 0xd9b44a, 0.2);
        c.Add("l3_spire", spire);
    }
    {
        SquareTowerSpec k;
        k.x0 = 884;
        k.x1 = 1036;
        k.side = 28;
        k.yTop = 330;
        k.yBase = kBackBase;
        k.windowRows = 2;
        k.windowCols = 2;
        k.windowW = 16;
        k.windowH = 38;
        k.glass = kGlass;
        Sketch s;
        // The tower has to be drawn first, because the roof, dormer and flag take their height
        // from the yWalk it returns.
        const TowerTop top = SquareTower(s, k, kStone);
        c.Add("l2_keep", s);
        Sketch roof;
        PyramidRoof(roof, k.x0, k.x1, top.yWalk - 1, 150, k.side, kSlate);
        Dormer(roof, 960, top.yWalk - 24, 26, 40, kSlate, kStone, kGlass);
        c.Add("l3_roof_keep", roof);
        Sketch flag;
        // The pole stands on the roof's axis, which counts the side face too: (884 + 1036 + 28) /
        // 2 = 974. The apex is at yWalk - 151 and the pole's foot at yWalk - 144, so the two
        // overlap by 7. The 150 must match the roof height above.
        Flag(flag, (k.x0 + k.x1 + k.side) / 2, top.yWalk - 150 + 6, 72, kBlue, kWhite, 1, true);
        c.Add("l4_flags_a", flag);
    }

    // The front.
    {
        Sketch s;
        WallSpec w;
        w.x0 = 500;
        w.x1 = 1410;
        // The foundation's top at 772 is 6 above the feet of the front walls at 778, so no gap
        // shows between them.
        w.yTop = kWallBase - 6;
        w.yBase = 836;
        w.battlements = false;
        w.footSlope = 14;
        Wall(s, w, kBase);
        Pen coping;
        // The coping overhangs the foundation by 6 at both ends, from 494 to 1416 against 500 to
        // 1410.
        coping.Rect(494, kWallBase - 10, 922, 8);
        Solid(s, coping, Lighten(kBase.face, 0.18), Shade::FLAT, kBase.edge, 1.5);
        c.Add("l1_foundation", s);
    }
    for (int i = 0; i < 2; ++i) {
        Sketch s;
        WallSpec w;
        // The curtains stop at 852 and start again at 1070, while the gate block added next spans
        // 850 to 1072. Its overlap of 2 on either side hides the seams.
        w.x0 = i == 0 ? 560 : 1070;
        w.x1 = i == 0 ? 852 : 1346;
        w.yTop = 622;
        w.yBase = kWallBase;
        w.slits = 2;
        Wall(s, w, kStone);
        Window(s, (w.x0 + w.x1) / 2, 680, 18, 34, kStone, kGlass, true);
        c.Add(i == 0 ? "l1_wall_left" : "l1_wall_right", s);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 850;
        w.x1 = 1072;
        w.yTop = 560;
        w.yBase = kWallBase;
        w.crenels = {24, 14, 22};
        Wall(s, w, kStone);
        // Gate, windows and landing steps share the block's centre, (850 + 1072) / 2 = 961, with
        // the windows 66 to either side.
        Gate(s, 961, kWallBase, 98, 132, kStone, GateKind::PORTCULLIS, kWood);
        Window(s, 895, 616, 16, 30, kStone, kGlass, true);
        Window(s, 1027, 616, 16, 30, kStone, kGlass, true);
        c.Add("l1_watergate", s);
    }
    for (int i = 0; i < 2; ++i) {
        // The values are positional, so they must follow the field order of RoundTowerSpec. The
        // chosen numbers are written as 556.0 rather than 556 because i is not a constant, and
        // braces reject a narrowing conversion from int to double.
        const RoundTowerSpec t{i == 0 ? 556.0 : 1352.0,
                               i == 0 ? 62.0 : 56.0,
                               i == 0 ? 466.0 : 480.0,
                               kGround + 6,
                               true,
                               1.16,
                               3,
                               true,
                               true};
        Sketch tower;
        const TowerTop top = RoundTower(tower, t, kStone);
        c.Add(i == 0 ? "l2_tower_left" : "l2_tower_right", tower);
        const double h = i == 0 ? 176 : 160;
        Sketch roof;
        ConeRoof(roof, t.cx, top.yWalk - 2, top.radius * 1.12, h, kSlate);
        c.Add(i == 0 ? "l3_roof_left" : "l3_roof_right", roof);
        Sketch flag;
        // The cone's tip is at yWalk - 2 - h, and adding 8 starts the pole below it, inside the
        // roof. The left flag flies left and the right one right, away from the castle.
        Flag(flag, t.cx, top.yWalk - 2 - h + 8, 70, kBlue, kWhite, i == 0 ? -1 : 1);
        c.Add(i == 0 ? "l4_flags_b" : "l4_flags_c", flag);
    }
    {
        Sketch s;
        Stairs(s, 961, 836, kWater, 112, 176, 6, kBase);
        c.Add("l1_steps", s);
    }
    {
        Sketch s;
        Pen posts;
        // The bound is inclusive: x takes 372, 409, 446, 483 and 520. The deck is drawn afterwards
        // and covers the top 2 of the posts, and the bollards stand over the first and last post.
        for (double x = 372; x <= 520; x += 37) posts.Rect(x, 884, 8, 40);
        Solid(s, posts, Darken(kWood, 0.25), Shade::ROUND, Darken(kWood, 0.6), 1.2);
        Pen deck;
        deck.Rect(360, 872, 180, 14);
        s.Add(PathEl(deck, Rgb(kWood)), deck.box());
        s.Add(PathEl(deck, UsePlankPattern(s, Darken(kWood, 0.5), 7)), deck.box());
        Outline(s, deck, Darken(kWood, 0.6), 1.5);
        Pen bollards;
        bollards.Rect(372, 858, 10, 14).Rect(520, 858, 10, 14);
        Solid(s, bollards, 0x4a4036, Shade::ROUND, 0x221c16, 1);
        c.Add("l1_quay", s);
    }
    {
        Sketch s;
        // The far end at 1722 passes 10 beyond the barbican's left face at 1712, and the barbican,
        // added next, covers the joint.
        ArchBridge(s, 1398, 1722, 792, kWater + 4, 3, kStone);
        c.Add("l4_bridge", s);
    }
    {
        SquareTowerSpec b;
        b.x0 = 1712;
        b.x1 = 1812;
        b.side = 22;
        b.yTop = 560;
        b.yBase = 822;
        b.windowRows = 1;
        b.windowCols = 1;
        b.glass = kGlass;
        Sketch s;
        const TowerTop top = SquareTower(s, b, kStone);
        // The gate is centred on the front face alone, at 1762, whereas the roof and flag below
        // use the full width with the side face and stand at 1773.
        Gate(s, 1762, 822, 52, 84, kStone, GateKind::DOORS, kWood);
        c.Add("l2_barbican", s);
        Sketch roof;
        PyramidRoof(roof, b.x0, b.x1, top.yWalk - 1, 110, b.side, kSlate);
        c.Add("l3_roof_barbican", roof);
        Sketch flag;
        Flag(flag, (b.x0 + b.x1 + b.side) / 2, top.yWalk - 110 + 6, 60, kBlue, kWhite, 1);
        c.Add("l4_flags_d", flag);
    }
    {
        Sketch house;
        Pen plinth;
        // The plinth is 8 wider than the house on both sides, and its top at 820 is overlapped by
        // the timber wall, which ends at 822.
        plinth.Rect(92, 820, 186, 30);
        Masonry(house, plinth, kBase, Shade::FLAT);
        TimberWall(house, 100, 270, 730, 822, 0xece2c8, 0x5a3c24, 4);
        for (double x : {142.0, 228.0}) Window(house, x, 748, 18, 24, kBase, kGlass, false);
        Pen door;
        door.Rect(176, 780, 22, 42);
        Solid(house, door, 0x6b4528, Shade::FLAT, 0x2e1e10, 1.2);
        c.Add("l2_mill_a", house);
        Sketch roof;
        GableRoof(roof, 100, 270, 730, 80, 26, Roof{0x8a5a3a, 0x5e3a24, 0x40261a, 0x2e1a10},
                  0xece2c8);
        c.Add("l2_mill_b", roof);
        Sketch wheel;
        WaterWheel(wheel, 312, 850, 56, kWood);
        c.Add("l2_mill_c", wheel);
    }
    {
        Sketch s;
        Boat(s, 456, 932, 96, 0x9a5a34, 0xd8c089);
        c.Add("l4_boats_a", s);
        Sketch t;
        Boat(t, 1530, 968, 84, 0x3d6a8a, 0xe8e0c8);
        c.Add("l4_boats_b", t);
    }
    {
        Sketch s;
        RoundTree(s, 40, 860, 210, kWillow, 28);
        c.Add("l4_willows_a", s);
        Sketch t;
        RoundTree(t, 1890, 836, 230, kWillow, 29);
        c.Add("l4_willows_b", t);
    }
    {
        Sketch s;
        Pen reeds;
        // One generator serves both banks, so an extra draw in the first loop also changes the
        // reeds on the right.
        Jitter j(31);
        for (double x = 0; x < 260; x += j.Range(5, 11)) {
            // The height is kept in a variable because the bend and the tip both need it. The bend
            // sits at 60 percent of the height, and the tip may lean up to 14 either way.
            const double h = j.Range(40, 110);
            reeds.M(x, 1085).Q(x + j.Range(-6, 6), 1085 - h * 0.6, x + j.Range(-14, 14), 1085 - h);
        }
        for (double x = 1700; x < 1930; x += j.Range(5, 11)) {
            const double h = j.Range(40, 100);
            reeds.M(x, 1085).Q(x + j.Range(-6, 6), 1085 - h * 0.6, x + j.Range(-14, 14), 1085 - h);
        }
        // The same path is stroked twice, wide and dark and then narrow and light, which leaves a
        // dark rim round a lit stem. The order matters.
        Outline(s, reeds, 0x3d6a2c, 3);
        Outline(s, reeds, 0x78a650, 1.2, 0.8);
        c.Add("reeds", s);
    }
    return c.Take();
}

}  // namespace ks::art
