/*
 * Keeps a tree in which a parent owns its children and a child points back without owning.
 * Activity, layer and world values are not cached but worked out by walking up the parent links at
 * each call, so a change to an ancestor shows at once. Release and AddChild keep ownership and the
 * parent link in step, and SetParent moves a node by using one after the other. On destruction the
 * behaviours of the whole subtree are told first, and only then is anything freed.
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/layers.h"

namespace ks {

// The number behind life_ is never used; what counts is that it goes with the node, which makes
// the tokens from lifetime() expire.
Node::Node(std::string n) : name(std::move(n)), life_(std::make_shared<int>(0)) {}

Node::~Node() {
    // Children go first, so a behaviour's OnDestroy still sees its parent.
    CallOnDestroy();
    // Each child's destructor calls CallOnDestroy again, which finds node_ already cleared and
    // tells nobody twice.
    children_.clear();
    behaviours_.clear();
}

// Children are told before this node's own behaviours. OnDestroy must not add or remove children
// or behaviours on the nodes being walked, as that would upset these loops.
void Node::CallOnDestroy() {
    for (auto& c : children_) c->CallOnDestroy();
    for (auto& b : behaviours_) {
        if (b->node_) b->OnDestroy();
        b->node_ = nullptr;  // guards against a second call
    }
}

bool Node::isActive() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::SetLayer(std::string_view layer) {
    // An empty name goes back to inheriting, which -1 stands for.
    layer_ = layer.empty() ? -1 : LayerIndex(layer);
}

int Node::layerIndex() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->layer_ >= 0) return n->layer_;
    return LayerIndex("Default");
}

Node& Node::AddChild(std::string childName) {
    return AddChild(std::make_unique<Node>(std::move(childName)));
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    // The reference outlasts later additions: when the vector grows it moves the owning pointers,
    // not the nodes.
    return *children_.back();
}

std::unique_ptr<Node> Node::Release(Node& child) {
    // Matched by address, since siblings may share a name. Only direct children are found; for
    // others the result is null.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

void Node::SetParent(Node& newParent, bool keepWorld) {
    // Moving a node under itself or its own descendant would close a loop in the tree, and the
    // walks up to the root would never end.
    if (&newParent == parent_ || &newParent == this || newParent.isDescendantOf(*this)) return;
    // Read while the old parents are still linked, as detaching changes the result.
    const Vec3 world = WorldPosition();
    std::unique_ptr<Node> self = parent_ ? parent_->Release(*this) : nullptr;
    if (!self) return;  // a root node cannot be moved; it is owned elsewhere
    newParent.AddChild(std::move(self));
    if (keepWorld) SetWorldPosition(world);
}

Node* Node::Child(std::string_view childName) const {
    for (const auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

// Each round matches one part of the path among direct children: "panel/ok" finds panel, then ok
// inside it. A missing part gives null, and so does an empty path.
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        const auto slash = path.find('/');
        n = n->Child(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(n == this ? nullptr : n);
}

// A child's whole subtree is searched before its next sibling, so a deep match there wins over a
// shallower one further on.
Node* Node::FindDeep(std::string_view descendantName) const {
    for (const auto& c : children_) {
        if (c->name == descendantName) return c.get();
        if (Node* found = c->FindDeep(descendantName)) return found;
    }
    return nullptr;
}

bool Node::isDescendantOf(const Node& ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

Sprite& Node::AddSprite() {
    // A second call discards the sprite already there and starts again from the defaults.
    sprite_.emplace();
    return *sprite_;
}

Sprite& Node::AddSprite(ImageRef image, Vec2 size) {
    Sprite& s = AddSprite();
    s.image = std::move(image);
    s.size = size;
    return s;
}

Text& Node::AddText() {
    text_.emplace();
    return *text_;
}

Text& Node::AddText(std::string t, float size, Font font) {
    Text& x = AddText();
    x.text = std::move(t);
    x.size = size;
    x.font = font;
    return x;
}

BoxCollider& Node::AddCollider(Vec2 size, Vec2 center) {
    collider_.emplace();
    collider_->size = size;
    collider_->center = center;
    return *collider_;
}

void Node::Attach(std::unique_ptr<Behaviour> b) {
    b->node_ = this;
    behaviours_.push_back(std::move(b));
}

Affine2 Node::WorldMatrix() const {
    Affine2 m = transform.LocalMatrix();
    // Each ancestor is multiplied in on the left, so the node's own map acts first and the root's
    // last.
    for (const Node* n = parent_; n; n = n->parent_) m = n->transform.LocalMatrix() * m;
    return m;
}

// A plain sum of z up to the root; rotation and scale do not affect it.
float Node::WorldDepth() const {
    float z = 0;
    for (const Node* n = this; n; n = n->parent_) z += n->transform.localPosition.z;
    return z;
}

Vec3 Node::WorldPosition() const {
    const Affine2 m = WorldMatrix();
    return {m.tx, m.ty, WorldDepth()};
}

// Adds up the angles without wrapping them: 270 under 180 gives 450.
float Node::WorldRotation() const {
    float r = 0;
    for (const Node* n = this; n; n = n->parent_) r += n->transform.rotation;
    return r;
}

void Node::SetWorldPosition(Vec3 world) {
    if (!parent_) {
        transform.localPosition = world;
        return;
    }
    const Affine2 pm = parent_->WorldMatrix();
    Affine2 inv;
    Vec2 local = world.xy();
    // A parent with a scale of 0 has no inverse; the world x and y are then stored as local ones.
    if (pm.Inverse(inv)) local = inv.Apply(world.xy());
    transform.localPosition = {local.x, local.y, world.z - parent_->WorldDepth()};
}

bool BoxCollider::Contains(const Node& owner, Vec2 worldPoint) const {
    return Contains(owner.WorldMatrix(), worldPoint);
}

bool BoxCollider::Contains(const Affine2& ownerWorld, Vec2 worldPoint) const {
    Affine2 inv;
    if (!ownerWorld.Inverse(inv)) return false;
    // Brings the point into the owner's space, so the box turns and scales with the node. Edges
    // count as inside: size (4, 2) around center (1, 0) covers x from -1 to 3 and y from -1 to 1.
    const Vec2 p = inv.Apply(worldPoint) - center;
    return p.x >= -size.x / 2 && p.x <= size.x / 2 && p.y >= -size.y / 2 && p.y <= size.y / 2;
}

}  // namespace ks
