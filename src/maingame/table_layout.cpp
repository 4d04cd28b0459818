#include "maingame/table_layout.h"

#include <algorithm>

namespace ks::table_layout {

namespace {
// The head-up display along the bottom, as the main-game screen builds it: the corner
// buttons (power-ups on the left, the shop on the right) stand kCornerButtons above the
// window's bottom, kButtonHalf tall at table scale; the stock row's highest parts (the
// combo panel over the stock, the held wild cards beside the waste) reach kRowTop in table
// units.
constexpr float kCornerButtons = 2.3f;
constexpr float kButtonHalf = 0.475f;
constexpr float kRowTop = -2.05f;
}  // namespace

void Box::Add(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

float TableScale(float widthOverHeight) {
    constexpr float k169 = 1.7777778f;
    return widthOverHeight > k169 ? 1.f : widthOverHeight / k169;
}

Box FreeArea(float width, float height, float tableScale) {
    const float hw = width / 2, hh = height / 2;
    const float corner = -hh + kCornerButtons + kButtonHalf * tableScale;
    const float row = kRowTop * tableScale;
    Box b;
    b.min = {-hw + kSideMargin, std::max(corner, row) + kBottomGap};
    b.max = {hw - kSideMargin, hh - kTopBar};
    return b;
}

Layout Fit(float width, float height, const Box& board) {
    Layout l;
    l.tableScale = TableScale(height > 0 ? width / height : 1);
    l.freeArea = FreeArea(width, height, l.tableScale);
    if (board.isEmpty() || l.freeArea.isEmpty()) {
        l.boardScale = l.tableScale;
        return l;
    }
    l.boardScale = std::min({l.freeArea.width() / board.width(),
                             l.freeArea.height() / board.height(), kMaxBoardScale});
    const Vec2 c = l.freeArea.centre(), bc = board.centre();
    l.boardOrigin = {c.x - bc.x * l.boardScale, c.y - bc.y * l.boardScale};
    return l;
}

}  // namespace ks::table_layout
