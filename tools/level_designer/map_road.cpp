#include "map_road.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"

namespace ks::design {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMapHeight = 1080;

}  // namespace

double ClosestMarkers(const std::vector<MapPoint>& markers) {
    double best = 1e18;
    for (size_t i = 0; i < markers.size(); ++i)
        for (size_t j = i + 1; j < markers.size(); ++j)
            best = std::min(best,
                            std::hypot(markers[i].x - markers[j].x, markers[i].y - markers[j].y));
    return best;
}

MapRoad MakeMapRoad(int count, std::uint64_t seed) {
    // The road swings up and down the map in wide bends of changing height, drifting right.
    // It is traced finely, then markers are dropped at equal distances along it; bends are
    // kept wide enough that the two sides of a bend stay apart.
    Random rng(seed);
    const double top = kMapTopMargin, bottom = kMapHeight - kMapBottomMargin;
    const double mid = (top + bottom) / 2, half = (bottom - top) / 2;
    std::vector<double> amplitude, wavelength;
    for (int k = 0; k < 64; ++k) {
        amplitude.push_back(half * rng.Range(0.62f, 1.0f));
        wavelength.push_back(rng.Range(1250.0f, 1650.0f));
    }
    MapRoad road;
    double x = 260, phase = 0;
    double prevX = x, prevY = mid;
    double walked = 0;
    size_t bend = 0;
    road.markers.push_back(
        {static_cast<int>(std::lround(prevX)), static_cast<int>(std::lround(prevY))});
    while (static_cast<int>(road.markers.size()) < count) {
        const double dx = 0.5;
        x += dx;
        phase += dx / wavelength[bend % wavelength.size()] * 2 * kPi;
        if (phase >= 2 * kPi) {
            phase -= 2 * kPi;
            ++bend;
        }
        const double y = mid - amplitude[bend % amplitude.size()] * std::sin(phase);
        walked += std::hypot(x - prevX, y - prevY);
        prevX = x;
        prevY = y;
        if (walked >= kMarkerSpacing * 1.08) {
            walked = 0;
            road.markers.push_back(
                {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
        }
    }
    const int last = road.markers.back().x + 260;
    road.width = static_cast<int>(std::ceil(last / kMapScreenWidth) * kMapScreenWidth);
    return road;
}

}  // namespace ks::design
