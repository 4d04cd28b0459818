#pragma once
// The road of level markers across a campaign map: a winding line over a map several
// screens wide, markers evenly spaced along it and never closer to one another than
// kMarkerSpacing. Positions are in the map's local units: 1080 high, y counted down from
// the top (as the map texts store them).
#include <cstdint>
#include <vector>

namespace ks::design {

inline constexpr double kMapScreenWidth = 1920;
inline constexpr double kMarkerSpacing = 112;  // centre to centre, along the road and across
inline constexpr double kMapTopMargin = 150, kMapBottomMargin = 170;

struct MapPoint {
    int x = 0, y = 0;
};

struct MapRoad {
    std::vector<MapPoint> markers;
    int width = 0;  // of the whole map, a whole number of screens
};

MapRoad MakeMapRoad(int markers, std::uint64_t seed);

// The closest two markers of a road, centre to centre.
double ClosestMarkers(const std::vector<MapPoint>& markers);

}  // namespace ks::design
