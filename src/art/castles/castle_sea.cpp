// Castle 6: a sea fortress of sandy stone on a headland, its harbour wall in the surf, a
// striped lighthouse on the next rock, teal roofs and navy flags.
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

const Stone kStone{0xd3c8b0, 0x8c8270, 0x6e6554, 0x463f34, 0.9};
// Every colour here is darker than in kStone. The works along the shoreline use it, from the
// bastion and sea wall to the breakwater and lighthouse base, while the buildings above them keep
// kStone.
const Stone kWet{0xa89f8a, 0x6e675a, 0x544e43, 0x38342c, 1.2};
const Roof kTeal{0x2f8090, 0x1d5560, 0x154650, 0x0f353c};
const RockColors kRock{0x8e8a80, 0x66635b, 0x45433e, 0x2e2d29};
constexpr unsigned kNavy = 0x233a6e, kWhite = 0xf4f1e8, kRed = 0xc23a32, kGlass = 0x26323f;
constexpr unsigned kSea = 0x1f5f8a, kSeaFar = 0x5fa0c4;

// Strokes a broad translucent curve through `line`, then scatters short level flecks just under
// it. Each point but the last gives one fleck, shifted 0 to 20 right and 6 to 16 down, and 10 to
// 30 long. The Jitter is rebuilt from `seed` on each call, so the same line and seed draw the same
// foam.
void Surf(Sketch& s, const Points& line, uint32_t seed) {
    Jitter j(seed);
    Pen foam;
    foam.Smooth(line);
    Outline(s, foam, 0xffffff, 6, 0.75);
    Pen flecks;
    // Written as i + 1 < size() because size() - 1 would wrap to a huge number for an empty line.
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        // The order of the Range calls is part of the look: x, then y, then the length. Adding or
        // swapping a draw shifts every later fleck.
        const double x = line[i].first + j.Range(0, 20), y = line[i].second + j.Range(6, 16);
        flecks.M(x, y).L(x + j.Range(10, 30), y);
    }
    Outline(s, flecks, 0xffffff, 2, 0.55);
}

}  // namespace

