/*
 * Moves a fixed number of birds across the camera's width, each on its own course. Start creates
 * the nodes and scatters the birds over the view. Update moves them, and a bird that has gone well
 * outside is given a new course by Launch and a wait before it shows again.
 */
#include "map/map_birds.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/random.h"

namespace ks {

namespace {
// The birds draw from a source of their own, so they never change a seeded run's deals.
Random& BirdRandom() {
    static Random r(0x62697264u);
    return r;
}
float Uniform(float lo, float hi) {
    return BirdRandom().Range(lo, hi);
}
}  // namespace

void MapBirds::Start() {
    for (int i = 0; i < kBirds; ++i) {
        Bird b;
        b.node = &node().AddChild("Bird");
        b.node->AddSprite(wingsUp, {0.56f, 0.28f});
        Launch(b, true);
        birds_.push_back(b);
    }
}

void MapBirds::Launch(Bird& b, bool first) {
    const float hw = Engine::Get().camera().width() / 2;
    const bool leftToRight = BirdRandom().Range(0, 2) == 0;
    const float speed = Uniform(0.9f, 1.6f);
    b.velocity = {leftToRight ? speed : -speed, Uniform(-0.12f, 0.12f)};
    // Later launches start 1 beyond the edge, inside the 1.5 margin Update tests, so a new bird
    // isn't sent back at once.
    b.at = {first ? Uniform(-hw, hw) : (leftToRight ? -hw - 1 : hw + 1), Uniform(-1.5f, 3.8f)};
    b.wait = first ? 0 : Uniform(2, 9);
    b.flap = Uniform(0, 1);
    b.drift = Uniform(0, 6.28f);
    if (b.node) {
        b.node->transform.SetScale(Uniform(0.75f, 1.15f));
        if (Sprite* s = b.node->sprite()) s->flipX = !leftToRight;
    }
}

void MapBirds::Update(float dt) {
    const float hw = Engine::Get().camera().width() / 2;
    for (Bird& b : birds_) {
        if (b.wait > 0) {
            b.wait -= dt;
            b.node->SetActive(false);
            continue;
        }
        b.node->SetActive(true);
        b.at.x += b.velocity.x * dt;
        b.at.y += b.velocity.y * dt;
        b.drift += dt;
        b.flap += dt * 3.2f;
        // flap counts wing beats, 3.2 a second; the first half of a beat has the wings up.
        const bool up = std::fmod(b.flap, 1.f) < 0.5f;
        if (Sprite* s = b.node->sprite()) s->image = up ? wingsUp : wingsDown;
        // The sway goes into the drawn place alone, so b.at keeps a straight course for the edge
        // test.
        b.node->transform.localPosition = {b.at.x, b.at.y + 0.15f * std::sin(b.drift * 1.7f), -1};
        if (b.at.x < -hw - 1.5f || b.at.x > hw + 1.5f || b.at.y > 5.5f || b.at.y < -4)
            Launch(b, false);
    }
}

}  // namespace ks
