/*
 * Places the figure on each Update by easing along the line from from_ to to_ and adding a hop and
 * a bob to its height.
 */
#include "map/map_traveler.h"

#include <algorithm>
#include <cmath>

#include "engine/curves.h"
#include "engine/node.h"

namespace ks {

void MapTraveler::PlaceAt(Vec2 at) {
    from_ = to_ = at;
    walkPer_ = 1;
    Update(0);
}

void MapTraveler::WalkTo(Vec2 at) {
    const Vec3 p = node().transform.localPosition;
    from_ = {p.x - kOffset.x, p.y - kOffset.y};
    to_ = at;
    const float distance = std::hypot(to_.x - from_.x, to_.y - from_.y);
    walkPer_ = 0;
    // The speed is one over the walk's seconds: 350 units take 0.5 s, while 1400 would take 2 s
    // and are held to 1.6.
    walkSpeed_ = 1.f / std::clamp(distance / 700.f, 0.45f, 1.6f);
    if (Sprite* s = node().sprite()) s->flipX = to_.x < from_.x;
}

void MapTraveler::Update(float dt) {
    bobTime_ += dt;
    Vec2 at = to_;
    float hop = 0;
    if (walkPer_ < 1) {
        walkPer_ = std::min(1.f, walkPer_ + walkSpeed_ * dt);
        const float e = Ease(walkPer_);
        at = {from_.x + (to_.x - from_.x) * e, from_.y + (to_.y - from_.y) * e};
        // The hop is zero at both ends and 30 units high halfway.
        hop = 30 * std::sin(walkPer_ * 3.14159265f);
    }
    const float bob = bobHeight * 0.5f * (1 - std::cos(bobTime_ * 2 * 3.14159265f));
    node().transform.localPosition.x = at.x + kOffset.x;
    node().transform.localPosition.y = at.y + kOffset.y + bob + hop;
}

}  // namespace ks