// Draws the picture from the sky forward to the front rocks, one block at a time. Each block fills
// a fresh Sketch and hands it to the composer under a name, so a block split over several sketches
// becomes several separate images. Inside one sketch, later elements paint over earlier ones.
// Neighbouring parts share plain numbers rather than constants, so moving one usually means moving
// those that touch it.
CastleArt BuildSeaFortress() {
    CastleComposer c(6, "Sea fortress");
    {
        Sketch s;
        Sky(s, 0x3f86cc, 0x9ccbea, 0xe8f2f4, 660);
        c.Add("sky", s);
    }
    {
        Sketch s;
        Sun(s, 1240, 170, 40, 0xfffbea, 0xfff0c0, 6);
        c.Add("sun", s);
    }
    {
        Sketch s;
        Cloud(s, 420, 160, 420, 80, 0xffffff, 0xcfdcea, 71);
        c.Add("cloud1", s);
    }
    {
        Sketch s;
        Cloud(s, 1600, 240, 320, 62, 0xffffff, 0xcfdcea, 72, 0.9);
        c.Add("cloud2", s);
    }
    {
        Sketch s;
        // 660 is also the height given to Sky, so the two have to be changed together for sea and
        // sky to keep meeting.
        Water(s, 0, 660, kPictureWidth, kPictureHeight, kSea, kSeaFar, 73, 0.4);
        Hills(s, {{1700, 668}, {1780, 650}, {1880, 646}, {1940, 656}}, 672, 0x8aa2b4, 0x8aa2b4);
        c.Add("sea", s);
    }
    {
        Sketch s;
        // The outline starts and ends at x -20 and y 1090, outside the 1920 by 1080 picture, so
        // the rock's cut left and bottom edges never show.
        Crag(s,
             {{-20, 1090},
              {-20, 680},
              {140, 640},
              {420, 622},
              {700, 610},
              {1000, 606},
              {1230, 634},
              {1300, 716},
              {1330, 830},
              {1290, 868},
              {900, 862},
              {440, 880},
              {300, 960},
              {210, 1090}},
             kRock, 74, 62);
        // The first two curves run left to right along the top of the turf and the last two come
        // back beneath it. That leaves a strip 16 deep at the left edge (684 to 700) which thins
        // to 8 at the right (632 to 640).
        Pen grass;
        grass.M(-20, 684)
            .Q(200, 626, 520, 616)
            .Q(900, 600, 1232, 632)
            .L(1220, 640)
            .Q(800, 618, 420, 632)
            .Q(100, 650, -20, 700)
            .Z();
        Solid(s, grass, 0x6f9a4e, Shade::NONE, 0);
        c.Add("headland", s);
    }
    {
        Sketch s;
        Crag(s,
             {{1496, 870},
              {1510, 780},
              {1540, 726},
              {1580, 706},
              {1700, 702},
              {1746, 730},
              {1772, 800},
              {1790, 878}},
             kRock, 75, 44);
        c.Add("lighthouse_rock", s);
    }

    // The upper ward on the headland.
    {
        Sketch s;
        WallSpec w;
        w.x0 = 560;
        w.x1 = 1200;
        w.yTop = 560;
        // The foot lies below the headland's top edge, which runs at about 606 to 630 over this
        // span, so no gap opens between wall and rock.
        w.yBase = 650;
        w.crenels = {20, 13, 18};
        w.slits = 4;
        Wall(s, w, kStone);
        c.Add("l1_wall_upper", s);
    }
    {
        SquareTowerSpec k;
        k.x0 = 760;
        k.x1 = 902;
        k.side = 26;
        k.yTop = 356;
        k.yBase = 640;
        k.windowRows = 2;
        k.windowCols = 2;
        k.glass = kGlass;
        Sketch s;
        const TowerTop top = SquareTower(s, k, kStone);
        c.Add("l2_keep", s);
        Sketch roof;
        // The eave is taken from the walk height SquareTower returns, not from yTop, so the roof
        // follows the tower when the spec changes.
        PyramidRoof(roof, k.x0, k.x1, top.yWalk - 1, 140, k.side, kTeal);
        c.Add("l3_roof_keep", roof);
        Sketch flag;
        // The pole stands over the middle of front and side face together: (760 + 902 + 26) / 2 =
        // 844. The roof's apex is at yWalk - 141 and the pole's foot at yWalk - 134, so the foot
        // is sunk 7 into the tip. The 140 repeats the roof height above and must change with it.
        Flag(flag, (k.x0 + k.x1 + k.side) / 2, top.yWalk - 140 + 6, 74, kNavy, kWhite, 1, true);
        c.Add("l4_flags_a", flag);
    }
    {
        Sketch hall;
        WallSpec w;
        w.x0 = 950;
        w.x1 = 1160;
        w.yTop = 512;
        w.yBase = 640;
        w.battlements = false;
        Wall(hall, w, kStone);
        for (double x : {982.0, 1028.0, 1074.0, 1120.0})
            Window(hall, x, 534, 16, 32, kStone, kGlass, true);
        c.Add("l2_barracks_a", hall);
        Sketch roof;
        // 950, 1160 and 512 repeat the hall wall's ends and top. The wall has no battlements
        // because this roof sits straight on it.
        HipRoof(roof, 950, 1160, 512, 70, 46, kTeal);
        Chimney(roof, 1110, 470, 16, 34, kStone);
        c.Add("l2_barracks_b", roof);
    }

    // The sea front.
    {
        Sketch s;
        WallSpec w;
        // The wall starts 10 inside the bastion's right edge (440) and ends 4 past the start of
        // the breakwater (1268). These overlaps hide the joints.
        w.x0 = 430;
        w.x1 = 1272;
        w.yTop = 700;
        w.yBase = 846;
        w.slits = 6;
        Wall(s, w, kWet);
        c.Add("l1_sea_wall", s);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 790;
        w.x1 = 930;
        w.yTop = 652;
        w.yBase = 846;
        w.crenels = {22, 12, 20};
        Wall(s, w, kWet);
        // 860 is the middle of the wall piece (790 to 930) and 846 is its foot, so both follow
        // from the spec above.
        Gate(s, 860, 846, 88, 120, kWet, GateKind::PORTCULLIS, 0x6e4a2c);
        c.Add("l1_sea_gate", s);
    }
    {
        Sketch s;
        Pen bastion;
        bastion.Poly({{300, 690}, {440, 690}, {440, 870}, {280, 870}, {262, 780}});
        Masonry(s, bastion, kWet, Shade::FLAT);
        Pen side;
        // The left three corners are the bastion's own, so the pale tint ends exactly on its
        // outline and makes the slanting face look turned to the light.
        side.Poly({{300, 690}, {262, 780}, {280, 870}, {300, 870}, {312, 700}});
        Tint(s, side, 0xffffff, 0.12);
        Pen cap;
        // The cap stands out past the bastion's top edge (300 to 440) by 4 on the left and 6 on
        // the right.
        cap.Poly({{296, 684}, {446, 684}, {446, 694}, {298, 694}});
        Solid(s, cap, Lighten(kWet.face, 0.2), Shade::FLAT, kWet.edge, 1.4);
        c.Add("l1_bastion", s);
    }
    {
        const RoundTowerSpec t{370, 56, 540, 698, true, 1.16, 2, false, true};
        Sketch s;
        const TowerTop top = RoundTower(s, t, kStone);
        c.Add("l2_tower_round", s);
        Sketch roof;
        // The eave is 12 percent wider than the tower's top, so the roof overhangs it. The apex
        // comes to yWalk - 142, and the flag below starts at yWalk - 134, 8 inside the tip.
        ConeRoof(roof, t.cx, top.yWalk - 2, top.radius * 1.12, 140, kTeal);
        c.Add("l3_roof_tower", roof);
        Sketch flag;
        Flag(flag, t.cx, top.yWalk - 140 + 6, 64, kNavy, kWhite, -1);
        c.Add("l4_flags_b", flag);
    }
    for (int i = 0; i < 2; ++i) {
        const double cx = i == 0 ? 610 : 1140;
        Sketch s;
        Pen cone;
        // A corbel that carries the tower on the wall face: 56 wide at y 716, curving in to a
        // point at 756. It is drawn before the tower, whose foot at 718 then covers its flat top
        // edge.
        cone.M(cx - 28, 716).Q(cx - 14, 740, cx, 756).Q(cx + 14, 740, cx + 28, 716).Z();
        Masonry(s, cone, kStone, Shade::ROUND);
        RoundTower(s, RoundTowerSpec{cx, 28, 620, 718, true, 1.16, 1, false, false}, kStone);
        c.Add(i == 0 ? "l2_watch_towers_a" : "l2_watch_towers_b", s);
        Sketch roof;
        // RoundTower's result is not kept here, so the eave height 636 and half width 36 are set
        // by hand and have to be adjusted if the tower's size changes. The finial colour equals
        // the default and is spelled out only to reach the flare argument after it.
        ConeRoof(roof, cx, 636, 36, 80, kTeal, 0xd9b44a, 0.4);
        c.Add(i == 0 ? "l3_roofs_watch_a" : "l3_roofs_watch_b", roof);
    }
    {
        Sketch s;
        Cannon(s, 330, 690, 50, -1);
        c.Add("l3_cannons_a", s);
        Sketch t;
        Cannon(t, 520, 720, 40, -1);
        c.Add("l3_cannons_b", t);
        Sketch u;
        Cannon(u, 1030, 720, 40, 1);
        c.Add("l3_cannons_c", u);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 1268;
        w.x1 = 1530;
        w.yTop = 806;
        w.yBase = 874;
        w.battlements = false;
        w.footSlope = 8;
        Wall(s, w, kWet);
        Pen coping;
        // The coping spans 1262 to 1534, past both ends of the wall, and its lower edge at 808
        // laps 2 over the wall top at 806. The bollards end at y 800, exactly on its upper edge.
        coping.Rect(1262, 800, 272, 8);
        Solid(s, coping, Lighten(kWet.face, 0.2), Shade::FLAT, kWet.edge, 1.3);
        Pen bollards;
        for (double x : {1300.0, 1460.0}) bollards.Rect(x, 788, 9, 12);
        Solid(s, bollards, 0x3a3530, Shade::ROUND, 0x1a1714, 1);
        c.Add("l1_breakwater", s);
    }
    {
        Sketch s;
        WallSpec w;
        w.x0 = 1556;
        w.x1 = 1724;
        w.yTop = 690;
        w.yBase = 730;
        w.battlements = false;
        w.footSlope = 8;
        Wall(s, w, kWet);
        // The flight runs from 732, just under the base wall's foot, down to 806, the top of the
        // breakwater.
        Stairs(s, 1540, 732, 806, 30, 44, 5, kWet);
        c.Add("l1_lighthouse_base", s);
    }
    {
        Sketch house;
        WallSpec w;
        w.x0 = 1336;
        w.x1 = 1430;
        w.yTop = 742;
        // 802 is 2 below the top of the breakwater's coping, so the house stands on it without a
        // gap. The door also ends there: 764 + 38 = 802.
        w.yBase = 802;
        w.battlements = false;
        Wall(house, w, kStone);
        Window(house, 1360, 756, 14, 22, kStone, kGlass, false);
        Pen door;
        door.Rect(1396, 764, 18, 38);
        Solid(house, door, 0x2f5f7a, Shade::FLAT, 0x17303e, 1.2);
        c.Add("l2_harbour_house_a", house);
        Sketch roof;
        // The gable gets the stone's face colour so that it reads as one surface with the house
        // wall under it.
        GableRoof(roof, 1336, 1430, 742, 48, 18, Roof{0xb4553c, 0x7a3024, 0x5a2017, 0x44170f},
                  kStone.face);
        c.Add("l2_harbour_house_b", roof);
    }
    {
        Sketch s;
        const double cx = 1640, base = 694, top = 300, rb = 54, rt = 38;
        Pen body;
        body.M(cx - rt, top).L(cx - rb, base).Q(cx, base + 14, cx + rb, base).L(cx + rt, top).Z();
        Solid(s, body, 0xf6f3ea, Shade::NONE, 0);
        // The red bands go on a child sketch so they can be clipped to the tower as a group. They
        // are drawn 10 wider than the foot on each side, and the clip trims them to the taper
        // without any edge being worked out.
        Sketch bands = s.Child();
        for (int k = 0; k < 3; ++k) {
            // A band is 58 high and repeats every 124, so the three run from 340 to 398, 464 to
            // 522 and 588 to 646. Their edges bow down by a control point 12 lower, which makes
            // the shaft look round.
            const double y0 = top + 40 + k * 124, y1 = y0 + 58;
            Pen band;
            band.M(cx - rb - 10, y0)
                .Q(cx, y0 + 12, cx + rb + 10, y0)
                .L(cx + rb + 10, y1)
                .Q(cx, y1 + 12, cx - rb - 10, y1)
                .Z();
            Solid(bands, band, kRed, Shade::NONE, 0);
        }
        s.Merge(bands, &body);
        // The body is painted a second time with the round shade, after the bands, so white and
        // red are shaded alike. The outline follows last, or the bands and shade would cover its
        // inner half.
        s.Add(PathEl(body, UseShade(s, Shade::ROUND)), body.box());
        Outline(s, body, 0x4a4036, 2);
        for (double y : {380.0, 500.0, 620.0}) Window(s, cx - 6, y, 12, 26, kStone, kGlass, true);
        Pen gallery;
        gallery.Rect(cx - 56, top - 10, 112, 12);
        Solid(s, gallery, 0x3a3d42, Shade::ROUND, 0x15171a, 1.4);
        Pen rail;
        rail.M(cx - 54, top - 30).L(cx + 54, top - 30);
        // The uprights run from the rail down to the gallery's upper edge at y 290. The span of
        // 108 divides evenly by 12, so the tenth one falls exactly on the right end.
        for (double x = cx - 54; x <= cx + 54; x += 12) rail.M(x, top - 30).L(x, top - 10);
        Outline(s, rail, 0x2a2d31, 2);
        c.Add("l2_lighthouse", s);
        Sketch lantern;
        Pen room;
        room.Rect(cx - 30, top - 76, 60, 66);
        Solid(lantern, room, 0xfff0b0, Shade::NONE, 0x2a2d31, 2);
        // The glow goes over the lit room but under the mullions, which therefore stay dark.
        Glow(lantern, cx, top - 44, 70, 0xfff2a0, 0.6);
        Pen mullions;
        // Three bars at 1625, 1640 and 1655 split the 60 wide room into four panes of 15.
        for (double x = cx - 15; x <= cx + 15; x += 15) mullions.M(x, top - 76).L(x, top - 10);
        Outline(lantern, mullions, 0x2a2d31, 2.4);
        Dome(lantern, cx, top - 76, 38, 40, Roof{0x3a3d42, 0x1f2124, 0x15171a, 0x0f1012}, false,
             0xd9b44a);
        c.Add("l3_lantern", lantern);
        Sketch flag;
        // The dome rises 40 from y 224 to 184. The pole starts at 172, which leaves 12 for the
        // finial between them.
        Pennant(flag, cx, top - 128, 60, kNavy, kWhite, 1);
        c.Add("l4_flags_c", flag);
    }
    {
        Sketch s;
        // The line starts left of the picture and ends at 1800, just past the lighthouse rock
        // (1790), so foam runs along the foot of everything that meets the water.
        Surf(s,
             {{-20, 1000},
              {120, 960},
              {220, 930},
              {290, 880},
              {440, 884},
              {800, 866},
              {1290, 872},
              {1340, 880},
              {1540, 882},
              {1800, 884}},
             76);
        c.Add("surf", s);
    }
    {
        Sketch s;
        Pen posts;
        // Five posts, at 110 to 250. Their tops at 884 reach 2 up into the deck, which is painted
        // afterwards and hides them.
        for (double x = 110; x <= 250; x += 35) posts.Rect(x, 884, 8, 50);
        Solid(s, posts, 0x5a4430, Shade::ROUND, 0x2a1e12, 1.2);
        Pen deck;
        deck.Rect(96, 872, 190, 14);
        // The plain fill has to come before the plank pattern on the same path, or it would cover
        // the planks.
        s.Add(PathEl(deck, Rgb(0x8a6a48)), deck.box());
        s.Add(PathEl(deck, UsePlankPattern(s, 0x4a3828, 7)), deck.box());
        Outline(s, deck, 0x3a2a1a, 1.5);
        Boat(s, 200, 930, 110, 0xe8e0cc, kRed);
        c.Add("l4_pier", s);
    }
    {
        Sketch s;
        Ship(s, 1830, 770, 170, 0x6a4228, 0xf4efe0, kNavy, -1);
        c.Add("l4_ships_a", s);
        Sketch t;
        Ship(t, 1420, 690, 84, 0x6a4228, 0xf4efe0, kNavy, 1);
        c.Add("l4_ships_b", t);
    }
    {
        Sketch s;
        // The two banners hang 160 to either side of the sea gate's centre at 860.
        Banner(s, 700, 740, 30, 76, kNavy, kWhite);
        c.Add("l4_banners_a", s);
        Sketch t;
        Banner(t, 1020, 740, 30, 76, kNavy, kWhite);
        c.Add("l4_banners_b", t);
        Sketch u;
        // The pole stands on the breakwater's coping, whose upper edge is at y 800.
        Flag(u, 1502, 800, 70, kNavy, kWhite, 1);
        c.Add("l4_banners_c", u);
    }
    {
        Sketch s;
        Birds(s, {{560, 300}, {600, 330}, {640, 290}, {1420, 420}, {1460, 440}}, 14, 0x3a4050);
        c.Add("gulls", s);
    }
    {
        Sketch s;
        Boulder(s, 1080, 1000, 180, 80, kRock, 77);
        Boulder(s, 1200, 1012, 90, 40, kRock, 78);
        // The foam is drawn after the boulders so that it washes over them.
        Surf(s, {{980, 1004}, {1080, 1012}, {1260, 1010}}, 79);
        c.Add("rocks_front", s);
    }
    return c.Take();
}

}  // namespace ks::art
