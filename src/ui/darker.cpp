/*
 * Stretches a black sprite with a collider over the camera's view on each update, and ties its
 * opacity, visibility and collider to the fade value.
 */
#include "ui/darker.h"

#include "engine/engine.h"

namespace ks {

Darker::Darker() : SingleInstance(this) {}
Darker::~Darker() = default;

Darker& Darker::Create(Node& parent, float depth) {
    Node& n = parent.AddChild("Darker");
    n.SetLayer("PopUps");
    n.transform.localPosition.z = depth;
    Sprite& s = n.AddSprite();
    s.color = Color::Black();
    s.alpha = 0;
    // The collider starts switched off, so a new darker takes no clicks before its first update.
    n.AddCollider({1, 1}).enabled = false;
    return n.Add<Darker>();
}

// Only the depth matters here: Update moves x and y back to the camera but keeps the world depth
// set by this call.
void Darker::PlaceBehind(float popUpDepth) {
    Vec3 p = node().WorldPosition();
    p.z = popUpDepth + kGap;
    node().SetWorldPosition(p);
}

bool Darker::IsQuiet() const {
    const Camera& cam = Engine::Get().camera();
    const Node& n = node();
    const Vec3 at = n.WorldPosition();
    const Sprite* s = n.sprite();
    return show.isAtRest() && at.x == cam.position.x && at.y == cam.position.y && s &&
           s->size.x == cam.width() + 2 && s->size.y == cam.height + 2;
}

void Darker::Update(float dt) {
    show.Update(dt);
    const Camera& cam = Engine::Get().camera();
    Node& n = node();
    // Cover the whole window wherever the parent sits.
    n.SetWorldPosition({cam.position.x, cam.position.y, n.WorldDepth()});
    // The 2 extra units reach one unit past each edge. IsQuiet compares with the same sums, so
    // both must change together.
    const Vec2 size{cam.width() + 2, cam.height + 2};
    Sprite* s = n.sprite();
    s->size = size;
    // Halfway through the fade this gives 0.65 x 0.5 = 0.325.
    s->alpha = 0.65f * show.value;
    s->visible = show.value > 0;
    n.collider()->size = size;
    n.collider()->enabled = show.value > 0;
}

}  // namespace ks
