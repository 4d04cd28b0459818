#pragma once
// The card's design data on the table: its size in board units, the points that decide
// coverage, the seal anchors and the places of ribbons and chains.
#include <array>
#include <span>

#include "engine/math.h"

namespace ks::card_geometry {

// One board unit is 108 pixels of the 1920 x 1080 layout; a card is 130 x 182 pixels.
inline constexpr float kCardWidth = 130.f / 108.f;
inline constexpr float kCardHeight = 182.f / 108.f;
inline constexpr float kPieceSize = 64.f / 108.f;
// Collide points sit this far inside the outline, so cards that merely touch do not cover.
inline constexpr float kCollideInset = 4.f / 108.f;

// The collide points of an outline of the given size, centred on its origin: the corners,
// the edge midpoints, the quarter points of the long edges and the centre.
std::array<Vec2, 13> CollidePoints(Vec2 size);

// Seal anchors on a card (at least five), in card units from its centre.
std::span<const Vec2> SealAnchors();
// Ribbon layout n (1 to 7) holds n positions, chain layout n (1 to 4) n positions: the
// offset of the band's centre from the card's centre and its angle in degrees.
struct BandPlace {
    Vec2 offset;
    float angle;
};
std::span<const BandPlace> RibbonLayout(int maxRibbons);
std::span<const BandPlace> ChainLayout(int maxChains);

}  // namespace ks::card_geometry
