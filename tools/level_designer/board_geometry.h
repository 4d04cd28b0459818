#pragma once
// The board as the level designer and the level checks see it: the 1920 x 1080 pixel layout
// of the level sources (y counted down from the top), the size of a card and of a coin or
// emerald piece on it, the part of the board that cards may use (the band along the bottom
// is left to the stock and the waste), and the geometry of rotated cards.
#include <array>

namespace ks::design {

// The layout's centre line, about which symmetric boards are mirrored.
inline constexpr double kSourceCentreX = 960.0;

// One board unit is 108 layout pixels (the layout's 1080 pixels are 10 units).
inline constexpr double kPixelsPerUnit = 108.0;

// A card, and a special card, is 130 x 182 pixels (1.2 x 1.69 units, poker proportions).
inline constexpr double kCardWidth = 130.0;
inline constexpr double kCardHeight = 182.0;
// A coin or emerald piece.
inline constexpr double kPieceSize = 64.0;

// Where board objects may lie, outline included.
inline constexpr double kBoardLeft = 40.0;
inline constexpr double kBoardRight = 1880.0;
inline constexpr double kBoardTop = 50.0;
inline constexpr double kBoardBottom = 830.0;
// Suggested places of the stock's first fan slot and the waste, below the board.
inline constexpr double kStockX = 700.0, kStockY = 955.0;
inline constexpr double kWasteX = 1180.0, kWasteY = 955.0;

// Overlaps must be clear: two outlines either stay this far apart or overlap this deep, so
// any reasonable choice of a card's collide points sees the same coverage.
inline constexpr double kMinGap = 6.0;
inline constexpr double kMinOverlap = 18.0;
// The part of a board object that must stay in sight under the objects above it.
inline constexpr double kMinVisibleCard = 0.15;
inline constexpr double kMinVisiblePiece = 0.20;

struct Point {
    double x = 0, y = 0;
};

// A rectangle of the given size centred on (x, y) and turned `angle` degrees clockwise on
// the layout (the source convention).
struct Outline {
    double x = 0, y = 0, angle = 0;
    double width = kCardWidth, height = kCardHeight;

    std::array<Point, 4> Corners() const;
    bool Contains(Point p) const;
    // Layout position of a point given in the outline's own frame (centre origin).
    Point ToLayout(double localX, double localY) const;
};

// Positive: how deep the two overlap (the least overlap along the separating axes);
// negative: how far apart they are at least.
double OverlapDepth(const Outline& a, const Outline& b);

// The coverage test of the game: a collide point of one lies inside the other's outline.
// The points are the corners, the edge midpoints, the quarter points of the long edges
// and the centre, each 4 pixels inside the outline.
bool CollidePointsTouch(const Outline& a, const Outline& b);
bool Collide(const Outline& a, const Outline& b);

// Fraction of `o` (sampled on a grid) not lying under any of `above`.
template <class It>
double VisibleFraction(const Outline& o, It aboveBegin, It aboveEnd);

bool InsideBoard(const Outline& o);

}  // namespace ks::design

#include "board_geometry_inl.h"
