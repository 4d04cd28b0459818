/*
 * Decides which cards are blocked by cards above them. ComputeCoverage prepares each outline once,
 * with its board points and inverse transform, and then compares each card with those later in the
 * list, so the work grows with the square of the card count.
 */
#include "maingame/coverage.h"

#include <array>

#include "maingame/card_geometry.h"

namespace ks {

namespace {

struct Prepared {
    Affine2 inv;
    std::array<Vec2, 13> points;  // collide points on the board
    Vec2 centre;
    float radius = 0;
    Vec2 half;
    bool valid = false;
};

Prepared Prepare(const CardOutline& c) {
    Prepared p;
    // A transform that cannot be inverted, such as one with scale 0, leaves valid false, and
    // Collide then reports no contact.
    p.valid = c.m.Inverse(p.inv);
    const auto local = card_geometry::CollidePoints(c.size);
    for (size_t i = 0; i < local.size(); ++i) p.points[i] = c.m.Apply(local[i]);
    p.centre = c.m.Apply({0, 0});
    p.half = c.size * 0.5f;
    const float sx = c.m.ScaleX(), sy = c.m.ScaleY();
    // Half the diagonal: 65 by 91 pixels gives about 112, so two unscaled cards with centres over
    // 224 pixels apart need no point test.
    p.radius = Vec2{p.half.x * sx, p.half.y * sy}.Length();
    return p;
}

bool Inside(const Prepared& box, Vec2 world) {
    const Vec2 l = box.inv.Apply(world);
    return l.x >= -box.half.x && l.x <= box.half.x && l.y >= -box.half.y && l.y <= box.half.y;
}

bool Collide(const Prepared& a, const Prepared& b) {
    if (!a.valid || !b.valid) return false;
    const Vec2 d = a.centre - b.centre;
    const float r = a.radius + b.radius;
    if (d.x * d.x + d.y * d.y > r * r) return false;
    for (const Vec2& p : a.points)
        if (Inside(b, p)) return true;
    // Both directions are needed: a small outline can lie inside a large one, between the large
    // one's points.
    for (const Vec2& p : b.points)
        if (Inside(a, p)) return true;
    return false;
}

}  // namespace

bool CardsCollide(const CardOutline& a, const CardOutline& b) {
    return Collide(Prepare(a), Prepare(b));
}

std::vector<CoverResult> ComputeCoverage(const std::vector<CardOutline>& cards) {
    std::vector<Prepared> prepared;
    prepared.reserve(cards.size());
    for (const auto& c : cards) prepared.push_back(Prepare(c));
    std::vector<CoverResult> out(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) {
        for (size_t j = i + 1; j < cards.size(); ++j) {
            if (cards[j].isPiece) continue;  // pieces never cover anything
            if (Collide(prepared[i], prepared[j])) {
                out[i].covered = true;
                out[i].coveredBy = static_cast<int>(j);
                break;
            }
        }
        // A bush covers its own card, so coveredBy stays -1.
        if (!out[i].covered && cards[i].hasBush) out[i].covered = true;
    }
    return out;
}

}  // namespace ks
