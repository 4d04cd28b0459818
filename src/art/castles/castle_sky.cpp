// Castle 8: a pearl-white castle on floating islands above a sea of clouds at dawn, violet
// roofs and gold, waterfalls spilling off the rock, crystals drifting round it.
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

const Stone kPearl{0xece6f4, 0xb0a6c4, 0xc8bed8, 0x6a6288, 1.0};
const Roof kViolet{0x4d42a0, 0x2c2468, 0x221c52, 0x18123c};
const RockColors kRock{0xa89ab8, 0x7a6c92, 0x54486e, 0x3a3050};
const Leaf kLeaf{0x2a5a4a, 0x3f8a6a, 0x8ad0a0, 0x5a4a3a};
constexpr unsigned kGold = 0xf0c860, kLit = 0xfff0c0, kCrystal = 0x7ee0f0;
constexpr unsigned kGrass = 0x7ac07a;
// Only the main island and the waterfalls read this. The platform (740 to 786), the vines (from
// 760) and the walls carry their own numbers and have to be moved along with it.
constexpr double kTop = 760;  // the main island's top

// A slender stone bridge arching from one island to another.
void SkyBridge(Sketch& s, double x0, double y0, double x1, double y1) {
    // The control point lies midway and 30 above the higher end; y runs down, hence the min. The
    // curve itself rises only half as far towards it: for ends at 692 and 740 the control is at
    // 662 and the middle of the deck at 689.
    const double mx = (x0 + x1) / 2, my = std::min(y0, y1) - 30;
    Pen deck;
    // The underside's control point is 40 lower than the top's, so the deck is 14 thick at its
    // ends and 27 in the middle.
    deck.M(x0, y0).Q(mx, my, x1, y1).L(x1, y1 + 14).Q(mx, my + 40, x0, y0 + 14).Z();
    Masonry(s, deck, kPearl, Shade::FLAT);
    Pen rail, posts;
    rail.M(x0, y0 - 22).Q(mx, my - 22, x1, y1 - 22);
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0, u = 1 - t;
        // Evaluates the deck's own quadratic curve at nine even steps of t. The rail is the same
        // curve raised by 22, so each post's top meets it exactly.
        const double x = u * u * x0 + 2 * u * t * mx + t * t * x1;
        const double y = u * u * y0 + 2 * u * t * my + t * t * y1;
        posts.M(x, y).L(x, y - 22);
    }
    // A wide dark stroke with a narrower light one over it leaves a border 1 wide on each side.
    // The rail follows the posts and covers their ends.
    Outline(s, posts, kPearl.edge, 4);
    Outline(s, posts, kPearl.face, 2);
    Outline(s, rail, kPearl.edge, 4);
    Outline(s, rail, kGold, 2);
}

}  // namespace

