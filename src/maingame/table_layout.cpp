#include "maingame/table_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ks::table_layout {

namespace {

// The head-up display as the main-game screen builds it. The corner groups stand at fixed
// offsets from the window's corners, drawn at table scale: the plaques, the power-up buttons
// (left) and the shop and pause buttons (right), whose tops are kCornerTop plus
// kButtonHalf (at table scale) above the window's bottom. The stock row is three boxes in table
// units: the stock with its tray, move timer and offers, the waste and the undo button (kRowLeft to
// kRowRight, up to kRowTop); the combo panel over the stock (kComboLeft to kComboRight, up to
// kComboTop); the held wild cards beside the waste (kHeldLeft to kHeldRight, up to kHeldTop).
constexpr float kCornerTop = 2.3f, kButtonHalf = 0.475f;
constexpr float kLeftInner = 2.1f, kLeftHalf = 1.95f;    // the left plaque
constexpr float kRightInner = 2.45f, kRightHalf = 1.7f;  // the right plaque
constexpr float kRowLeft = -3.3f, kRowRight = 4.1f, kRowTop = -2.65f;
constexpr float kComboLeft = -3.1f, kComboRight = -0.5f, kComboTop = -2.17f;
constexpr float kHeldLeft = 4.1f, kHeldRight = 7.2f, kHeldTop = -2.25f;

}  // namespace

void Box::Add(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

float TableScale(float widthOverHeight) {
    constexpr float k169 = 1.7777778f;
    return widthOverHeight > k169 ? 1.f : widthOverHeight / k169;
}

std::vector<Box> HudBoxes(float width, float height, float s) {
    const float hw = width / 2, hh = height / 2;
    const float cornerTop = -hh + kCornerTop + kButtonHalf * s;
    std::vector<Box> out(5);
    out[0].min = {kComboLeft * s, -hh};
    out[0].max = {kComboRight * s, kComboTop * s};
    out[1].min = {-hw, -hh};
    out[1].max = {-hw + kLeftInner + kLeftHalf * s, cornerTop};
    out[2].min = {hw - kRightInner - kRightHalf * s, -hh};
    out[2].max = {hw, cornerTop};
    out[3].min = {kRowLeft * s, -hh};
    out[3].max = {kRowRight * s, kRowTop * s};
    out[4].min = {kHeldLeft * s, -hh};
    out[4].max = {kHeldRight * s, kHeldTop * s};
    return out;
}

bool FindPlace(float width, float height, float tableScale, const std::vector<Box>& cards, float b,
               Vec2& origin) {
    Box all;
    for (const Box& c : cards) {
        all.Add(c.min);
        all.Add(c.max);
    }
    if (cards.empty()) return false;
    const float hw = width / 2 - kMargin, hh = height / 2 - kMargin;
    if (all.width() * b > 2 * hw) return false;
    const float ox = -all.centre().x * b;
    // The board's vertical place: inside the window, and off every display box that a
    // card shares columns with.
    const float lo = -hh - all.min.y * b, hi = height / 2 - kTopMargin - all.max.y * b;
    if (lo > hi) return false;
    std::vector<std::pair<float, float>> barred;
    const std::vector<Box> hud = HudBoxes(width, height, tableScale);
    for (const Box& h : hud)
        for (const Box& c : cards) {
            const float x0 = ox + c.min.x * b, x1 = ox + c.max.x * b;
            if (x1 <= h.min.x - kMargin || x0 >= h.max.x + kMargin) continue;
            barred.emplace_back(h.min.y - kMargin - c.max.y * b, h.max.y + kMargin - c.min.y * b);
        }
    std::sort(barred.begin(), barred.end());
    // The free stretches of [lo, hi]; the place nearest the middle between the window's top
    // and the combo panel (the row's highest part) wins.
    const float want = (height / 2 + hud[0].max.y) / 2 - all.centre().y * b;
    bool found = false;
    float best = 0;
    auto consider = [&](float a, float z) {
        if (a > z) return;
        const float y = std::clamp(want, a, z);
        if (!found || std::fabs(y - want) < std::fabs(best - want)) best = y;
        found = true;
    };
    float from = lo;
    for (const auto& [a, z] : barred) {
        if (a > from) consider(from, std::min(a, hi));
        from = std::max(from, z);
        if (from > hi) break;
    }
    consider(from, hi);
    if (!found) return false;
    origin = {ox, best};
    return true;
}

Layout Fit(float width, float height, const std::vector<Box>& cards) {
    Layout l;
    l.tableScale = TableScale(height > 0 ? width / height : 1);
    l.boardScale = l.tableScale;
    if (cards.empty()) return l;
    // From the largest scale down in steps of half a percent, to the first that fits.
    for (float b = kMaxBoardScale; b > 0.02f; b *= 0.995f) {
        Vec2 at;
        if (FindPlace(width, height, l.tableScale, cards, b, at)) {
            l.boardScale = b;
            l.boardOrigin = at;
            return l;
        }
    }
    return l;
}

}  // namespace ks::table_layout
