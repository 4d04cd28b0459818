/*
 * Does the geometry of rotated rectangles on the layout, where y grows downwards and angles are in
 * degrees. Outlines convert between their own axes and the layout, and the overlap, collision and
 * board tests build on those conversions. There are two separate measures of contact: OverlapDepth
 * gives an exact depth along the rectangles' axes, while Collide samples a fixed set of points and
 * answers yes or no.
 */
#include "board_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ks::design {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInset = 4.0;

// Unit vectors along the outline's width and height, so that projections onto them are in pixels.
std::array<Point, 2> Axes(const Outline& o) {
    const double r = o.angle * kPi / 180.0;
    return {Point{std::cos(r), std::sin(r)}, Point{-std::sin(r), std::cos(r)}};
}

void Project(const std::array<Point, 4>& pts, Point axis, double& lo, double& hi) {
    // Starts as an inverted range, so the first point sets both ends.
    lo = std::numeric_limits<double>::max();
    hi = -lo;
    for (const Point& p : pts) {
        const double d = p.x * axis.x + p.y * axis.y;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

}  // namespace

Point Outline::ToLayout(double localX, double localY) const {
    const double r = angle * kPi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    // y grows downwards, so this turns clockwise on the layout for a positive angle.
    return {x + localX * c - localY * s, y + localX * s + localY * c};
}

std::array<Point, 4> Outline::Corners() const {
    const double hw = width / 2, hh = height / 2;
    return {ToLayout(-hw, -hh), ToLayout(hw, -hh), ToLayout(hw, hh), ToLayout(-hw, hh)};
}

bool Outline::Contains(Point p) const {
    const double r = angle * kPi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    const double dx = p.x - x, dy = p.y - y;
    // The inverse of the turn in ToLayout, which brings the point into the outline's own axes.
    // Points exactly on an edge count as inside.
    const double lx = dx * c + dy * s, ly = -dx * s + dy * c;
    return std::fabs(lx) <= width / 2 && std::fabs(ly) <= height / 2;
}

double OverlapDepth(const Outline& a, const Outline& b) {
    const auto ca = a.Corners(), cb = b.Corners();
    double depth = std::numeric_limits<double>::max();
    // Two rectangles are apart exactly when one of their four side directions separates them, so
    // the smallest overlap decides. Two upright 100 by 140 outlines at the same height, with
    // centres 90 apart, overlap by 10 and 140, giving 10; with centres 120 apart the result is
    // -20.
    for (const Outline* o : {&a, &b}) {
        for (const Point axis : Axes(*o)) {
            double alo, ahi, blo, bhi;
            Project(ca, axis, alo, ahi);
            Project(cb, axis, blo, bhi);
            const double overlap = std::min(ahi, bhi) - std::max(alo, blo);
            depth = std::min(depth, overlap);
        }
    }
    return depth;
}

bool CollidePointsTouch(const Outline& a, const Outline& b) {
    // The points on the rim are drawn 4 px inwards, so two upright outlines that overlap by only 3
    // px along a side don't touch.
    const double hw = a.width / 2 - kInset, hh = a.height / 2 - kInset;
    const double qh = a.height / 4;
    const Point local[] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh},  {0, -hh},
                           {0, hh},    {-hw, 0},  {hw, 0},  {-hw, -qh}, {-hw, qh},
                           {hw, -qh},  {hw, qh},  {0, 0}};
    for (const Point& p : local)
        if (b.Contains(a.ToLayout(p.x, p.y))) return true;
    return false;
}

bool Collide(const Outline& a, const Outline& b) {
    // Tested both ways, because a small outline can lie between the points of a large one and is
    // then found only by its own points.
    return CollidePointsTouch(a, b) || CollidePointsTouch(b, a);
}

bool InsideBoard(const Outline& o) {
    // The board is an upright rectangle, so an outline is inside when its four corners are. A
    // corner exactly on the border passes.
    for (const Point& p : o.Corners()) {
        if (p.x < kBoardLeft || p.x > kBoardRight || p.y < kBoardTop || p.y > kBoardBottom)
            return false;
    }
    return true;
}

}  // namespace ks::design
