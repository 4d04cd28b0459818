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
    // These two note that a behaviour has no update of its own (see IsQuiet).
    virtual void Update(float /*dt*/) { emptyUpdates_ |= 1; }
    virtual void LateUpdate(float /*dt*/) { emptyUpdates_ |= 2; }
    // Called when the node is destroyed (or the screen unloaded), before anything is freed.
    virtual void OnDestroy() {}
    // True while Update and LateUpdate change nothing until an event arrives or a frame the
    // behaviour asked for comes (Engine::RequestFrameIn). When every behaviour of the screen
    // says so, the frame loop sleeps right after a frame, and long: nothing is polled.
    // Anything that counts time or moves without announcing its next change says false, as
    // does, until it says otherwise, any behaviour with an update of its own.
    virtual bool IsQuiet() const { return emptyUpdates_ == 3; }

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
    unsigned char emptyUpdates_ = 0;
};

}  // namespace ks
