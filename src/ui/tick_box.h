#pragma once
// A two-state switch: an "off" and an "on" picture (a check box by default) with a label
// beside it. A click runs the action, which decides the new state and shows it with SetOn;
// so a switch that may not change (a locked setting) simply keeps its look.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/node.h"
#include "ui/focusable.h"

namespace ks {

class TickBox : public Behaviour, public Focusable {
  public:
    bool isOn = false;
    bool interactable = true;
    std::function<void()> onClick;

    // A switch node under parent: the box is `boxSize` world units square; the label (the
    // text of a key of the text table) stands to its right.
    static TickBox& Create(Node& parent, const std::string& name, float boxSize,
                           const std::string& labelKey, std::function<void()> onClick);
    // The same with pictures of its own for the two states.
    static TickBox& Create(Node& parent, const std::string& name, Vec2 size, ImageRef offImage,
                           ImageRef onImage, std::function<void()> onClick);

    void SetOn(bool on);
    Node* offLook() const { return off_; }
    Node* onLook() const { return on_; }
    Node* label() const { return label_; }

    bool isFocusable() const override;
    void Press() override;
    Vec2 FocusSize() const override;
    Vec2 FocusCenter() const override;

    void Update(float dt) override;
    void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void OnPointerExit(const PointerEvent&) override { hovered_ = false; }
    void OnPointerPress(const PointerEvent&) override;
    void OnPointerRelease(const PointerEvent& e) override;

  private:
    Node* off_ = nullptr;
    Node* on_ = nullptr;
    Node* label_ = nullptr;
    bool hovered_ = false, down_ = false;
};

}  // namespace ks
