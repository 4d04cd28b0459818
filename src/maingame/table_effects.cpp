/*
 * Runs the short animations that decorate plays. Spawn and Caption make a node, Animate hangs a
 * Tween on it, and the Tween drives a callback each frame until it destroys the node. Vanish and
 * Burst are built from these, with their start values captured so that each frame is worked out
 * from progress alone.
 */
#include "maingame/table_effects.h"

#include <cmath>

#include "engine/curves.h"
#include "engine/engine.h"
#include "engine/random.h"

namespace ks {

void Tween::Update(float dt) {
    // Time beyond the delay is not carried over exactly: with 0.04 left and a dt of 0.06, the
    // animation starts in this frame with the full 0.06 elapsed.
    if (delay > 0) {
        delay -= dt;
        if (delay > 0) return;
    }
    if (!started) {
        started = true;
        if (onStart) onStart();
    }
    elapsed += dt;
    // A duration of zero finishes in its first running frame, with progress 1.
    const float t = duration > 0 ? Clamp01(elapsed / duration) : 1.f;
    if (onUpdate) onUpdate(node(), t);
    if (t >= 1) {
        // The callback is moved out and the tween disabled before the call, so it cannot be run a
        // second time.
        auto done = std::move(onDone);
        onDone = nullptr;
        onUpdate = nullptr;
        enabled = false;
        if (done) done();
        // Destroyed last, so that onDone can still use the node.
        Engine::Get().Destroy(&node());
    }
}

namespace effects {

Node& Spawn(Node& parent, const std::string& name, const ImageRef& image, Vec2 size, Vec3 position,
            float rotation, const char* layer) {
    Node& n = parent.AddChild(name);
    n.transform.localPosition = position;
    n.transform.rotation = rotation;
    if (layer) n.SetLayer(layer);
    if (image) n.AddSprite(image, size);
    return n;
}

// The node itself is destroyed at the end, so pass only one that is meant to go.
Tween& Animate(Node& node, float duration, std::function<void(Node&, float)> onUpdate,
               std::function<void()> onDone, float delay) {
    Tween& t = node.Add<Tween>();
    t.duration = duration;
    t.delay = delay;
    t.onUpdate = std::move(onUpdate);
    t.onDone = std::move(onDone);
    return t;
}

Tween& Vanish(Node& node, float duration, float turns, float grow, std::function<void()> onDone) {
    const float rot0 = node.transform.rotation;
    const Vec2 s0 = node.transform.scale;
    return Animate(
        node, duration,
        [=](Node& n, float t) {
            // At e = 1, turns of 0.5 adds 180 degrees and grow of 0.5 gives 1.5 times the starting
            // size.
            const float e = Ease(t);
            n.transform.rotation = rot0 + 360.f * turns * e;
            n.transform.scale = s0 * (1 + grow * e);
            if (Sprite* s = n.sprite()) s->alpha = 1 - t;
        },
        std::move(onDone));
}

Node& Caption(Node& parent, const std::string& text, Vec3 position, float size, unsigned color,
              float duration) {
    Node& n = parent.AddChild("Caption");
    n.SetLayer("Effects");
    n.transform.localPosition = position;
    Text& tx = n.AddText(text, size, Font::SERIF_BOLD);
    tx.color = Color::Hex(color);
    tx.outline = 0.08f;
    tx.outlineColor = Color::Hex(0x2a1408);
    Animate(n, duration, [size, position](Node& node, float t) {
        // Pops in over the first fifth, holds, then rises and fades over the last third.
        const float in = Clamp01(t / 0.2f);
        // Swells to 1.25 halfway through the pop, at t = 0.1, and is back to about 1 at t = 0.2.
        const float pop = 1.f + 0.25f * std::sin(in * 3.14159f);
        const float out = Clamp01((t - 0.67f) / 0.33f);
        node.transform.scale = Vec2{pop, pop} * (0.6f + 0.4f * Ease(in));
        node.transform.localPosition.y = position.y + 0.6f * Ease(out);
        if (Text* x = node.text()) {
            x->alpha = in * (1 - out);
            x->size = size;
        }
    });
    return n;
}

void Burst(Node& parent, const std::function<ImageRef(int)>& imageOf, int count, Vec3 at,
           float size, float spread) {
    Random& rng = Random::Shared();
    for (int i = 0; i < count; ++i) {
        const float angle = rng.Range(0.f, 6.2831853f);
        const float speed = rng.Range(0.5f, 1.f) * spread;
        // The lift of 0.8 spread sends most pieces upward: the vertical speed lies between -0.2
        // and 1.8 times spread.
        const Vec2 v{std::cos(angle) * speed, std::sin(angle) * speed + spread * 0.8f};
        const float spin = rng.Range(-360.f, 360.f);
        Node& p = Spawn(parent, "Fragment", imageOf(i), {size, size}, at);
        Animate(p, 0.9f, [at, v, spin](Node& n, float t) {
            // Seconds since the start; the factor must match the duration given to Animate. The
            // fall term reaches 4.86 units at the end.
            const float s = t * 0.9f;
            n.transform.localPosition = {at.x + v.x * s, at.y + v.y * s - 6.f * s * s, at.z};
            n.transform.rotation = spin * t;
            if (Sprite* sp = n.sprite()) sp->alpha = 1 - t * t;
        });
    }
}

}  // namespace effects

}  // namespace ks