// Works from the sky and islands forward to the cloud sea, one named sketch per movable piece. The
// castle is laid out about x 960, and the lower parts overlap the feet of those behind them by a
// few units so that no gap shows.
CastleArt BuildSkyCastle() {
    CastleComposer c(8, "Sky castle");
    {
        Sketch s;
        Sky(s, 0x33448e, 0xb08ad0, 0xffd8c4, 830);
        c.Add("sky", s);
    }
    {
        Sketch s;
        Stars(s, 801, 60, 300, 2.2, ".7");
        c.Add("stars", s);
    }
    {
        Sketch s;
        Glow(s, 960, 720, 700, 0xffe6c8, 0.7);
        c.Add("dawn", s);
    }
    {
        Sketch s;
        Cloud(s, 260, 520, 460, 70, 0xf8e8f4, 0xc0a8d4, 802, 0.9);
        Cloud(s, 1700, 470, 420, 64, 0xf8e8f4, 0xc0a8d4, 803, 0.9);
        c.Add("cloud_banks", s);
    }
    {
        Sketch s;
        FloatingIsland(s, 120, 430, 694, 170, kRock, kGrass, 804);
        c.Add("island_left", s);
    }
    {
        Sketch s;
        FloatingIsland(s, 1500, 1790, 650, 180, kRock, kGrass, 805);
        c.Add("island_right", s);
    }
    {
        Sketch s;
        FloatingIsland(s, 500, 1420, kTop, 300, kRock, kGrass, 806);
        c.Add("island_main", s);
    }
    {
        Sketch s;
        Waterfall(s, 610, kTop + 6, 1000, 34, 0x9ad8f0, 0);
        Waterfall(s, 1330, kTop + 6, 980, 40, 0x9ad8f0, 0);
        c.Add("waterfalls", s);
    }

    // Behind the walls: the great spire, the palace hall.
    {
        const RoundTowerSpec t{960, 58, 262, 600, true, 1.16, 4, false, true};
        Sketch s;
        const TowerTop top = RoundTower(s, t, kPearl);
        for (double y : {350.0, 440.0}) Window(s, 960, y, 16, 40, kPearl, kLit, true);
        c.Add("l2_spire_tower", s);
        Sketch roof;
        // Eave height and width come from the tower top that RoundTower returned. With a height of
        // 178 the apex is at yWalk - 180, and the pennant starts at yWalk - 192, leaving 12 for
        // the finial. The 178 appears in both calls and must stay the same; the other towers
        // follow this pattern with their own heights.
        ConeRoof(roof, 960, top.yWalk - 2, top.radius * 1.14, 178, kViolet, kGold, 0.5);
        c.Add("l3_roof_spire", roof);
        Sketch flag;
        Pennant(flag, 960, top.yWalk - 178 - 14, 76, kGold, kViolet.face, 1);
        c.Add("l4_flags_a", flag);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 700;
        w.x1 = 900;
        w.yTop = 470;
        // The palace reaches 10 below the tops of the front walls at 600, which closes the space
        // between them.
        w.yBase = 610;
        w.battlements = false;
        Wall(s, w, kPearl);
        for (double x : {736.0, 800.0, 864.0}) Window(s, x, 494, 20, 50, kPearl, kLit, true, true);
        // The balustrade stands on the wall: 444 plus its height of 24 comes to 468, just above
        // the wall top at 470.
        Balustrade(s, 700, 900, 444, 24, kPearl);
        // Copying the spec gives the right wing the same height and plain top; only its ends
        // differ, mirrored about x 960.
        WallSpec e = w;
        e.x0 = 1020;
        e.x1 = 1220;
        Wall(s, e, kPearl);
        for (double x : {1056.0, 1120.0, 1184.0})
            Window(s, x, 494, 20, 50, kPearl, kLit, true, true);
        Balustrade(s, 1020, 1220, 444, 24, kPearl);
        c.Add("l2_palace", s);
        Sketch domes;
        // Each dome is centred on its wing, 800 between 700 and 900 and 1120 between 1020 and
        // 1220, and starts level with the top of the balustrade.
        Dome(domes, 800, 444, 62, 80, kViolet, true, kGold);
        Dome(domes, 1120, 444, 62, 80, kViolet, true, kGold);
        c.Add("l3_dome_palace", domes);
    }
    for (int i = 0; i < 2; ++i) {
        Sketch s;
        WallSpec w;
        // Both walls run 2 under the gate wall, which spans 860 to 1066, so the seams are covered.
        w.x0 = i == 0 ? 604 : 1064;
        w.x1 = i == 0 ? 862 : 1316;
        w.yTop = 600;
        w.yBase = 744;
        w.slits = 0;
        w.crenels = {18, 12, 18};
        Wall(s, w, kPearl);
        for (int k = 0; k < 3; ++k)
            Window(s, w.x0 + (w.x1 - w.x0) * (k + 0.5) / 3, 650, 16, 38, kPearl, kLit, true);
        c.Add(i == 0 ? "l1_wall_left" : "l1_wall_right", s);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 860;
        w.x1 = 1066;
        w.yTop = 540;
        w.yBase = 744;
        w.crenels = {22, 13, 22};
        Wall(s, w, kPearl);
        // 963 is the middle of the gate wall; the rose window and the stairs use the same centre
        // line.
        Gate(s, 963, 744, 90, 130, kPearl, GateKind::OPEN, 0);
        RoseWindow(s, 963, 582, 18, kPearl, 0x6a5ad0, kGold);
        c.Add("l1_gate", s);
    }
    for (int i = 0; i < 2; ++i) {
        // The tower centres lie 4 beyond the outer ends of the front walls (604 and 1316), so the
        // towers hide those ends.
        const double cx = i == 0 ? 600 : 1320;
        const RoundTowerSpec t{cx, 48, 430, 772, true, 1.16, 3, true, true};
        Sketch s;
        const TowerTop top = RoundTower(s, t, kPearl);
        c.Add(i == 0 ? "l2_towers_side_a" : "l2_towers_side_b", s);
        Sketch roof;
        ConeRoof(roof, cx, top.yWalk - 2, top.radius * 1.14, 170, kViolet, kGold, 0.5);
        c.Add(i == 0 ? "l3_roofs_side_a" : "l3_roofs_side_b", roof);
        Sketch flag;
        // The sign turns the left pennant left and the right one right, so both fly away from the
        // castle.
        Pennant(flag, cx, top.yWalk - 170 - 14, 70, kGold, kViolet.face, i == 0 ? -1 : 1);
        c.Add(i == 0 ? "l4_flags_b" : "l4_flags_c", flag);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 540;
        w.x1 = 1380;
        // The platform's top covers the last 4 of the walls and gate, whose feet are at 744.
        w.yTop = 740;
        w.yBase = 786;
        w.battlements = false;
        Wall(s, w, kPearl);
        // The two railings leave out 860 to 1066, the width of the gate wall, to keep the way to
        // the stairs open.
        Balustrade(s, 540, 860, 714, 26, kPearl);
        Balustrade(s, 1066, 1380, 714, 26, kPearl);
        c.Add("l1_platform", s);
    }
    {
        Sketch s;
        Stairs(s, 963, 786, 850, 120, 190, 6, kPearl);
        c.Add("l1_stairs", s);
    }
    {
        const RoundTowerSpec t{1646, 36, 470, 656, true, 1.16, 2, false, true};
        Sketch s;
        const TowerTop top = RoundTower(s, t, kPearl);
        c.Add("l2_islet_tower", s);
        Sketch roof;
        ConeRoof(roof, t.cx, top.yWalk - 2, top.radius * 1.14, 130, kViolet, kGold, 0.5);
        c.Add("l3_roof_islet", roof);
        Sketch flag;
        Pennant(flag, t.cx, top.yWalk - 130 - 14, 60, kGold, kViolet.face, 1);
        c.Add("l4_flags_d", flag);
    }
    {
        Sketch s;
        Pen floor;
        floor.Rect(188, 684, 184, 14);
        Solid(s, floor, kPearl.face, Shade::FLAT, kPearl.edge, 1.4);
        // The columns end at 686, 2 inside the floor slab. Columns, slab and the dome below share
        // the centre x 280, and the dome's half width of 88 carries it 14 past the columns on each
        // side.
        Colonnade(s, 206, 354, 594, 686, 5, kPearl, false);
        c.Add("l2_islet_temple", s);
        Sketch dome;
        Dome(dome, 280, 596, 88, 84, kViolet, false, kGold);
        c.Add("l3_dome_temple", dome);
    }
    {
        Sketch s;
        // Each bridge ends a little inside what it joins: 404 is on the left island (up to 430)
        // and 548 on the platform (from 540). The right bridge does the same at 1376 and 1520.
        SkyBridge(s, 404, 692, 548, 740);
        c.Add("l4_bridges_a", s);
        Sketch t;
        SkyBridge(t, 1376, 740, 1520, 652);
        c.Add("l4_bridges_b", t);
    }
    for (int i = 0; i < 2; ++i) {
        // Hanging gardens on the platform, one to each side of the gate.
        const double x0 = i == 0 ? 556 : 1070, x1 = i == 0 ? 850 : 1380;
        Sketch s;
        for (double x : {x0 + 10, x0 + 130, x1 - 60})
            Bush(s, x, 730, 70, 26, kLeaf, 807 + static_cast<uint32_t>(x));
        Pen vines;
        for (double x = x0 + 4; x < x1; x += 38)
            vines.M(x, 760).Q(x + 8, 790, x - 2, 820 + std::fmod(x, 30));
        Outline(s, vines, 0x3f8a5a, 3, 0.9);
        Flowers(s, x0, x1, 724, 736, 30, {0xffb0d0, 0xffffff, 0xffe080}, 808 + i);
        c.Add(i == 0 ? "l4_gardens_a" : "l4_gardens_b", s);
    }
    {
        const double crystals[][3] = {
            {470, 420, 60}, {1460, 380, 52}, {1800, 560, 40}, {120, 600, 44}};
        // An array rather than a pointer to the literal, because the loop changes its last letter.
        // Index 12 is that letter, which steps from a to d for the four crystals; a longer or
        // shorter name needs another index.
        char name[] = "l4_crystals_a";
        int k = 0;
        for (const auto& cr : crystals) {
            Sketch s;
            Crystal(s, cr[0], cr[1], cr[2], k % 2 ? 0xc0a0ff : kCrystal, 0);
            c.Add(name, s);
            ++name[12];
            ++k;
        }
    }
    {
        Sketch s;
        // The three clouds share a sketch and so form one image, unlike the crystals, which get
        // one each.
        Cloud(s, 200, 1010, 620, 150, 0xfff4f8, 0xd8c0dc, 809);
        Cloud(s, 960, 1060, 900, 150, 0xfff4f8, 0xd8c0dc, 810);
        Cloud(s, 1720, 1000, 640, 160, 0xfff4f8, 0xd8c0dc, 811);
        c.Add("cloud_sea", s);
    }
    return c.Take();
}

}  // namespace ks::art
