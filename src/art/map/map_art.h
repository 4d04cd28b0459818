#pragma once
// The campaign maps' pictures: the landscape (cut into square tiles so only the part in
// view is ever rasterized), the level markers and their badges, the traveller and the birds.
// Map units: the map is 1080 units high; x grows to the right, y is counted upwards from
// the map's bottom edge (as the markers are placed).
#include <string>
#include <vector>

namespace ks::art {

struct MapPoint {
    double x = 0, y = 0;
};

// What a campaign's landscape is made from: the road through its levels, the castles'
// landmarks, and a seed for everything else (hills, woods, rivers, villages, fields).
struct MapLandscape {
    bool collectors = false;
    double width = 1080;             // map units; a whole number of tiles is drawn
    std::vector<MapPoint> road;      // the level markers in level order
    std::vector<MapPoint> castles;   // one landmark per castle, in castle order
    std::vector<int> castleNumbers;  // the number flown on each landmark's banner
    std::vector<MapPoint> gates;     // the markers beside which the mahjong gates stand
    unsigned seed = 1;
};

constexpr double kMapHeight = 1080;
constexpr double kMapTile = 540;

// Tiles overlap their neighbours by this much on each side, so no seam shows between them.
constexpr double kMapTileOverlap = 2;

// Everything the landscape shows, placed once for the whole map; the tiles are cut from it.
struct MapScenery {
    struct Hill {
        double x, y, rx, ry;
        unsigned shade;
    };
    struct Tree {
        double x, y, r;
        int kind;  // 0 broadleaf, 1 pine
        unsigned colour;
    };
    struct House {
        double x, y, w, h;
        unsigned roof;
    };
    struct Field {
        double x, y, w, h, angle;
        unsigned colour;
    };
    struct River {
        double x, phase, amplitude;  // a river runs from the top edge to the bottom edge
    };
    struct Pond {
        double x, y, rx, ry;
    };
    struct Castle {
        double x, y;
        int number, style;
    };
    MapLandscape land;
    int tiles = 1;
    std::vector<MapPoint> road;  // in picture space (y down), one point per level
    std::vector<Hill> hills;
    std::vector<Field> fields;
    std::vector<River> rivers;
    std::vector<Pond> ponds;
    std::vector<Tree> trees;
    std::vector<House> houses;
    std::vector<MapPoint> flowers;
    std::vector<Castle> castles;
    // Where each mahjong gate stands (picture space, the gate's middle), beside its marker
    // on the side with more room; the ground there and under its row of levels is kept clear.
    std::vector<MapPoint> gates;
};

// A gate's picture is this many map units square; its row of five mahjong levels lies
// kMahjongRowBelow under its middle.
constexpr double kMahjongGateSize = 150;
constexpr double kMahjongRowBelow = 105;

MapScenery BuildMapScenery(const MapLandscape& land);
// One tile of the landscape: kMapTile + 2 * kMapTileOverlap wide (half a screen), kMapHeight high,
// its middle at x = (tile + 0.5) * kMapTile. Tile 0 is the left edge.
std::string MapTileSvg(const MapScenery& scenery, int tile);
// The landscape from `left` to `left + width` (map units), kMapHeight high, in one document.
std::string MapViewSvg(const MapScenery& scenery, double left, double width);

enum class MarkerLook { LOCKED, OPEN, NORMAL, TIMED, RELAXED, HARD };
// A level marker (square document; the disc fills it).
std::string MapMarkerSvg(MarkerLook look);
// The overlay of a won level whose emeralds are not all collected.
std::string MapMarkerNotAllEmeraldsSvg();
// The stars badge of one to three stars (width 3 : height 1).
std::string MapStarsBadgeSvg(int stars);
// One emerald of a marker's row, collected or not (square).
std::string MapEmeraldSvg(bool collected);
// The traveller (width 2 : height 3), standing on its feet at the bottom middle.
std::string MapTravelerSvg();
// A bird seen from below, wings up or down (width 2 : height 1).
std::string MapBirdSvg(bool wingsUp);
// The top bar behind the map's labels and the bottom bar behind its buttons (w x h units).
std::string MapBarSvg(double w, double h, bool top);
// A mahjong gate (square), its doors shut or open on a lit courtyard.
std::string MapGateSvg(bool open);
enum class MahjongLevelLook { LOCKED, UNPLAYED, PLAYED };
// One mahjong level of a gate: a small tile (width 5 : height 6) with the level's number
// drawn over it by the screen; a locked one is grey with a padlock, a won one has a gold star.
std::string MapMahjongLevelSvg(MahjongLevelLook look);
// The burst shown where a gate opens (square).
std::string MapGateBurstSvg();
// Small icons for the labels: "star", "emerald", "gold".
std::string MapIconSvg(const std::string& icon);

}  // namespace ks::art
