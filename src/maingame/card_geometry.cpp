/*
 * Keeps the fixed tables that place seals, ribbons and chains on a card, and works out the points
 * used to test whether one card lies on another. Offsets are fractions of the card's width or
 * height, so they follow a change of card size. The layout functions hand out spans over constant
 * arrays, which stay valid for the whole run and need no freeing.
 */
#include "maingame/card_geometry.h"

#include <algorithm>

namespace ks::card_geometry {

namespace {
constexpr float kW = kCardWidth, kH = kCardHeight;

// The centre comes first, then four points towards the corners, then two on the vertical midline.
constexpr Vec2 kSealAnchors[] = {{0, 0},
                                 {-0.3f * kW, 0.3f * kH},
                                 {0.3f * kW, 0.3f * kH},
                                 {-0.3f * kW, -0.3f * kH},
                                 {0.3f * kW, -0.3f * kH},
                                 {0, 0.3f * kH},
                                 {0, -0.3f * kH}};

// Ribbons cross the card on slants and straights; each layout spreads its bands evenly.
constexpr BandPlace kRibbon1[] = {{{0, 0}, 0}};
constexpr BandPlace kRibbon2[] = {{{0, 0.18f * kH}, 8}, {{0, -0.18f * kH}, -8}};
constexpr BandPlace kRibbon3[] = {{{0, 0.26f * kH}, 6}, {{0, 0}, -6}, {{0, -0.26f * kH}, 6}};
constexpr BandPlace kRibbon4[] = {
    {{0, 0.3f * kH}, 5}, {{0, 0.1f * kH}, -5}, {{0, -0.1f * kH}, 5}, {{0, -0.3f * kH}, -5}};
constexpr BandPlace kRibbon5[] = {{{0, 0.32f * kH}, 4},
                                  {{0, 0.16f * kH}, -4},
                                  {{0, 0}, 4},
                                  {{0, -0.16f * kH}, -4},
                                  {{0, -0.32f * kH}, 4}};
constexpr BandPlace kRibbon6[] = {{{0, 0.34f * kH}, 3}, {{0, 0.2f * kH}, -3},
                                  {{0, 0.07f * kH}, 3}, {{0, -0.07f * kH}, -3},
                                  {{0, -0.2f * kH}, 3}, {{0, -0.34f * kH}, -3}};
constexpr BandPlace kRibbon7[] = {
    {{0, 0.36f * kH}, 3},  {{0, 0.24f * kH}, -3},  {{0, 0.12f * kH}, 3}, {{0, 0}, -3},
    {{0, -0.12f * kH}, 3}, {{0, -0.24f * kH}, -3}, {{0, -0.36f * kH}, 3}};

constexpr BandPlace kChain1[] = {{{0, 0}, 30}};
// Both bands share the centre and lean opposite ways, which makes one cross; the layout of four is
// two such crosses.
constexpr BandPlace kChain2[] = {{{0, 0}, 35}, {{0, 0}, -35}};
constexpr BandPlace kChain3[] = {{{0, 0.22f * kH}, 25}, {{0, 0}, -25}, {{0, -0.22f * kH}, 25}};
constexpr BandPlace kChain4[] = {
    {{0, 0.2f * kH}, 35}, {{0, 0.2f * kH}, -35}, {{0, -0.2f * kH}, 35}, {{0, -0.2f * kH}, -35}};

}  // namespace

std::array<Vec2, 13> CollidePoints(Vec2 size) {
    // A card of 130 x 182 pixels gives hw = 65 - 4 = 61 and hh = 91 - 4 = 87 pixels, while qh is
    // 45.5, as the quarter points need no inset along their edge.
    const float hw = size.x / 2 - kCollideInset, hh = size.y / 2 - kCollideInset;
    const float qh = size.y / 4;
    return {Vec2{-hw, -hh}, {hw, -hh},  {hw, hh},  {-hw, hh}, {0, -hh}, {0, hh}, {-hw, 0},
            {hw, 0},        {-hw, -qh}, {-hw, qh}, {hw, -qh}, {hw, qh}, {0, 0}};
}

std::span<const Vec2> SealAnchors() {
    return kSealAnchors;
}

std::span<const BandPlace> RibbonLayout(int n) {
    // The span's length is the clamped n: 0 gives one band and 9 gives seven, so callers should go
    // by the span's size and not by the number they passed.
    switch (std::clamp(n, 1, 7)) {
        case 1:
            return kRibbon1;
        case 2:
            return kRibbon2;
        case 3:
            return kRibbon3;
        case 4:
            return kRibbon4;
        case 5:
            return kRibbon5;
        case 6:
            return kRibbon6;
        default:
            return kRibbon7;
    }
}

std::span<const BandPlace> ChainLayout(int n) {
    switch (std::clamp(n, 1, 4)) {
        case 1:
            return kChain1;
        case 2:
            return kChain2;
        case 3:
            return kChain3;
        default:
            return kChain4;
    }
}

}  // namespace ks::card_geometry
