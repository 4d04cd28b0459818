#pragma once
// Game logic attached to a node. The engine calls Start once before the first Update, then
// Update and LateUpdate every frame while the node is active and the behaviour enabled.
// Pointer events arrive on the node whose collider is the nearest under the pointer.
#include "engine/math.h"

namespace ks {

class Node;

struct PointerEvent {
    Vec2 screen;  // pixels, origin top-left
    Vec2 world;
    bool isOver = true;  // for release: the pointer is still over the pressed node
};

class Behaviour {
  public:
    virtual ~Behaviour() = default;

    Node& node() const { return *node_; }
    bool enabled = true;

    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    // Called when the node is destroyed (or the screen unloaded), before anything is freed.
    virtual void OnDestroy() {}

    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerOver(const PointerEvent&) {}
    virtual void OnPointerPress(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerRelease(const PointerEvent&) {}

  private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    bool started_ = false;
};

}  // namespace ks
