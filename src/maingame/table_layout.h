#pragma once
// Where the table's parts lie in a window. The stock row (stock, waste, combo panel, undo,
// offers, held wild cards) keeps its design layout, shrunk as one on windows narrower than
// 16:9. The board has a scale and a place of its own: as large as the free part of the
// window allows, between the top bar and the head-up display along the bottom, centred in
// it, and never larger than kMaxBoardScale. All sizes are in world units (the window is 10
// units high).
#include "engine/math.h"

namespace ks::table_layout {

struct Box {
    // Empty until a point is added.
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
    bool isEmpty() const { return !(max.x > min.x && max.y > min.y); }
    // Grows the box to hold p.
    void Add(Vec2 p);
};

// The largest board scale: a board card is then about a quarter of the window's height.
inline constexpr float kMaxBoardScale = 1.45f;
// Kept clear at the window's sides, and between the board and the bottom display.
inline constexpr float kSideMargin = 0.15f;
inline constexpr float kBottomGap = 0.1f;
// The top bar (the wand's hint plaque) takes this much of the window's top.
inline constexpr float kTopBar = 1.4f;

struct Layout {
    float tableScale = 1;  // the table node's (and the stock row's) scale
    float boardScale = 1;  // a board card's size against its design size, in the window
    Vec2 boardOrigin{0, 0};  // where the board's origin lies in the window (world units)
    Box freeArea;            // the part of the window the board may use
};

// The table's scale in a window of that shape: 1 from 16:9 on, smaller on narrower windows.
float TableScale(float widthOverHeight);
// The free area of a window `width` x `height` units, centred on the origin, when the table
// is scaled by `tableScale`.
Box FreeArea(float width, float height, float tableScale);
// The layout of a window `width` x `height` units for a board whose cards cover `board`
// (in the board's own units). An empty board keeps the design's place and scale.
Layout Fit(float width, float height, const Box& board);

}  // namespace ks::table_layout
