/*
 * Turns the pointer's state into calls on the behaviours of nodes. Dispatch asks HitTest for the
 * node under the pointer and compares it with the one remembered from the previous call, which
 * decides between exit and enter or over. Button 0 has a remembered node of its own, so drag and
 * release go to the node that took the press even after the pointer has left it.
 */
#include "engine/pointer_dispatcher.h"

#include "engine/input.h"

namespace ks {

namespace {

struct Best {
    Node* node = nullptr;
    int layer = -1;
    float depth = 0;
    uint32_t order = 0;
};

// Walks the tree once, carrying each node's world transform down as drawing does.
void Search(const Node& node, const Affine2& parentWorld, int parentLayer, uint32_t& order,
            Vec2 world, Best& best) {
    if (!node.isActiveSelf() || node.isDestroyed()) return;
    const Affine2 nodeWorld = parentWorld * node.transform.LocalMatrix();
    // A negative own layer inherits: a node with -1 under a parent on layer 3 competes on layer 3.
    const int layer = node.ownLayer() >= 0 ? node.ownLayer() : parentLayer;
    const uint32_t mine = order++;
    if (const BoxCollider* c = node.collider(); c && c->enabled && c->Contains(nodeWorld, world)) {
        const float depth = node.WorldDepth();
        // Depth counts only within a layer, and tree order only at equal depth: layer 2 at depth 9
        // beats layer 1 at depth 0.
        const bool better = !best.node || layer > best.layer ||
                            (layer == best.layer &&
                             (depth < best.depth || (depth == best.depth && mine > best.order)));
        if (better) best = {const_cast<Node*>(&node), layer, depth, mine};
    }
    for (const auto& child : node.children()) Search(*child, nodeWorld, layer, order, world, best);
}

template <class F>
void Send(Node* node, F&& f) {
    if (!node) return;
    // Copy: a handler may add behaviours to the node.
    std::vector<Behaviour*> targets;
    for (const auto& b : node->behaviours())
        if (b->enabled) targets.push_back(b.get());
    for (Behaviour* b : targets) f(*b);
}

}  // namespace

Node* PointerDispatcher::HitTest(const std::vector<const Node*>& roots, Vec2 world) {
    Best best;
    uint32_t order = 0;
    for (const Node* root : roots) {
        if (!root || !root->isActive()) continue;
        const Node* p = root->parent();
        // A root may hang inside a larger tree, so the walk starts from its parent's transform and
        // layer.
        Search(*root, p ? p->WorldMatrix() : Affine2{}, p ? p->layerIndex() : root->layerIndex(),
               order, world, best);
    }
    return best.node;
}

void PointerDispatcher::Dispatch(const Input& input, const std::vector<const Node*>& roots) {
    PointerEvent ev{input.pointerScreen(), input.pointerWorld(), true};
    Node* hit = input.isPointerInWindow() ? HitTest(roots, ev.world) : nullptr;

    Node* old = hovered_.get();
    if (old != hit) {
        Send(old, [&](Behaviour& b) { b.OnPointerExit(ev); });
        // Set between the two sends: exit handlers still see the old node in hovered(), enter
        // handlers the new one.
        hovered_ = hit;
        Send(hit, [&](Behaviour& b) { b.OnPointerEnter(ev); });
    } else {
        Send(hit, [&](Behaviour& b) { b.OnPointerOver(ev); });
    }

    if (input.isButtonPressed(0) && hit) {
        pressed_ = hit;
        Send(hit, [&](Behaviour& b) { b.OnPointerPress(ev); });
    } else if (input.isButtonDown(0) && pressed_) {
        Send(pressed_.get(), [&](Behaviour& b) { b.OnPointerDrag(ev); });
    }
    if (input.isButtonReleased(0)) {
        Node* p = pressed_.get();
        // Cleared before the handlers run, so pressed() is already empty inside OnPointerRelease.
        pressed_ = {};
        ev.isOver = p && p == hit;
        Send(p, [&](Behaviour& b) { b.OnPointerRelease(ev); });
    }
}

}  // namespace ks
