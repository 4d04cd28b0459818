// The campaign maps' landscape: a road through the levels, rivers, hills, woods, villages,
// fields and the castles' landmarks, placed once and cut into tiles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "art/map/map_art.h"
#include "art/svg.h"

namespace ks::art {

namespace {

using svg::Hex;
using svg::Num;

// Places a map's scenery from a seeded generator, then draws a strip of it as SVG. BuildMapScenery
// turns the levels' points into picture space, samples road, rivers, ponds, castles and gates into
// two Clearance grids, and puts fields, trees, houses and flowers where those grids leave room.
// Its steps share one Rng and the grids, so their order settles the result. MapTileSvg and
// MapViewSvg read the finished MapScenery, skip what lies outside the strip and paint from the
// ground up. SegmentControls, Bezier and RiverX serve both halves, so things are drawn where they
// were measured.
constexpr double kPi = 3.14159265358979;

// A small deterministic generator, so a map looks the same on every run.
class Rng {
  public:
    // The added constant matters for seed 0: a zero state would stay zero through all the shifts
    // and xors in Next.
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // One xorshift step on the 64-bit state. Each call moves the state on, so one draw more or
    // less anywhere changes every draw after it.
    uint64_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    // Takes one draw and gives lo at the least and just under hi at the most, in steps of a
    // 1000003rd of the range.
    double Uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(Next() % 1000003) / 1000003.0;
    }
    // Gives lo up to hiExclusive - 1, so Int(0, 4) fits an array of four. hiExclusive must be
    // greater than lo: equal bounds would divide by zero.
    int Int(int lo, int hiExclusive) {
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiExclusive - lo));
    }

  private:
    uint64_t s_;
};

// Colours as 0xRRGGBB. Hill, tree and field colours are copied into the scenery when it is built,
// the others are looked up when it is drawn.
struct Palette {
    unsigned groundTop, groundBottom, grassDark, grassLight;
    unsigned hillA, hillB, treeA, treeB, treeC, pine;
    unsigned field[4];
    unsigned water, waterLight, bank;
    unsigned roadEdge, road, roadLine;
    unsigned flower;
};

// The reference points to a static table, so callers may keep it as long as they like.
const Palette& PaletteOf(bool collectors) {
    // The standard campaign lies in early summer; the collector's lands in late autumn.
    static const Palette summer = {0x8fbf5a,
                                   0x5f9a3c,
                                   0x4f8434,
                                   0xa9d46e,
                                   0x77ad4a,
                                   0x689d40,
                                   0x2f6b2c,
                                   0x3f7f33,
                                   0x5a8f37,
                                   0x24502a,
                                   {0xd9c46a, 0xb7c957, 0xc9a552, 0x9fbf4f},
                                   0x3f86c2,
                                   0x8cc3ea,
                                   0x5f7d3a,
                                   0x7a5a32,
                                   0xdcbc80,
                                   0xf3e2b4,
                                   0xf6e27a};
    static const Palette autumn = {0xc2b060,
                                   0x8e8a42,
                                   0x7b7a36,
                                   0xd8c77c,
                                   0xa99b52,
                                   0x958a48,
                                   0xa4522a,
                                   0xc97a2e,
                                   0x8f3f22,
                                   0x3d5a36,
                                   {0xd8a04a, 0xb9893c, 0xcf7f3e, 0xa8a050},
                                   0x3c78a8,
                                   0x90bcd9,
                                   0x7a6a38,
                                   0x6a4a2a,
                                   0xd6b47c,
                                   0xf0dcb0,
                                   0xf2f0e6};
    return collectors ? autumn : summer;
}

// Picture space: y down from the top edge.
MapPoint ToPicture(MapPoint p) {
    return {p.x, kMapHeight - p.y};
}

// The road's curve between points i and i + 1 (Catmull-Rom through the levels).
void SegmentControls(const std::vector<MapPoint>& r, size_t i, MapPoint& c1, MapPoint& c2) {
    const MapPoint p0 = r[i == 0 ? 0 : i - 1], p1 = r[i], p2 = r[i + 1];
    const MapPoint p3 = r[std::min(i + 2, r.size() - 1)];
    c1 = {p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6};
    c2 = {p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6};
}

