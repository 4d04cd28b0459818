#pragma once
// Where the table's parts lie in a window. The stock row (stock, waste, combo panel, undo,
// offers, held wild cards) keeps its design layout, shrunk as one on windows narrower than
// 16:9. The board has a scale and a place of its own: the largest scale (up to
// kMaxBoardScale) at which its cards, centred across the window, fit inside the window
// without touching the head-up display (the corner plaques and buttons, the stock row with
// the combo panel, the offers and the held wild cards). All sizes are in world units, with the
// window's centre at the origin.
#include <vector>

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
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// The largest board scale: a board card is then about a quarter of the window's height.
inline constexpr float kMaxBoardScale = 1.45f;
// Kept clear at the window's sides and bottom and around the head-up display, and at the
// window's top.
inline constexpr float kMargin = 0.1f;
inline constexpr float kTopMargin = 0.2f;

struct Layout {
    float tableScale = 1;    // the table node's (and the stock row's) scale
    float boardScale = 1;    // a board card's size against its design size, in the window
    Vec2 boardOrigin{0, 0};  // where the board's origin lies in the window
};

// The table's scale in a window of that shape: 1 from 16:9 on, smaller on narrower windows.
float TableScale(float widthOverHeight);
// The boxes the head-up display takes in a window `width` x `height` (world units) when the
// table is scaled by `tableScale`.
std::vector<Box> HudBoxes(float width, float height, float tableScale);
// A place for a board of `cards` (boxes in the board's space) at `boardScale`: centred across
// the window, as near the middle of the space above the stock row as the display allows. False when
// there is none.
bool FindPlace(float width, float height, float tableScale, const std::vector<Box>& cards,
               float boardScale, Vec2& origin);
// The layout of a window `width` x `height` for a board of `cards`. No cards keep the
// design's place and scale.
Layout Fit(float width, float height, const std::vector<Box>& cards);

}  // namespace ks::table_layout
