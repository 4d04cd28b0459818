// Castle 7: a castle of mossy stone and timber by a forest lake, among giant trees, with a
// house up in the largest of them and rope walkways to it.
#include "art/castles/castle_builders.h"
#include "art/castles/castle_details.h"
#include "art/castles/castle_masonry.h"
#include "art/castles/castle_nature.h"
#include "art/castles/castle_roofs.h"

namespace ks::art {

// The drawing kit the castles are made with.
using namespace castle;

namespace {

// Plain number lists fill these palettes by position, so the order matters. BuildHillFort passes
// its own Stone as face, shade, joint, edge and then a number.
const Stone kStone{0xa9ab94, 0x6e705e, 0x53564a, 0x363a30, 0.95};
const Roof kShingle{0x8e4c32, 0x5a2e1e, 0x3e1e12, 0x2e140c};
const Leaf kLeaf{0x1f4a26, 0x35703a, 0x78b04e, 0x5a3a24};
const Leaf kFar{0x4a7a66, 0x5f8f78, 0x86b094, 0x4a4a3a};
// Colours are packed as 0xRRGGBB. kLit is the pane colour of the windows drawn here and the light
// of the lanterns; kGlass goes only to the square stone tower.
constexpr unsigned kPlaster = 0xf0e2c0, kBeam = 0x5a3a22, kWood = 0x8a6040;
constexpr unsigned kGreen = 0x3f7a34, kGold = 0xe8c04a, kGlass = 0x2a3a30, kLit = 0xffd890;
constexpr unsigned kMoss = 0x6a9a3e;

// A giant tree: a great trunk with roots and boughs, and a canopy of leaf clusters.
void GiantTree(Sketch& s, double x, double yBase, double h, double w, uint32_t seed) {
    // The seed feeds this jitter and also, raised by 10 to 18, the nine canopies.
    Jitter j(seed);
    Pen trunk;
    // Half the trunk's width shrinks from 0.9w at the ground to 0.5w at 30% of h and 0.4w at 85%.
    // With w = 70 that is 63, 35 and 28. Heights are subtracted from yBase because y grows
    // downward.
    trunk.M(x - w * 0.9, yBase).Q(x - w * 0.45, yBase - h * 0.08, x - w * 0.5, yBase - h * 0.3);
    trunk.L(x - w * 0.4, yBase - h * 0.85)
        .L(x + w * 0.4, yBase - h * 0.85)
        .L(x + w * 0.5, yBase - h * 0.3);
    trunk.Q(x + w * 0.45, yBase - h * 0.08, x + w * 0.9, yBase).Z();
    Solid(s, trunk, 0x6b4a30, Shade::ROUND, 0x2e1e12, 2);
    Pen bark;
    // Five strokes, at f = -0.3, -0.15, 0, 0.15 and 0.3. The limit is 0.31 so that rounding in the
    // repeated addition can't drop the last one.
    for (double f = -0.3; f <= 0.31; f += 0.15)
        bark.M(x + w * f, yBase - 4)
            .Q(x + w * f * 1.2, yBase - h * 0.4, x + w * f * 0.9, yBase - h * 0.8);
    Outline(s, bark, 0x3a2618, 2, 0.6);
    Pen boughs;
    boughs.M(x - w * 0.3, yBase - h * 0.7)
        .Q(x - w * 1.4, yBase - h * 0.8, x - w * 2.2, yBase - h * 0.95);
    boughs.M(x + w * 0.3, yBase - h * 0.65)
        .Q(x + w * 1.2, yBase - h * 0.72, x + w * 2.0, yBase - h * 0.9);
    // The same boughs are stroked twice, dark and wide, then lighter and narrower, which leaves a
    // dark rim. With w = 70 the strokes are 22.4 and 16.8 wide, a rim of 2.8 on each side.
    Outline(s, boughs, 0x2e1e12, w * 0.32);
    Outline(s, boughs, 0x6b4a30, w * 0.24);
    // Leaves come last, to cover the trunk's flat top at 0.85h and the ends of the boughs. Cluster
    // centres lie 0.8h to 1.08h above the base, so the tree grows taller than h: for the great
    // tree they fall between y 344 and about 170.
    for (int i = 0; i < 9; ++i) {
        const double cx = x + j.Range(-w * 2.4, w * 2.4), cy = yBase - h * j.Range(0.8, 1.08);
        Canopy(s, cx, cy, w * j.Range(2.2, 3.0), kLeaf, seed + 10 + i);
    }
}

// Draws one timber-framed storey: a shaded side face to the right of x1 when side is positive, the
// framed front, then a sill beam along the foot. A side of 0 gives the front alone. It draws no
// roof; callers add one using the same x0, x1 and yTop.
void Jettied(Sketch& s, double x0, double x1, double yTop, double yBase, int bays, double side) {
    if (side > 0) {
        Pen sideFace;
        sideFace.Rect(x1, yTop, side, yBase - yTop);
        Solid(s, sideFace, Darken(kPlaster, 0.25), Shade::SIDE, Darken(kBeam, 0.3), 1.5);
    }
    TimberWall(s, x0, x1, yTop, yBase, kPlaster, kBeam, bays);
    Pen sill;
    // The sill runs from yBase - 2 to yBase + 6 and sticks out 4 past the front and the side face.
    // It is drawn last to hide the seam with whatever carries the storey, so callers set yBase
    // about 2 below the top of that support.
    sill.Rect(x0 - 4, yBase - 2, x1 - x0 + side + 8, 8);
    Solid(s, sill, kBeam, Shade::FLAT, Darken(kBeam, 0.5), 1.2);
}

}  // namespace

// Builds the scene from the sky forward to the undergrowth. Each part is drawn in its own Sketch
// and added to the composer under a name. Positions are absolute picture coordinates, and parts
// that rest on one another repeat the same numbers, so a moved wall needs its roof, windows, flag
// and moss moved too.
CastleArt BuildForestCastle() {
    CastleComposer c(7, "Forest castle");
    {
        Sketch s;
        Sky(s, 0x79b2da, 0xbde0da, 0xf2f0c8, 700);
        c.Add("sky", s);
    }
    {
        Sketch s;
        Cloud(s, 900, 150, 300, 56, 0xffffff, 0xd8e4e0, 81, 0.85);
        c.Add("cloud1", s);
    }
    {
        Sketch s;
        Hills(s, {{-20, 700}, {300, 660}, {700, 690}, {1100, 650}, {1500, 684}, {1940, 660}}, 860,
              0x8fb0a2, 0x86a898);
        // 34 trees, 60 apart plus a small shift, run from x = -20 to 1971. Each third one is a
        // conifer. The remainders by 3, 4 and 5 vary kind, place and size, and their combination
        // repeats only after 60 trees, so the row shows no repeat.
        for (int i = 0; i < 34; ++i) {
            const double x = -20 + i * 60 + (i % 4) * 11;
            if (i % 3 == 0)
                Conifer(s, x, 740 - (i % 5) * 6, 120 + (i % 4) * 18, 44, kFar);
            else
                RoundTree(s, x, 750 - (i % 3) * 8, 70 + (i % 5) * 10, kFar, 800 + i);
        }
        c.Add("far_forest", s);
    }
    {
        Sketch s;
        // The water starts at 880, while the ground added next reaches down to 900, so the bank
        // overlaps the lake's upper edge.
        Water(s, 0, 880, kPictureWidth, kPictureHeight, 0x2e5a4a, 0x7aa89a, 82, 0.3);
        c.Add("lake", s);
    }
    {
        Sketch s;
        Hills(
            s,
            {{-20, 810}, {200, 790}, {480, 784}, {960, 790}, {1440, 784}, {1700, 796}, {1940, 812}},
            900, 0x5f8a3a, 0x4a7030);
        Pen shore;
        // A thin strip along the bank: the lower curve runs out to the right and the upper one
        // comes back. It is 4 high at the ends and 5 in the middle, where the curves pass through
        // 906 and 901.
        shore.M(-20, 900).Q(960, 912, 1940, 900).L(1940, 896).Q(960, 906, -20, 896).Z();
        Solid(s, shore, 0x8a7a52, Shade::NONE, 0);
        Grass(s, 0, 1920, 812, 0x3f6a2a, 83, 0.6);
        c.Add("ground", s);
    }
    {
        Sketch s;
        // This trunk carries the tree house added much later: its deck and props are placed around
        // x = 1660, so moving the tree means moving them as well.
        GiantTree(s, 1660, 840, 620, 70, 84);
        c.Add("great_tree", s);
    }
    {
        Sketch s;
        GiantTree(s, 120, 860, 700, 80, 85);
        c.Add("old_tree", s);
    }

    // Behind: the back wall, the hall, the lodge, the towers.
    {
        Sketch s;
        WallSpec w;
        w.x0 = 600;
        w.x1 = 1330;
        w.yTop = 566;
        w.yBase = 690;
        w.crenels = {20, 14, 18};
        Wall(s, w, kStone);
        Pen moss;
        // The moss band begins and ends at the wall's own x0 and x1, 600 and 1330.
        moss.M(600, 586)
            .Q(800, 578, 960, 588)
            .Q(1150, 596, 1330, 584)
            .L(1330, 590)
            .Q(960, 600, 600, 592)
            .Z();
        Solid(s, moss, kMoss, Shade::NONE, 0);
        c.Add("l1_wall_back", s);
    }
    {
        Sketch hall;
        Pen plinth;
        // The plinth spans 664 to 904, where the storey's side face also ends (880 + 24). Its top
        // at 640 is covered by the sill, which runs from 640 to 648.
        plinth.Rect(664, 640, 240, 50);
        Masonry(hall, plinth, kStone, Shade::FLAT);
        Jettied(hall, 660, 880, 520, 642, 5, 24);
        for (double x : {700.0, 770.0, 840.0})
            Window(hall, x, 546, 18, 28, kStone, kLit, false, true);
        c.Add("l2_hall_a", hall);
        Sketch roof;
        // The roof takes the storey's ends, top and side depth, so the two meet. The window is
        // drawn after it, in the middle of the front: (660 + 880) / 2 = 770.
        GableRoof(roof, 660, 880, 520, 110, 24, kShingle, kPlaster);
        Window(roof, 770, 450, 18, 26, kStone, kLit, true);
        c.Add("l2_hall_b", roof);
    }
    {
        Sketch lodge;
        Jettied(lodge, 1064, 1210, 586, 700, 3, 18);
        for (double x : {1100.0, 1172.0}) Window(lodge, x, 610, 16, 24, kStone, kLit, false, true);
        c.Add("l2_lodge_a", lodge);
        Sketch roof;
        GableRoof(roof, 1064, 1210, 586, 84, 18, kShingle, kPlaster);
        c.Add("l2_lodge_b", roof);
    }
    {
        Sketch s;
        SquareTowerSpec t;
        t.x0 = 556;
        t.x1 = 646;
        t.side = 18;
        t.yTop = 588;
        t.yBase = 772;
        // No battlements, because a timber storey sits on this tower. That storey is 10 wider at
        // each end, and its sill, 588 to 596, covers the stone top at 588.
        t.battlements = false;
        t.windowRows = 1;
        t.glass = kGlass;
        SquareTower(s, t, kStone);
        Jettied(s, 546, 656, 474, 590, 3, 20);
        Window(s, 601, 500, 16, 30, kStone, kLit, false, true);
        c.Add("l2_tower_timber", s);
        Sketch roof;
        PyramidRoof(roof, 546, 656, 474, 170, 20, kShingle, kGold);
        c.Add("l3_roof_timber", roof);
        Sketch flag;
        // The flag stands over the middle of front and side together, (546 + 656 + 20) / 2 = 611.
        // The roof peaks at 474 - 170 = 304, and the pole starts 6 below that so that no gap
        // shows.
        Flag(flag, (546 + 656 + 20) / 2.0, 474 - 170 + 6, 66, kGreen, kGold, -1, true);
        c.Add("l4_flags_a", flag);
    }
    {
        const RoundTowerSpec t{1300, 50, 486, 780, true, 1.16, 3, true, true};
        Sketch s;
        // RoundTower reports where its top came out, and the roof and flag are placed from that,
        // so they follow a change to the spec. The cone peaks at yWalk - 152 and the flag starts
        // at yWalk - 144, 8 inside it.
        const TowerTop top = RoundTower(s, t, kStone);
        Pen ivy;
        Jitter j(86);
        // Sixteen overlapping leaf clumps climb the tower's left side in steps of 12, from about y
        // 700 up to 520.
        for (int i = 0; i < 16; ++i)
            ivy.Ellipse(1262 + j.Range(-6, 30), 700 - i * 12 + j.Range(-4, 4), j.Range(6, 11),
                        j.Range(5, 9));
        Solid(s, ivy, 0x3f7a34, Shade::NONE, 0x1f4a26, 1);
        c.Add("l2_tower_stone", s);
        Sketch roof;
        ConeRoof(roof, t.cx, top.yWalk - 2, top.radius * 1.12, 150, kShingle, kGold);
        c.Add("l3_roof_stone", roof);
        Sketch flag;
        Flag(flag, t.cx, top.yWalk - 150 + 6, 64, kGreen, kGold, 1);
        c.Add("l4_flags_b", flag);
    }

    // The front: the stone platform, the gatehouse and the palisades.
    {
        Sketch s;
        WallSpec w;
        // The platform's top at 760 lies above the feet of the two towers added earlier, at 772
        // and 780, so it overlaps them.
        w.x0 = 470;
        w.x1 = 1450;
        w.yTop = 760;
        w.yBase = 840;
        w.battlements = false;
        w.footSlope = 10;
        Wall(s, w, kStone);
        Pen moss;
        moss.M(466, 762)
            .Q(700, 752, 960, 760)
            .Q(1200, 768, 1454, 758)
            .L(1454, 768)
            .Q(960, 774, 466, 772)
            .Z();
        Solid(s, moss, kMoss, Shade::NONE, 0x4a7a2a, 1);
        c.Add("l1_stone_base", s);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 872;
        w.x1 = 1048;
        w.yTop = 640;
        w.yBase = 772;
        w.battlements = false;
        Wall(s, w, kStone);
        Gate(s, 960, 772, 78, 104, kStone, GateKind::DOORS, kWood);
        // The timber storey goes on after the stone and the gate; its sill covers the top of the
        // stone at 640.
        Jettied(s, 864, 1056, 566, 642, 4, 0);
        Window(s, 912, 586, 16, 22, kStone, kLit, false);
        Window(s, 1008, 586, 16, 22, kStone, kLit, false);
        c.Add("l1_gate", s);
        Sketch roof;
        GableRoof(roof, 864, 1056, 566, 86, 22, kShingle, kPlaster);
        c.Add("l3_roof_gate", roof);
        Sketch flag;
        // 480 is the gatehouse roof's ridge, 566 - 86; the flag again starts 6 below it.
        Flag(flag, 960, 480 + 6, 56, kGreen, kGold, 1);
        c.Add("l4_flags_c", flag);
    }
    for (int i = 0; i < 2; ++i) {
        Sketch s;
        if (i == 0)
            Palisade(s, 320, 552, 690, 812, kWood, 87);
        else
            Palisade(s, 1352, 1560, 694, 812, kWood, 88);
        c.Add(i == 0 ? "l1_palisade_left" : "l1_palisade_right", s);
    }
    {
        Sketch s;
        Pen logs;
        // Each lower step is 12 wider and starts 6 further left, so the flight stays centred on
        // 960: 930 to 990 at the top, 912 to 1008 at the bottom.
        for (int k = 0; k < 4; ++k) logs.Rect(930 - k * 6, 842 + k * 12, 60 + k * 12, 10);
        Solid(s, logs, kWood, Shade::ROUND, Darken(kWood, 0.55), 1.4);
        c.Add("l1_steps", s);
    }
    {
        Sketch s;
        Pen stilts;
        // The stilts reach up to 720 and are drawn first, so the storey's wall and sill hide their
        // tops.
        for (double x : {352.0, 420.0, 488.0}) stilts.Rect(x, 720, 9, 92);
        Solid(s, stilts, Darken(kWood, 0.2), Shade::ROUND, Darken(kWood, 0.6), 1.2);
        Jettied(s, 340, 500, 640, 724, 3, 0);
        Window(s, 420, 660, 16, 22, kStone, kLit, false);
        c.Add("l2_granary_a", s);
        Sketch roof;
        GableRoof(roof, 340, 500, 640, 70, 16, kShingle, kPlaster);
        c.Add("l2_granary_b", roof);
    }
    {
        Sketch s;
        Pen deck;
        deck.Rect(1580, 520, 200, 14);
        // The deck is filled twice with one path: a flat wood colour, then the plank pattern over
        // it.
        s.Add(PathEl(deck, Rgb(kWood)), deck.box());
        s.Add(PathEl(deck, UsePlankPattern(s, Darken(kWood, 0.5), 7)), deck.box());
        Outline(s, deck, Darken(kWood, 0.6), 1.5);
        Pen props;
        // The props start at 534, the underside of the deck (520 + 14), and lean in toward the
        // trunk.
        props.M(1600, 534).L(1640, 600).M(1760, 534).L(1700, 600);
        Outline(s, props, Darken(kWood, 0.5), 7);
        Jettied(s, 1616, 1730, 440, 522, 3, 14);
        Window(s, 1673, 460, 16, 22, kStone, kLit, false);
        c.Add("l2_treehouse_a", s);
        Sketch roof;
        GableRoof(roof, 1616, 1730, 440, 70, 14, kShingle, kPlaster);
        c.Add("l2_treehouse_b", roof);
    }
    {
        Sketch s;
        Chimney(s, 720, 448, 18, 44, kStone);
        // Smoke starts 8 above the chimney's top: 448 - 44 = 404, so 396. The second pair keeps
        // the same gap.
        Smoke(s, 720, 396, 110, 89);
        c.Add("l3_chimneys_a", s);
        Sketch t;
        Chimney(t, 1180, 528, 16, 40, kStone);
        Smoke(t, 1180, 480, 90, 90);
        c.Add("l3_chimneys_b", t);
    }
    {
        Sketch s;
        // The first bridge leaves from the timber tower's front corner at x = 656; the second runs
        // from the stone tower to 1584, just inside the tree house deck's left end at 1580.
        RopeBridge(s, 656, 560, 840, 570, 18, kWood);
        c.Add("l4_walkways_a", s);
        Sketch t;
        RopeBridge(t, 1346, 536, 1584, 524, 34, kWood);
        c.Add("l4_walkways_b", t);
    }
    {
        // A writable array, because the loop changes its last letter: index 12 is the 'a', which
        // steps through to 'd' for the four lanterns. A longer or shorter name needs a new index.
        char name[] = "l4_lanterns_a";
        for (double x : {900.0, 1020.0, 1590.0, 1770.0}) {
            Sketch s;
            // The pair beyond 1500 hangs just under the tree house deck; the other two flank the
            // gate, 60 to each side of 960.
            Lantern(s, x, x > 1500 ? 540 : 660, 8, kLit);
            c.Add(name, s);
            ++name[12];
        }
    }
    for (int i = 0; i < 2; ++i) {
        Sketch s;
        Banner(s, i == 0 ? 720 : 1140, i == 0 ? 664 : 714, 28, i == 0 ? 62 : 56, kGreen, kGold);
        c.Add(i == 0 ? "l4_banners_a" : "l4_banners_b", s);
    }
    {
        // Flowers by the gate; a vegetable patch and beehives to the right.
        Sketch s;
        Bed(s, 560, 820, 880, 14, 0x5a8a34);
        Flowers(s, 570, 810, 860, 878, 50, {0xf2d24a, 0xffffff, 0xd86a8a}, 91);
        c.Add("l4_garden_a", s);
        Sketch t;
        Bed(t, 1120, 1330, 880, 16, 0x6b4a2a);
        Pen rows;
        // Twelve plants, at 1136 to 1312, keeping inside the bed that ends at 1330.
        for (double x = 1136; x < 1320; x += 16) rows.Ellipse(x, 868, 6, 6);
        Solid(t, rows, 0x5f9a3a, Shade::NONE, 0x2f5a1e, 1);
        Pen hives;
        hives.Ellipse(1370, 862, 14, 16).Ellipse(1404, 864, 12, 14);
        Solid(t, hives, 0xd9a84a, Shade::ROUND, 0x6a4a1a, 1.2);
        Pen bands;
        // The bands are placed by hand to fit across the two hives, so they must move with them.
        bands.M(1358, 858).L(1382, 858).M(1356, 866).L(1384, 866).M(1394, 860).L(1414, 860);
        Outline(t, bands, 0x6a4a1a, 1.4);
        c.Add("l4_garden_b", t);
    }
    {
        Sketch s;
        // Two banks fill only the lower corners, leaving the lake open between x 430 and 1520.
        Hills(s, {{-20, 1010}, {160, 990}, {360, 1030}, {430, 1100}}, 1100, 0x4f7a30, 0x3a5e24);
        Hills(s, {{1520, 1100}, {1600, 1020}, {1780, 990}, {1940, 1000}}, 1100, 0x4f7a30, 0x3a5e24);
        Bush(s, 150, 1060, 300, 90, kLeaf, 92);
        Bush(s, 1790, 1060, 320, 100, kLeaf, 93);
        Grass(s, 0, 400, 1020, 0x2f5a26, 94, 1.2);
        Grass(s, 1560, 1920, 1010, 0x2f5a26, 95, 1.2);
        Pen stems;
        // Toadstools are built up in order: stems, caps that hide the stem tops, then the white
        // dots on the caps.
        stems.Rect(296, 1040, 8, 22).Rect(1636, 1050, 7, 18);
        Solid(s, stems, 0xf2ead8, Shade::ROUND, 0x6a604a, 1);
        Pen caps;
        caps.Ellipse(300, 1040, 22, 12).Ellipse(1640, 1050, 18, 10);
        Solid(s, caps, 0xc0392b, Shade::ROUND, 0x5a1a10, 1.2);
        Pen dots;
        dots.Ellipse(292, 1036, 3, 2.5).Ellipse(306, 1034, 3.5, 3).Ellipse(1636, 1046, 3, 2.5);
        Solid(s, dots, 0xffffff, Shade::NONE, 0);
        c.Add("undergrowth", s);
    }
    return c.Take();
}

}  // namespace ks::art