// The cubic curve from a to d with controls b and c: t = 0 gives a and t = 1 gives d. These are
// the same curves that the SVG "C" command draws, so sampled points lie on the painted road.
MapPoint Bezier(MapPoint a, MapPoint b, MapPoint c, MapPoint d, double t) {
    const double u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// The river's centre at height y: a wide bend about 880 units long with a ripple of about 258 on
// top. It strays at most amplitude + 14 from r.x, which the margins in MapViewSvg rely on.
double RiverX(const MapScenery::River& r, double y) {
    return r.x + r.amplitude * std::sin(y / 140 + r.phase) + 14 * std::sin(y / 41 + 2 * r.phase);
}

// Everything the scenery keeps clear of: the road and the rivers, by a grid of samples.
class Clearance {
  public:
    // Duplicates do no harm, since Distance looks for the nearest sample alone.
    void Add(MapPoint p) { cells_[Key(p.x, p.y)].push_back(p); }
    // Looks through the five by five cells around p. A sample up to two cells away, 160 units, is
    // sure to be found; farther ones may be missed, and 1e9 means that nothing was near. The
    // distance is to the nearest sample point, not to a line between samples, so outlines have to
    // be added closely enough.
    double Distance(MapPoint p) const {
        double best = 1e9;
        const int cx = Cell(p.x), cy = Cell(p.y);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                auto it = cells_.find(Pack(cx + dx, cy + dy));
                if (it == cells_.end()) continue;
                for (const MapPoint& q : it->second)
                    best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
            }
        return best;
    }

  private:
    static constexpr double kCell = 80;
    // Rounds down rather than towards zero, because samples also lie at negative places: -1
    // belongs to cell -1, while a plain cast would put -79 to 79 all into cell 0.
    static int Cell(double v) { return static_cast<int>(std::floor(v / kCell)); }
    // The x cell fills the upper 32 bits and the y cell the lower. The mask stops a negative y
    // from spreading its sign over the x half.
    static int64_t Pack(int x, int y) { return (static_cast<int64_t>(x) << 32) ^ (y & 0xffffffff); }
    static int64_t Key(double x, double y) { return Pack(Cell(x), Cell(y)); }
    std::unordered_map<int64_t, std::vector<MapPoint>> cells_;
};

}  // namespace

