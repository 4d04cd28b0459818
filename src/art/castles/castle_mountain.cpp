// Castle 3: a keep of brown-grey stone on a crag among snowy peaks, copper roofs with snow
// on them, and a rope bridge to a watchtower on the next pinnacle.
#include <cmath>

#include "art/castles/castle_builders.h"
#include "art/castles/castle_details.h"
#include "art/castles/castle_masonry.h"
#include "art/castles/castle_nature.h"
#include "art/castles/castle_roofs.h"

namespace ks::art {

// The drawing kit the castles are made with.
using namespace castle;

namespace {

// The values are face, shade, joint, edge and block, in the order that Gate also uses to build a
// Stone.
const Stone kStone{0xb6ab95, 0x7a705f, 0x5e5546, 0x3d362c, 0.85};
const Roof kCopper{0x5f9a86, 0x3b6a5c, 0x2c5044, 0x1f3a31};
const Leaf kPine{0x1f3d2c, 0x2f5a3e, 0x5a8a5e, 0x4a3526};
const RockColors kRock{0xa8a294, 0x7a7368, 0x524c43, 0x38332d};
constexpr unsigned kGreen = 0x2f7a4a, kWhite = 0xf4f1e8, kGold = 0xe8bf4a, kGlass = 0x28303c;
constexpr unsigned kSnow = 0xf6f8fc;
// Heights of the crag's two ledges. The crag's outline and the feet of many buildings are derived
// from them, usually a few units lower so that walls sink into the rock. Roofs, the chapel and the
// middle of the climbing wall use plain numbers and will not follow a change here.
constexpr double kSummit = 574, kShoulder = 774;

// Snow lying on a roof near its top: a cap `depth` deep below the apex, `half` wide there.
void SnowCap(Sketch& s, double cx, double apexY, double half, double depth, uint32_t seed) {
    Jitter j(seed);
    Pen cap;
    cap.M(cx, apexY - 1).L(cx + half, apexY + depth);
    const int n = 6;
    for (int k = 1; k < n; ++k) {
        const double t = static_cast<double>(k) / n;
        // Works from right to left along the lower edge, with odd points hanging 0.3 of the depth
        // lower and even ones drawn up by 0.1. A depth of 58 gives 17.4 down and 5.8 up, before a
        // jitter of up to 2. Both end points are set outside the loop and stay exact.
        cap.L(cx + half - 2 * half * t,
              apexY + depth + ((k % 2) ? depth * 0.3 : -depth * 0.1) + j.Range(-2, 2));
    }
    cap.L(cx - half, apexY + depth).Z();
    Solid(s, cap, kSnow, Shade::NONE, 0x9aa8bb, 1.2);
    Pen shade;
    // Shades the right part of the cap, in keeping with light from the left on the masonry.
    shade.M(cx, apexY).L(cx + half, apexY + depth).L(cx + half * 0.2, apexY + depth).Z();
    Tint(s, shade, 0x6a7a98, 0.25);
}

// Snow along an eave.
void SnowEave(Sketch& s, double x0, double x1, double y) {
    Pen drift;
    drift.M(x0, y + 2).Q(x0 + 4, y - 6, x0 + 14, y - 5);
    // Humps 18 wide fill the middle between two rounded ends of 14. From 803 to 939, six humps run
    // from 817 to 925. The last curve then returns underneath, sagging slightly over the eave.
    for (double x = x0 + 14; x < x1 - 14; x += 18) drift.Q(x + 9, y - 8, x + 18, y - 5);
    drift.Q(x1 - 4, y - 6, x1, y + 2).Q((x0 + x1) / 2, y + 6, x0, y + 2).Z();
    Solid(s, drift, kSnow, Shade::NONE, 0x9aa8bb, 1);
}

}  // namespace

// Fills one Sketch per layer and adds them from the sky to the front pines, so what stands nearer
// is added later. Towers are built before their roofs because roof, snow and flag take their
// heights from the returned TowerTop. Most positions are fixed numbers that have to agree across
// blocks; the notes below say which.
CastleArt BuildMountainKeep() {
    CastleComposer c(3, "Mountain keep");
    {
        Sketch s;
        Sky(s, 0x3a78c4, 0x8dbfe9, 0xe2ecf3, 640);
        c.Add("sky", s);
    }
    {
        Sketch s;
        Cloud(s, 360, 240, 300, 48, 0xffffff, 0xd8e2ee, 41, 0.85);
        c.Add("cloud1", s);
    }
    {
        Sketch s;
        Cloud(s, 1620, 180, 280, 52, 0xffffff, 0xd8e2ee, 42, 0.9);
        c.Add("cloud2", s);
    }
    {
        Sketch s;
        Mountains(s,
                  {{-20, 520},
                   {150, 330},
                   {380, 470},
                   {640, 270},
                   {900, 430},
                   {1180, 300},
                   {1420, 440},
                   {1660, 260},
                   {1940, 420}},
                  900, 0xa4b8d3, kSnow, 301, 0.9);
        c.Add("peaks_far", s);
    }
    {
        Sketch s;
        // This ridge drops to 720 between x = 700 and 1260, behind the summit, and leaves the far
        // range as the backdrop to the keep.
        Mountains(s,
                  {{-20, 640},
                   {180, 470},
                   {440, 640},
                   {700, 720},
                   {1260, 720},
                   {1500, 640},
                   {1760, 480},
                   {1940, 600}},
                  1000, 0x72839a, kSnow, 302, 0.7);
        c.Add("peaks_near", s);
    }
    {
        Sketch s;
        Hills(s, {{-20, 900}, {400, 870}, {960, 900}, {1500, 864}, {1940, 892}}, 1100, 0x4f6f58,
              0x3c5a45);
        for (int i = 0; i < 26; ++i) {
            // Remainders by 3, 4 and 5 vary spacing, foot and size without a random source.
            // Together they repeat after 60 trees, and 26 are drawn, so no tree group recurs
            // exactly. The gaps run 95, 95, 44.
            const double x = -20 + i * 78 + (i % 3) * 17;
            Conifer(s, x, 930 - (i % 4) * 9, 90 + (i % 5) * 12, 38 + (i % 3) * 6, kPine);
        }
        c.Add("forest", s);
    }
    {
        Sketch s;
        // Outlined from the left foot over the top to the right foot. The flat stretches are the
        // building ground: the shoulder from 470 to 720 and the summit from 810 to 1210.
        Crag(s,
             {{280, 1090},
              {330, 930},
              {400, 830},
              {440, 790},
              {470, kShoulder},
              {720, kShoulder},
              {740, 720},
              {770, 640},
              {796, 596},
              {810, kSummit},
              {1210, kSummit},
              {1232, 606},
              {1262, 680},
              {1300, 760},
              {1340, 860},
              {1380, 960},
              {1420, 1090}},
             kRock, 303, 64);
        Pen snow;
        // The snow spans 800 to 1222, a little wider than the summit ledge, so it laps over both
        // of its edges.
        snow.M(800, kSummit + 2).L(812, kSummit - 2).L(1208, kSummit - 2).L(1222, kSummit + 4);
        snow.L(1180, kSummit + 10).L(900, kSummit + 12).Z();
        Solid(s, snow, kSnow, Shade::NONE, 0);
        c.Add("crag", s);
    }
    {
        Sketch s;
        Crag(s,
             {{1436, 1090},
              {1456, 860},
              {1474, 720},
              {1496, 640},
              {1506, 612},
              {1596, 612},
              {1612, 680},
              {1640, 820},
              {1666, 960},
              {1690, 1090}},
             kRock, 304, 40);
        c.Add("pinnacle", s);
    }

    // The summit: the keep behind its wall, a hall and a corner tower.
    {
        SquareTowerSpec k;
        k.x0 = 930;
        k.x1 = 1082;
        k.side = 30;
        k.yTop = 290;
        // The foot lies 4 below the summit and is hidden by the upper wall, which is added later
        // and covers 474 to 582.
        k.yBase = kSummit + 4;
        k.windowRows = 3;
        k.windowCols = 2;
        k.windowW = 16;
        k.windowH = 36;
        k.glass = kGlass;
        Sketch s;
        const TowerTop top = SquareTower(s, k, kStone);
        c.Add("l2_keep", s);
        Sketch roof;
        // The apex is centred over front and side face together: (930 + 1082 + 30) / 2 = 1021. The
        // walk is at 310, so the roof starts at 309 and its apex is at 141. The snow cap repeats
        // that sum, and the flag's foot at 146 sits just inside the tip.
        const double h = 168, apexX = (k.x0 + k.x1 + k.side) / 2;
        PyramidRoof(roof, k.x0, k.x1, top.yWalk - 1, h, k.side, kCopper);
        SnowCap(roof, apexX, top.yWalk - 1 - h, 34, 58, 305);
        SnowEave(roof, k.x0 - 6, k.x1 + k.side + 6, top.yWalk - 1);
        c.Add("l3_roof_keep", roof);
        Sketch flag;
        Flag(flag, apexX, top.yWalk - h + 4, 78, kGreen, kWhite, 1, true);
        c.Add("l4_flags_a", flag);
        Sketch banner;
        Banner(banner, 1006, top.yWalk + 38, 40, 104, kGreen, kGold);
        c.Add("l4_banners_a", banner);
    }
    {
        Sketch hall;
        WallSpec w;
        w.x0 = 812;
        w.x1 = 930;
        w.yTop = 420;
        w.yBase = kSummit;
        w.battlements = false;
        Wall(hall, w, kStone);
        for (double x : {842.0, 900.0}) Window(hall, x, 440, 16, 34, kStone, kGlass, true);
        c.Add("l2_hall_a", hall);
        Sketch roof;
        // Repeats the hall's 812, 930 and 420 as plain numbers, so the wall and roof have to be
        // moved together. The snow cap depends on them too: 871 is the middle and 354 is 420 - 66.
        HipRoof(roof, 812, 930, 420, 66, 40, kCopper);
        SnowCap(roof, 871, 354, 38, 22, 306);
        SnowEave(roof, 803, 939, 420);
        Chimney(roof, 840, 380, 16, 36, kStone);
        Smoke(roof, 840, 336, 90, 307);
        c.Add("l2_hall_b", roof);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 796;
        w.x1 = 1218;
        w.yTop = 474;
        w.yBase = kSummit + 8;
        w.slits = 4;
        // Merlon, gap and height. Over the width of 422 these fit 13 merlons, stretched by about
        // 1.4 percent, and put the walk at 492.
        w.crenels = {20, 13, 18};
        Wall(s, w, kStone);
        c.Add("l1_wall_upper", s);
    }
    {
        SquareTowerSpec t;
        t.x0 = 1150;
        t.x1 = 1228;
        t.side = 20;
        t.yTop = 370;
        // Reaches 30 below the summit, further than the upper wall's 8, and is added after that
        // wall, so the tower stands in front of it.
        t.yBase = kSummit + 30;
        t.windowRows = 2;
        t.glass = kGlass;
        Sketch s;
        const TowerTop top = SquareTower(s, t, kStone);
        c.Add("l2_tower_corner", s);
        Sketch roof;
        // Seated like the keep's roof: the walk is at 370 + 20 = 390, the apex at 277 and its x at
        // 1199, the middle of both faces.
        const double h = 112, apexX = (t.x0 + t.x1 + t.side) / 2;
        PyramidRoof(roof, t.x0, t.x1, top.yWalk - 1, h, t.side, kCopper);
        SnowCap(roof, apexX, top.yWalk - 1 - h, 22, 36, 308);
        c.Add("l3_roof_corner", roof);
        Sketch flag;
        Flag(flag, apexX, top.yWalk - h + 4, 58, kGreen, kWhite, 1);
        c.Add("l4_flags_b", flag);
    }
    {
        // The summit's masonry skirt, on which the upper wall stands.
        Sketch s;
        WallSpec w;
        w.x0 = 806;
        w.x1 = 1214;
        // Starts at 572, above the upper wall's foot at 582, and is added after it, so the two
        // overlap and no rock shows between them. The slope begins at 604 and widens the foot to
        // 794 and 1226.
        w.yTop = kSummit - 2;
        w.yBase = 640;
        w.battlements = false;
        w.footSlope = 12;
        // Slightly darker stone with a block value of 1.2 instead of 0.85 sets the skirt apart
        // from the walls above.
        Wall(s, w, Stone{Darken(kStone.face, 0.08), kStone.shade, kStone.joint, kStone.edge, 1.2});
        c.Add("l1_terrace", s);
    }
    // The shoulder: a stepped wall climbing to the summit, the chapel, the lower wall and
    // its gate.
    {
        Sketch s;
        // A wall climbing the rock in three steps from the lower wall to the summit.
        Pen wall;
        // The treads lie at 650, 604 and 556, each 34 wide, and the outline comes back along the
        // slope of the rock.
        wall.M(712, kShoulder + 2).L(712, 650).L(746, 650).L(746, 604).L(780, 604).L(780, 556);
        wall.L(814, 556).L(814, 610).L(780, 660).L(746, 720).L(720, kShoulder + 2).Z();
        Masonry(s, wall, kStone, Shade::FLAT);
        for (int k = 0; k < 3; ++k) {
            // The step of 47 gives 650, 603 and 556, within 1 of the treads in the outline above.
            // Change both together, or the merlons will float or sink.
            const double x = 712 + k * 34, y = 650 - k * 47;
            Pen cap;
            // Two merlons of 14 with 6 between them on each tread; the band below them overhangs
            // the tread by 2 at both ends.
            cap.Rect(x - 2, y - 14, 14, 14).Rect(x + 18, y - 14, 14, 14);
            Masonry(s, cap, kStone, Shade::FLAT);
            Pen band;
            band.Rect(x - 2, y, 38, 6);
            Solid(s, band, Lighten(kStone.face, 0.12), Shade::FLAT, kStone.edge, 1.2);
        }
        c.Add("l1_wall_climb", s);
    }
    {
        Sketch chapel;
        WallSpec w;
        w.x0 = 604;
        w.x1 = 694;
        w.yTop = 606;
        // The foot at 712 lies below the lower wall's walk at 680 + 18 = 698. That wall is added
        // next, so it hides the foot even through its crenels.
        w.yBase = 712;
        w.battlements = false;
        Wall(chapel, w, kStone);
        Window(chapel, 649, 624, 14, 30, kStone, 0x8a3a2a, true);
        c.Add("l2_chapel_a", chapel);
        Sketch roof;
        GableRoof(roof, 604, 694, 606, 62, 22, kCopper, kStone.face);
        SnowEave(roof, 600, 720, 606);
        Pen bellcote;
        // Centred on 649, like the window and the small cone, whose base sits on the bellcote's
        // top at 530.
        bellcote.Rect(642, 530, 14, 20);
        Masonry(roof, bellcote, kStone, Shade::FLAT);
        ConeRoof(roof, 649, 530, 12, 30, kCopper, 0xd9b44a, 0.1);
        c.Add("l2_chapel_b", roof);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 444;
        w.x1 = 724;
        w.yTop = 680;
        w.yBase = kShoulder + 6;
        // The slits fall at about 491, 584 and 677. The gate block from 520 to 630 and the round
        // tower are added later over the first two, which leaves the right one in view.
        w.slits = 3;
        w.crenels = {20, 13, 18};
        Wall(s, w, kStone);
        c.Add("l1_wall_lower", s);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 520;
        w.x1 = 630;
        w.yTop = 640;
        w.yBase = kShoulder + 6;
        w.crenels = {20, 12, 20};
        Wall(s, w, kStone);
        // Shares its centre and foot with the block. The arch ring reaches 780 - 86 - 9 = 685, and
        // the block's corbels end at 660 + 16 = 676, so a gate more than 9 taller would run into
        // them.
        Gate(s, 575, kShoulder + 6, 56, 86, kStone, GateKind::DOORS, 0x6e4a2c);
        c.Add("l1_gate", s);
    }
    {
        // Filled by position, in the order centre, radius, top, base, battlements, parapet,
        // windows, batter, corbels. A new field in the middle of RoundTowerSpec would shift these
        // values.
        const RoundTowerSpec t{462, 44, 560, kShoulder + 18, true, 1.16, 2, true, true};
        Sketch s;
        const TowerTop top = RoundTower(s, t, kStone);
        c.Add("l2_tower_gate", s);
        Sketch roof;
        // The cone is 1.12 times the parapet's half width, so its eaves overhang the ring: 51
        // becomes about 57. The height 128 is repeated for the snow and the flag and must stay the
        // same in all three.
        ConeRoof(roof, t.cx, top.yWalk - 2, top.radius * 1.12, 128, kCopper);
        SnowCap(roof, t.cx, top.yWalk - 2 - 128, 18, 40, 309);
        c.Add("l3_roof_gate", roof);
        Sketch flag;
        Flag(flag, t.cx, top.yWalk - 128 + 6, 58, kGreen, kWhite, -1);
        c.Add("l4_flags_c", flag);
    }
    {
        Sketch s;
        // Steps cut into the rock, zigzagging down from the gate.
        const double pts[][2] = {{575, kShoulder + 8}, {470, 880}, {580, 960}, {500, 1060}};
        for (int k = 0; k < 3; ++k) {
            const double ax = pts[k][0], ay = pts[k][1], bx = pts[k + 1][0], by = pts[k + 1][1];
            Pen run;
            run.Poly({{ax - 26, ay}, {ax + 26, ay}, {bx + 26, by}, {bx - 26, by}});
            Solid(s, run, Darken(kStone.face, 0.08), Shade::NONE, kStone.edge, 1.5);
            Pen treads;
            const int n = 8;
            for (int i = 1; i < n; ++i) {
                // Places seven lines between the ends, as i starts at 1 and stops before n.
                // Halfway down the first run, t = 0.5 gives (522.5, 831). The lines are 50 wide on
                // a path of 52, so they stay inside its edges.
                const double t = static_cast<double>(i) / n;
                const double x = ax + (bx - ax) * t, y = ay + (by - ay) * t;
                treads.M(x - 25, y).L(x + 25, y);
            }
            Outline(s, treads, kStone.edge, 1.4, 0.7);
            Pen lit;
            lit.M(ax - 26, ay).L(bx - 26, by);
            Outline(s, lit, Lighten(kStone.face, 0.3), 3, 0.8);
        }
        c.Add("l1_steps", s);
    }
    {
        // Stands 6 deep in the pinnacle's ledge at 612. Its sides at 1514 and 1590 fit on the
        // ledge from 1506 to 1596, and without a batter they drop straight.
        const RoundTowerSpec t{1552, 38, 430, 618, true, 1.16, 2, false, true};
        Sketch s;
        const TowerTop top = RoundTower(s, t, kStone);
        c.Add("l2_watchtower", s);
        Sketch roof;
        ConeRoof(roof, t.cx, top.yWalk - 2, top.radius * 1.12, 118, kCopper);
        SnowCap(roof, t.cx, top.yWalk - 2 - 118, 16, 36, 310);
        c.Add("l3_roof_watch", roof);
        Sketch flag;
        Flag(flag, t.cx, top.yWalk - 118 + 6, 56, kGreen, kWhite, 1);
        c.Add("l4_flags_d", flag);
    }
    {
        Sketch s;
        // The left end is at the crag's shoulder point, x = 1232, and the right end is just inside
        // the watchtower's left side at 1514. Moving either one means moving the bridge.
        RopeBridge(s, 1232, 590, 1516, 604, 46, 0x8a6a48);
        c.Add("l4_bridge", s);
    }
    {
        Sketch s;
        // Hangs on the lower wall to the right of the gate block, just under the walk at 698; the
        // other banner hangs below the upper wall's walk at 492 in the same way.
        Banner(s, 652, 700, 30, 70, kGreen, kGold);
        c.Add("l4_banners_b", s);
        Sketch t;
        Banner(t, 1080, 500, 30, 64, kGreen, kGold);
        c.Add("l4_banners_c", t);
    }
    {
        Sketch s;
        for (int i = 0; i < 4; ++i)
            Conifer(s, 330 + i * 34, 860 + (i % 2) * 40 - i * 6, 90 - i * 8, 40, kPine);
        c.Add("l4_pines_a", s);
        Sketch t;
        // Going 30 right and 50 down per tree follows the crag's right flank, which falls from
        // (1300, 760) to (1380, 960).
        for (int i = 0; i < 4; ++i) Conifer(t, 1300 + i * 30, 780 + i * 50, 84, 38, kPine);
        c.Add("l4_pines_b", t);
    }
    {
        Sketch s;
        // The tall pines stand near the two sides, with x up to 210 and from 1700 on, so they
        // frame the castle without covering it.
        Conifer(s, 90, 1100, 420, 170, kPine);
        Conifer(s, 210, 1110, 300, 130, kPine);
        Conifer(s, 1830, 1100, 440, 180, kPine);
        Conifer(s, 1700, 1115, 280, 120, kPine);
        c.Add("pines_front", s);
    }
    return c.Take();
}

}  // namespace ks::art
