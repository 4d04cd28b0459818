#pragma once
// A scene object: a name, an active flag, a transform, a drawing layer, optional sprite,
// text and collider, and behaviours. A node owns its children; it dies with its parent,
// with its screen, or through Engine::Destroy (at the end of a frame, optionally delayed).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/transform.h"

namespace ks {

class Node {
  public:
    explicit Node(std::string name = {});
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    Transform transform;

    // Activity: a node is active when it and all its parents are.
    bool isActiveSelf() const { return active_; }
    bool isActive() const;
    void SetActive(bool active) { active_ = active; }

    // Layer by name; a node without one uses its parent's ("Default" at the top).
    void SetLayer(std::string_view layer);
    int layerIndex() const;
    // The layer this node names itself, or -1 when it inherits its parent's.
    int ownLayer() const { return layer_; }

    // Tree.
    Node* parent() const { return parent_; }
    Node& AddChild(std::string childName = {});
    Node& AddChild(std::unique_ptr<Node> child);
    // Moves this node under another parent; with keepWorld the world position stays.
    void SetParent(Node& newParent, bool keepWorld = false);
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* Child(std::string_view childName) const;
    // A descendant by path of names, "panel/ok/label".
    Node* Find(std::string_view path) const;
    // The first descendant with that name, depth first.
    Node* FindDeep(std::string_view descendantName) const;
    bool isDescendantOf(const Node& ancestor) const;

    // Components.
    Sprite& AddSprite();
    Sprite& AddSprite(ImageRef image, Vec2 size);
    Sprite* sprite() { return sprite_ ? &*sprite_ : nullptr; }
    const Sprite* sprite() const { return sprite_ ? &*sprite_ : nullptr; }
    Text& AddText();
    Text& AddText(std::string text, float size, Font font = Font::SANS);
    Text* text() { return text_ ? &*text_ : nullptr; }
    const Text* text() const { return text_ ? &*text_ : nullptr; }
    BoxCollider& AddCollider(Vec2 size, Vec2 center = {});
    BoxCollider* collider() { return collider_ ? &*collider_ : nullptr; }
    const BoxCollider* collider() const { return collider_ ? &*collider_ : nullptr; }

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *b;
        Attach(std::move(b));
        return ref;
    }
    template <class T>
    T* Get() const {
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetInParents() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->Get<T>()) return t;
        return nullptr;
    }
    // Every T on this node and its descendants, depth first (inactive ones too when asked).
    template <class T>
    void GetInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !active_) return;
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        for (const auto& c : children_) c->GetInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    // World space.
    Affine2 WorldMatrix() const;
    Vec3 WorldPosition() const;
    float WorldDepth() const;
    float WorldRotation() const;
    void SetWorldPosition(Vec3 world);

    // Set once Engine::Destroy has taken the node; it is gone at the end of the frame.
    bool isDestroyed() const { return destroyed_; }
    // A token that expires when the node is freed (see NodeRef).
    std::weak_ptr<const void> lifetime() const { return life_; }

  private:
    friend class Engine;
    void Attach(std::unique_ptr<Behaviour> b);
    std::unique_ptr<Node> Release(Node& child);
    void CallOnDestroy();

    bool active_ = true;
    bool destroyed_ = false;
    int layer_ = -1;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::optional<Sprite> sprite_;
    std::optional<Text> text_;
    std::optional<BoxCollider> collider_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::shared_ptr<const void> life_;
};

// A pointer to a node that knows when the node has been freed.
class NodeRef {
  public:
    NodeRef() = default;
    NodeRef(Node* node)
        : node_(node), life_(node ? node->lifetime() : std::weak_ptr<const void>{}) {}
    Node* get() const { return life_.expired() ? nullptr : node_; }
    explicit operator bool() const { return get() != nullptr; }
    Node* operator->() const { return get(); }
    bool operator==(const NodeRef& o) const { return get() == o.get(); }

  private:
    Node* node_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace ks