// The stages run in a fixed order: the road first, then rivers and ponds, castles, gates, and last
// the small scenery, each testing against what the earlier ones put into the grids. Draws from rng
// sit in braced lists or separate statements, which C++ evaluates from left to right; as plain
// function arguments their order would be open and maps could differ between compilers.
MapScenery BuildMapScenery(const MapLandscape& land) {
    MapScenery s;
    // The copy stays with the scenery because MapViewSvg reads its collectors flag to choose the
    // same palette as here.
    s.land = land;
    s.tiles = std::max(1, static_cast<int>(std::ceil(land.width / kMapTile)));
    // Rounded up to whole tiles, so scenery also fills the part of the last tile beyond
    // land.width.
    const double width = s.tiles * kMapTile;
    const Palette& pal = PaletteOf(land.collectors);
    Rng rng(land.seed);
    for (const MapPoint& p : land.road) s.road.push_back(ToPicture(p));

    Clearance road, water;
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // road.
    for (size_t i = 0; i + 1 < s.road.size(); ++i) {
        MapPoint c1, c2;
        SegmentControls(s.road, i, c1, c2);
        const double len = std::hypot(s.road[i + 1].x - s.road[i].x, s.road[i + 1].y - s.road[i].y);
        // One sample for about every 18 units: a segment 180 long gets 10 steps and 11 samples.
        // Short segments still get two steps, so their middle is covered.
        const int steps = std::max(2, static_cast<int>(len / 18));
        for (int k = 0; k <= steps; ++k)
            road.Add(Bezier(s.road[i], c1, c2, s.road[i + 1], static_cast<double>(k) / steps));
    }
    // The levels are already in as segment ends, but a road of a single level has no segment and
    // gets its sample here.
    for (const MapPoint& p : s.road) road.Add(p);

    // Rivers cross the map from top to bottom every two or three screens.
    for (double x = 1500; x < width - 600; x += rng.Uniform(2100, 3200)) {
        MapScenery::River r{x, rng.Uniform(0, 2 * kPi), rng.Uniform(30, 70)};
        s.rivers.push_back(r);
        // The same heights as in the path that MapViewSvg draws, a little past the top and bottom
        // edges.
        for (double y = -20; y <= kMapHeight + 20; y += 16) water.Add({RiverX(r, y), y});
        // A pond beside some rivers.
        if (rng.Int(0, 2) == 0) {
            const double py = rng.Uniform(200, 880);
            const MapScenery::Pond pond{RiverX(r, py) + rng.Uniform(-160, 160), py,
                                        rng.Uniform(70, 120), rng.Uniform(35, 55)};
            // All the pond's numbers are drawn before this test, so a refused pond leaves the
            // later draws as they were. The pond's half width plus 50 must fit between its centre
            // and the road.
            if (road.Distance({pond.x, pond.y}) > pond.rx + 50) {
                s.ponds.push_back(pond);
                for (double a = 0; a < 2 * kPi; a += 0.4)
                    water.Add({pond.x + pond.rx * std::cos(a), pond.y + pond.ry * std::sin(a)});
            }
        }
    }
    // Holds the grids by reference, so castle and gate points added further down count too. The
    // water grid takes those as well: from here on it stands for all ground that is taken, apart
    // from the road.
    auto clear = [&](MapPoint p, double fromRoad, double fromWater) {
        return road.Distance(p) >= fromRoad && water.Distance(p) >= fromWater;
    };

    // Castle landmarks: beside their levels, on the side of the road with more room.
    for (size_t i = 0; i < land.castles.size(); ++i) {
        MapPoint at = ToPicture(land.castles[i]);
        MapPoint best = at;
        double bestRoom = -1;
        // Twelve places are tried, above and below the level. The clamp leaves room for the tall
        // banner, whose tip is up to 270 above the castle's y: at 440 it still lies at 170.
        for (double dy : {-230.0, 230.0, -300.0, 300.0})
            for (double dx : {-120.0, 0.0, 120.0}) {
                const MapPoint c{at.x + dx, std::clamp(at.y + dy, 440.0, 900.0)};
                // Water counts as 40 farther off than it is, so the road weighs more: 100 from the
                // road and 50 from the water gives min(100, 90) = 90. On equal room the place
                // tried first stays, which favours the one above the level.
                const double room = std::min(road.Distance(c), water.Distance(c) + 40);
                if (room > bestRoom) {
                    bestRoom = room;
                    best = c;
                }
            }
        // A castle without a number in the list takes its place in the order, counted from 1.
        const int number =
            i < land.castleNumbers.size() ? land.castleNumbers[i] : static_cast<int>(i) + 1;
        s.castles.push_back({best.x, best.y, number, static_cast<int>(i % 5)});
        // An oval of points round the walls keeps later castles, gates and small scenery away.
        for (double a = 0; a < 2 * kPi; a += 0.5)
            water.Add({best.x + 120 * std::cos(a), best.y + 90 * std::sin(a)});
    }

    // Mahjong gates: beside their markers, clear of the road, the water and the castles. The
    // row of levels hangs under each gate, so both places are weighed; both stay clear of the
    // bars over the top and bottom of the map.
    for (const MapPoint& site : land.gates) {
        const MapPoint at = ToPicture(site);
        MapPoint best = at;
        double bestScore = -1e9;
        // A grid of 13 by 17 places round the marker. The room may be negative everywhere on a
        // crowded map; bestScore starts so low that the least bad place is still taken.
        for (double dy = -300; dy <= 300; dy += 50)
            for (double dx = -520; dx <= 520; dx += 65) {
                const MapPoint c{at.x + dx, std::clamp(at.y + dy, 250.0, 740.0)};
                // What is left after the gate's own needs: 60 to the road and 20 to the taken
                // ground. Earlier gates are in the water grid, so two gates keep apart as well.
                double room = std::min(road.Distance(c) - 60, water.Distance(c) - 20);
                // Five points, 58 apart, stand for the row of levels under the gate. Each must
                // also be 25 clear of the road.
                for (int i = -2; i <= 2; ++i)
                    room =
                        std::min(room, road.Distance({c.x + i * 58, c.y + kMahjongRowBelow}) - 25);
                // A castle's landmark is wide: the gate keeps well away from its walls.
                for (const MapScenery::Castle& castle : s.castles)
                    room = std::min(room, std::hypot(castle.x - c.x, castle.y - c.y) - 230);
                // Enough room anywhere is as good as more; then the nearer the better.
                const double score = std::min(room, 80.0) * 10 - std::hypot(dx, c.y - at.y);
                if (score > bestScore) {
                    bestScore = score;
                    best = c;
                }
            }
        s.gates.push_back(best);
        // Nothing grows on the gate's ground: the gate and the row of levels stand on it.
        for (double dx = -150; dx <= 150; dx += 30)
            for (double dy = -80; dy <= kMahjongRowBelow + 35; dy += 30)
                if (std::abs(dx) <= 80 || dy >= kMahjongRowBelow - 35)
                    water.Add({best.x + dx, best.y + dy});
    }

    // Hills first (they lie under everything), then fields, woods, villages and flowers.
    for (double x = -100; x < width + 100; x += rng.Uniform(160, 320)) {
        const double y = rng.Uniform(60, 1040);
        s.hills.push_back({x, y, rng.Uniform(150, 300), rng.Uniform(70, 130),
                           rng.Int(0, 2) ? pal.hillA : pal.hillB});
    }
    // The count is one of tries, not of fields: a spot without room is dropped and not tried
    // again.
    for (int i = 0; i < static_cast<int>(width / 260); ++i) {
        const MapPoint c{rng.Uniform(0, width), rng.Uniform(80, 1000)};
        const double w = rng.Uniform(90, 170), h = rng.Uniform(60, 110);
        // A circle of 0.6 times the longer side stands for the field, since it may be turned by up
        // to 25 degrees. A field of 170 by 60 needs 132 to the road and 112 to the water.
        if (!clear(c, std::max(w, h) * 0.6 + 30, std::max(w, h) * 0.6 + 10)) continue;
        s.fields.push_back({c.x, c.y, w, h, rng.Uniform(-25, 25), pal.field[rng.Int(0, 4)]});
    }
    const int woods = static_cast<int>(width / 170);
    for (int i = 0; i < woods; ++i) {
        const MapPoint c{rng.Uniform(0, width), rng.Uniform(40, 1050)};
        const int n = rng.Int(5, 15);
        const double spread = rng.Uniform(50, 110);
        // A whole wood is either pine or leafy, pine in about one of three.
        const bool pines = rng.Int(0, 3) == 0;
        for (int k = 0; k < n; ++k) {
            // Squeezed to 0.7 in height, so a wood looks like a patch seen at a slant.
            const MapPoint t{c.x + rng.Uniform(-spread, spread),
                             c.y + rng.Uniform(-spread, spread) * 0.7};
            const double r = rng.Uniform(16, 27);
            // Tested tree by tree, so a wood beside the road is thinned and not lost. The road's
            // edge lies 17 from its middle, which leaves about 17 between edge and crown. A
            // refused tree skips its colour draw, so moving the road also changes the scenery
            // placed after it.
            if (!clear(t, r + 34, r + 12)) continue;
            const unsigned colours[3] = {pal.treeA, pal.treeB, pal.treeC};
            s.trees.push_back(
                {t.x, t.y, r, pines ? 1 : 0, pines ? pal.pine : colours[rng.Int(0, 3)]});
        }
    }
    // From back to front: a tree lower in the picture is drawn later and covers the one behind it.
    std::sort(s.trees.begin(), s.trees.end(),
              [](const MapScenery::Tree& a, const MapScenery::Tree& b) { return a.y < b.y; });
    // Villages stand by the road, every few levels.
    for (size_t i = 2; i + 1 < s.road.size(); i += static_cast<size_t>(rng.Int(6, 11))) {
        const MapPoint at = s.road[i];
        const double side = rng.Int(0, 2) ? 1 : -1;
        const MapPoint c{at.x + rng.Uniform(-60, 60), at.y + side * rng.Uniform(95, 140)};
        const int n = rng.Int(2, 6);
        const unsigned roofs[3] = {0xa4483a, 0x8a5a3a, 0x6a6f86};
        for (int k = 0; k < n; ++k) {
            const MapPoint h{c.x + rng.Uniform(-70, 70), c.y + rng.Uniform(-30, 30)};
            const double w = rng.Uniform(28, 42);
            if (!clear(h, w + 30, w)) continue;
            // Houses clash when they are close both sideways and in height: two of 30 wide need 36
            // between their centres, or 30 in height. The search covers all villages, since two
            // may reach into each other.
            bool overlaps = false;
            for (const auto& o : s.houses)
                if (std::abs(o.x - h.x) < (o.w + w) * 0.6 && std::abs(o.y - h.y) < 30)
                    overlaps = true;
            if (overlaps) continue;
            s.houses.push_back({h.x, h.y, w, w * 0.7, roofs[rng.Int(0, 3)]});
        }
    }
    // Sorted as the trees are, because a roof rises over the house behind it.
    std::sort(s.houses.begin(), s.houses.end(),
              [](const MapScenery::House& a, const MapScenery::House& b) { return a.y < b.y; });
    // About one try for every 12 units of width. Flowers come last, so they fill what the rest
    // left free.
    for (int i = 0; i < static_cast<int>(width / 12); ++i) {
        const MapPoint f{rng.Uniform(0, width), rng.Uniform(20, 1060)};
        if (clear(f, 30, 20)) s.flowers.push_back(f);
    }
    return s;
}

