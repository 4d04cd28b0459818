#pragma once
// A horizontal slider: a track, a fill up to the knob, and a knob the pointer drags. Its
// value runs from 0 (left) to 1 (right); a press anywhere on the track jumps there. Screen
// containers lock it like any picture that takes the pointer (its collider is switched off).
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "ui/focusable.h"

namespace ks {

class Slider : public Behaviour, public Focusable {
  public:
    float value = 0;
    bool interactable = true;
    // Told on every change the pointer makes, with the new value.
    std::function<void(float)> onValueChanged;

    // A slider node under parent: the track is `width` x `height` world units; the knob is
    // a little taller than the track.
    static Slider& Create(Node& parent, const std::string& name, float width, float height);

    // Sets the value (clamped to 0..1) without telling anyone.
    void SetValue(float v);
    // The value a world point stands for, along the track.
    float ValueAt(Vec2 world) const;
    float width() const { return width_; }
    bool isDragging() const { return dragging_; }
    Node* knob() const { return knob_; }

    // Left and Right move a focused slider by a tenth, to its ends exactly.
    static constexpr float kKeyStep = 0.1f;
    bool isFocusable() const override;
    bool Nudge(int direction) override;
    Vec2 FocusSize() const override { return {width_ + 0.3f, height_ + 0.35f}; }

    void OnPointerPress(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerRelease(const PointerEvent& e) override;

  private:
    void MoveTo(Vec2 world);
    void Place();

    Node* knob_ = nullptr;
    Node* fill_ = nullptr;
    float width_ = 1, height_ = 0.2f;
    bool dragging_ = false;
};

}  // namespace ks
