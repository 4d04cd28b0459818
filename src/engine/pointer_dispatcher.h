#pragma once
// Sends pointer events to the nearest enabled collider under the pointer: the one drawn
// on top (highest layer, then smallest depth, then latest in the tree).
#include <vector>

#include "engine/node.h"

namespace ks {

class Input;

class PointerDispatcher {
  public:
    // The topmost active node whose enabled collider holds the world point.
    static Node* HitTest(const std::vector<const Node*>& roots, Vec2 world);

    // Enter/exit/over for hovering, press, drag while held, release to the pressed node.
    void Dispatch(const Input& input, const std::vector<const Node*>& roots);
    void Reset() {
        hovered_ = {};
        pressed_ = {};
    }
    Node* hovered() const { return hovered_.get(); }
    Node* pressed() const { return pressed_.get(); }

  private:
    NodeRef hovered_, pressed_;
};

}  // namespace ks