namespace {

// Shadows fall to the lower right and lights sit at the upper left, as if the sun stood there.
// Nothing reaches farther sideways than 1.3 times r, which the 1.5 in MapViewSvg covers.
std::string TreeSvg(const MapScenery::Tree& t) {
    std::string out;
    out += svg::Ellipse(t.x + t.r * 0.35, t.y + t.r * 0.85, t.r * 0.95, t.r * 0.35,
                        {{"fill", "#000"}, {"opacity", "0.18"}});
    if (t.kind == 1) {
        out += svg::Rect(t.x - 3, t.y + t.r * 0.2, 6, t.r * 0.7, {{"fill", "#4a3320"}});
        const std::string pts = Num(t.x - t.r * 0.75) + "," + Num(t.y + t.r * 0.5) + " " +
                                Num(t.x) + "," + Num(t.y - t.r * 1.5) + " " +
                                Num(t.x + t.r * 0.75) + "," + Num(t.y + t.r * 0.5);
        out += svg::Polygon(pts, {{"fill", Hex(t.colour)}});
        // Darkens the right half of the pine, on the side away from the light.
        out +=
            svg::Polygon(Num(t.x) + "," + Num(t.y - t.r * 1.5) + " " + Num(t.x + t.r * 0.75) + "," +
                             Num(t.y + t.r * 0.5) + " " + Num(t.x) + "," + Num(t.y + t.r * 0.5),
                         {{"fill", "#000"}, {"opacity", "0.15"}});
        return out;
    }
    out += svg::Rect(t.x - 3.5, t.y, 7, t.r * 0.8, {{"fill", "#4a3320"}});
    out += svg::Circle(t.x, t.y - t.r * 0.2, t.r, {{"fill", Hex(t.colour)}});
    out += svg::Circle(t.x - t.r * 0.3, t.y - t.r * 0.5, t.r * 0.5,
                       {{"fill", "#fff"}, {"opacity", "0.14"}});
    return out;
}

std::string HouseSvg(const MapScenery::House& h) {
    std::string out;
    // h.x and h.y are the middle of the walls; the roof comes on top of that, 0.75 of the wall's
    // height above it.
    const double x0 = h.x - h.w / 2, y0 = h.y - h.h / 2;
    out += svg::Ellipse(h.x + 4, h.y + h.h * 0.55, h.w * 0.65, h.h * 0.25,
                        {{"fill", "#000"}, {"opacity", "0.18"}});
    out += svg::Rect(x0, y0, h.w, h.h,
                     {{"fill", "#efe2c4"}, {"stroke", "#6b5a44"}, {"stroke-width", "1.5"}});
    out += svg::Polygon(Num(x0 - 4) + "," + Num(y0 + 2) + " " + Num(h.x) + "," +
                            Num(y0 - h.h * 0.75) + " " + Num(x0 + h.w + 4) + "," + Num(y0 + 2),
                        {{"fill", Hex(h.roof)}, {"stroke", "#4a2a1e"}, {"stroke-width", "1.5"}});
    out += svg::Rect(h.x - 4, y0 + h.h * 0.45, 8, h.h * 0.55, {{"fill", "#6b4a2a"}});
    out += svg::Rect(x0 + h.w * 0.15, y0 + h.h * 0.25, 6, 6, {{"fill", "#ffd98a"}});
    return out;
}

// A campaign castle's landmark: walls, towers and a banner with the castle's number. The
// five styles differ in towers, roofs and stone.
std::string CastleLandmarkSvg(const MapScenery::Castle& c, bool collectors) {
    static const unsigned roofs[5] = {0xa4483a, 0x3f5f9a, 0x7a3f86, 0x2f7a5a, 0xb0782a};
    static const unsigned stones[5] = {0xd8ccb2, 0xc9c2b6, 0xd6c2a4, 0xbfc4b4, 0xe2d2b0};
    // The shift by two gives the collector's castles other pairs of roof and stone from the same
    // tables.
    const unsigned roof = roofs[(c.style + (collectors ? 2 : 0)) % 5];
    const unsigned stone = stones[c.style % 5];
    const std::string stoneFill = Hex(stone), edge = "#5d5140";
    const svg::Attrs wall = {{"fill", stoneFill}, {"stroke", edge}, {"stroke-width", "3"}};
    const double x = c.x, y = c.y;
    std::string out;
    out += svg::Ellipse(x, y + 64, 150, 40, {{"fill", "#000"}, {"opacity", "0.2"}});
    out += svg::Ellipse(x, y + 52, 140, 44, {{"fill", Hex(svg::Mix(stone, 0x4f7a3a, 0.7))}});
    // Draws a tower from its top down to y + 50, the foot of the curtain wall, so towers of any
    // height stand on the same ground.
    auto tower = [&](double tx, double top, double w) {
        out += svg::Rect(tx - w / 2, top, w, y + 50 - top, wall);
        out += svg::Polygon(Num(tx - w / 2 - 8) + "," + Num(top) + " " + Num(tx) + "," +
                                Num(top - w * 1.1) + " " + Num(tx + w / 2 + 8) + "," + Num(top),
                            {{"fill", Hex(roof)}, {"stroke", "#3a2418"}, {"stroke-width", "2"}});
        out += svg::Path("M" + Num(tx - 6) + " " + Num(top + 30) + " v-10 a6 6 0 0 1 12 0 v10 Z",
                         {{"fill", "#3a2a1a"}});
    };
    // Two to four towers, so the division by towers - 1 below never meets zero. The half width
    // grows with them: 114, 136 or 158.
    const int towers = 2 + c.style % 3;
    const double span = 70 + 22 * towers;
    out += svg::Rect(x - span, y - 20, 2 * span, 70, wall);
    // Battlements stand 28 apart over twice the span, hence span / 14 of them: 8 for a span of
    // 114, covering 224 of 228.
    for (int i = 0; i < static_cast<int>(span / 14); ++i)
        out += svg::Rect(x - span + i * 28, y - 32, 16, 14, wall);
    for (int i = 0; i < towers; ++i) {
        // Spreads the towers evenly from wall end to wall end, every second one 20 higher. With
        // three, the middle one disappears behind the keep, which is painted later.
        const double tx = x - span + 2 * span * i / (towers - 1);
        tower(tx, y - 70 - (i % 2) * 20, 40);
    }
    // The keep in the middle, with the banner.
    const double keepTop = y - 130 - 10 * (c.style % 2);
    out += svg::Rect(x - 34, keepTop, 68, y + 50 - keepTop, wall);
    out += svg::Polygon(Num(x - 44) + "," + Num(keepTop) + " " + Num(x) + "," + Num(keepTop - 70) +
                            " " + Num(x + 44) + "," + Num(keepTop),
                        {{"fill", Hex(roof)}, {"stroke", "#3a2418"}, {"stroke-width", "2"}});
    out += svg::Path("M" + Num(x - 16) + " " + Num(y + 50) + " v-40 a16 16 0 0 1 32 0 v40 Z",
                     {{"fill", "#3a2a1a"}});
    out += svg::Line(x, keepTop - 70, x, keepTop - 130,
                     {{"stroke", "#3d2a18"}, {"stroke-width", "4"}});
    out += svg::Path("M" + Num(x) + " " + Num(keepTop - 130) + " h62 l-12 20 l12 20 h-62 Z",
                     {{"fill", "#f3e2b4"}, {"stroke", "#6b4a2a"}, {"stroke-width", "2"}});
    out += svg::Text(x + 28, keepTop - 97, std::to_string(c.number), 30,
                     {{"text-anchor", "middle"}, {"font-weight", "bold"}, {"fill", "#6b2a1e"}});
    return out;
}

}  // namespace

// Each tile is wider than its share by the overlap on both sides, so neighbours show the same
// strip at their seam. Tile 0 therefore starts left of x = 0.
std::string MapTileSvg(const MapScenery& s, int tile) {
    return MapViewSvg(s, tile * kMapTile - kMapTileOverlap, kMapTile + 2 * kMapTileOverlap);
}

// Paints in the map's own coordinates and shifts the whole at the end, so each item has the same
// numbers in whichever view it appears. The order of the loops is the order of the layers. The
// places in s.gates are not painted here.
std::string MapViewSvg(const MapScenery& s, double left, double width) {
    const Palette& pal = PaletteOf(s.land.collectors);
    const double x0 = left;
    const double x1 = left + width;
    svg::Document d(x1 - x0, kMapHeight);
    d.Defs(svg::LinearGradient("ground", 0, 0, 0, 1,
                               {{0, Hex(pal.groundTop)}, {1, Hex(pal.groundBottom)}}));
    d.Defs(svg::RadialGradient("hill", 0.4, 0.35, 0.7,
                               {{0, "#ffffff55"}, {0.6, "#ffffff00"}, {1, "#00000022"}}));
    std::string body;
    // One unit over every edge, so no edge pixel is left half covered. The shading changes only
    // from top to bottom and so matches between tiles.
    body += svg::Rect(x0 - 1, -1, x1 - x0 + 2, kMapHeight + 2, {{"fill", "url(#ground)"}});
    // r must be at least the item's real reach to either side: one that is too small cuts the item
    // off at a tile's edge.
    const auto near = [&](double x, double r) { return x + r >= x0 && x - r <= x1; };

    for (const auto& h : s.hills) {
        if (!near(h.x, h.rx + 10)) continue;
        body += svg::Ellipse(h.x, h.y, h.rx, h.ry, {{"fill", Hex(h.shade)}});
        body += svg::Ellipse(h.x, h.y, h.rx, h.ry, {{"fill", "url(#hill)"}});
    }
    for (const auto& f : s.fields) {
        if (!near(f.x, std::max(f.w, f.h))) continue;
        std::string rows;
        rows += svg::Rect(f.x - f.w / 2, f.y - f.h / 2, f.w, f.h,
                          {{"fill", Hex(f.colour)},
                           {"stroke", Hex(svg::Mix(f.colour, 0x3a2a10, 0.4))},
                           {"stroke-width", "2"}});
        // Furrows every 12 units from 10 below the top edge: a height of 60 gets five, at 10, 22,
        // 34, 46 and 58. They turn together with the field, as the group is rotated as a whole.
        for (double yy = f.y - f.h / 2 + 10; yy < f.y + f.h / 2; yy += 12)
            rows += svg::Line(
                f.x - f.w / 2 + 4, yy, f.x + f.w / 2 - 4, yy,
                {{"stroke", Hex(svg::Mix(f.colour, 0x5a4a20, 0.35))}, {"stroke-width", "2"}});
        body += svg::Group(rows, {{"transform", "rotate(" + Num(f.angle) + " " + Num(f.x) + " " +
                                                    Num(f.y) + ")"}});
    }
    for (const auto& r : s.rivers) {
        if (!near(r.x, r.amplitude + 60)) continue;
        // The whole river is written whatever the view, so the dashes of its light line fall in
        // the same places in neighbouring tiles. The test at the end looks one step ahead and
        // leaves out the "L" after the last point.
        std::string d1 = "M";
        for (double y = -20; y <= kMapHeight + 20; y += 16)
            d1 += Num(RiverX(r, y)) + " " + Num(y) + (y + 16 <= kMapHeight + 20 ? " L" : "");
        // One path stroked three times: the water, 42 wide, leaves 6 of the bank showing on either
        // side.
        body += svg::Path(d1, {{"fill", "none"},
                               {"stroke", Hex(pal.bank)},
                               {"stroke-width", "54"},
                               {"stroke-linejoin", "round"}});
        body += svg::Path(d1, {{"fill", "none"},
                               {"stroke", Hex(pal.water)},
                               {"stroke-width", "42"},
                               {"stroke-linejoin", "round"}});
        body += svg::Path(d1, {{"fill", "none"},
                               {"stroke", Hex(pal.waterLight)},
                               {"stroke-width", "8"},
                               {"stroke-dasharray", "30 46"},
                               {"opacity", "0.7"}});
    }
    for (const auto& p : s.ponds) {
        if (!near(p.x, p.rx + 10)) continue;
        body += svg::Ellipse(p.x, p.y, p.rx + 7, p.ry + 6, {{"fill", Hex(pal.bank)}});
        body += svg::Ellipse(p.x, p.y, p.rx, p.ry, {{"fill", Hex(pal.water)}});
        body += svg::Ellipse(p.x - p.rx * 0.3, p.y - p.ry * 0.3, p.rx * 0.4, p.ry * 0.25,
                             {{"fill", Hex(pal.waterLight)}, {"opacity", "0.6"}});
    }
    for (const auto& f : s.flowers) {
        if (!near(f.x, 6)) continue;
        body += svg::Circle(f.x, f.y, 2.6, {{"fill", Hex(pal.flower)}, {"opacity", "0.85"}});
    }

    // The road, drawn as runs of the segments that reach into this tile.
    std::string road;
    // Tells whether the path already ends at the current segment's start. After a gap it is false,
    // and the next segment begins with a fresh "M".
    bool open = false;
    for (size_t i = 0; i + 1 < s.road.size(); ++i) {
        const MapPoint a = s.road[i], b = s.road[i + 1];
        // The curve can bulge past its two end points, so the test allows 120 beyond them.
        const bool in = std::max(a.x, b.x) + 120 >= x0 && std::min(a.x, b.x) - 120 <= x1;
        if (!in) {
            open = false;
            continue;
        }
        MapPoint c1, c2;
        SegmentControls(s.road, i, c1, c2);
        if (!open) road += "M" + Num(a.x) + " " + Num(a.y);
        road += " C" + Num(c1.x) + " " + Num(c1.y) + " " + Num(c2.x) + " " + Num(c2.y) + " " +
                Num(b.x) + " " + Num(b.y);
        open = true;
    }
    if (!road.empty()) {
        body += svg::Path(road, {{"fill", "none"},
                                 {"stroke", "#000"},
                                 {"stroke-opacity", "0.18"},
                                 {"stroke-width", "40"},
                                 {"stroke-linecap", "round"},
                                 {"transform", "translate(3 5)"}});
        body += svg::Path(road, {{"fill", "none"},
                                 {"stroke", Hex(pal.roadEdge)},
                                 {"stroke-width", "34"},
                                 {"stroke-linecap", "round"},
                                 {"stroke-linejoin", "round"}});
        body += svg::Path(road, {{"fill", "none"},
                                 {"stroke", Hex(pal.road)},
                                 {"stroke-width", "25"},
                                 {"stroke-linecap", "round"},
                                 {"stroke-linejoin", "round"}});
        body += svg::Path(road, {{"fill", "none"},
                                 {"stroke", Hex(pal.roadLine)},
                                 {"stroke-width", "3"},
                                 {"stroke-dasharray", "14 18"},
                                 {"opacity", "0.8"}});
    }
    // Bridges where the road crosses a river.
    for (const auto& r : s.rivers) {
        // 200 covers the river's bends, at most 84 here, together with a bridge's half length.
        if (!near(r.x, 200)) continue;
        for (size_t i = 0; i + 1 < s.road.size(); ++i) {
            MapPoint c1, c2;
            SegmentControls(s.road, i, c1, c2);
            MapPoint prev = s.road[i];
            for (int k = 1; k <= 24; ++k) {
                const MapPoint p = Bezier(s.road[i], c1, c2, s.road[i + 1], k / 24.0);
                const double da = prev.x - RiverX(r, prev.y), db = p.x - RiverX(r, p.y);
                // The road crosses where its offset from the river's centre changes sign, say from
                // -3 to 5. Zero counts as not negative, so a sample exactly on the centre line
                // gives one bridge and not two.
                if ((da < 0) != (db < 0)) {
                    // The bridge is turned along the short step of road that crosses, and set at
                    // that step's middle. Its 80 units of deck reach over the 54 of river and
                    // bank.
                    const double ang = std::atan2(p.y - prev.y, p.x - prev.x) * 180 / kPi;
                    const MapPoint m{(p.x + prev.x) / 2, (p.y + prev.y) / 2};
                    std::string br;
                    br += svg::Rect(
                        m.x - 40, m.y - 19, 80, 38,
                        {{"fill", "#9a7448"}, {"stroke", "#5a3a20"}, {"stroke-width", "3"}});
                    for (double bx = -34; bx <= 34; bx += 10)
                        br += svg::Line(m.x + bx, m.y - 17, m.x + bx, m.y + 17,
                                        {{"stroke", "#6b4a2a"}, {"stroke-width", "2"}});
                    br += svg::Rect(m.x - 42, m.y - 23, 84, 6, {{"fill", "#5a3a20"}});
                    br += svg::Rect(m.x - 42, m.y + 17, 84, 6, {{"fill", "#5a3a20"}});
                    body += svg::Group(br, {{"transform", "rotate(" + Num(ang) + " " + Num(m.x) +
                                                              " " + Num(m.y) + ")"}});
                }
                prev = p;
            }
        }
    }
    // Houses, trees and castles come after the road, so crowns may cover houses and castles cover
    // both. 200 is enough for the widest castle, whose outer roofs end 186 from its middle.
    for (const auto& h : s.houses)
        if (near(h.x, h.w)) body += HouseSvg(h);
    for (const auto& t : s.trees)
        if (near(t.x, t.r * 1.5)) body += TreeSvg(t);
    for (const auto& c : s.castles)
        if (near(c.x, 200)) body += CastleLandmarkSvg(c, s.land.collectors);

    d.Add(svg::Group(body, {{"transform", "translate(" + Num(-x0) + " 0)"}}));
    return d.str();
}

}  // namespace ks::art
