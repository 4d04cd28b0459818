/*
 * Turns pointer positions and arrow keys into a value from 0 to 1 and moves the knob and fill to
 * match. Press, drag and release go through MoveTo and ValueAt, keys through Nudge; both paths end
 * in SetValue, which calls Place. SetValue stays silent, so MoveTo and Nudge call onValueChanged
 * themselves, and only when the value differs.
 */
#include "ui/slider.h"

#include <cmath>

#include "art/ui/ui_art.h"
#include "engine/image.h"

namespace ks {

Slider& Slider::Create(Node& parent, const std::string& name, float width, float height) {
    Node& n = parent.AddChild(name);
    const float knobSize = height * 2.2f;
    n.AddSprite(Image::FromSvg("slider-track", art::SliderTrackSvg(width * 100, height * 100)),
                {width, height});
    // The whole track and the knob's reach take the pointer.
    n.AddCollider({width + knobSize, knobSize});
    Slider& s = n.Add<Slider>();
    s.width_ = width;
    s.height_ = height;

    Node& fill = n.AddChild("fill");
    fill.transform.localPosition.z = -0.001f;
    Sprite& fs = fill.AddSprite();
    fs.color = Color::Hex(0x5f9f46);
    // With the pivot on the left edge, a longer fill grows to the right only.
    fs.pivot = {0, 0.5f};
    fs.size = {0, height * 0.5f};
    s.fill_ = &fill;

    Node& knob = n.AddChild("knob");
    knob.transform.localPosition.z = -0.002f;
    knob.AddSprite(Image::FromSvg("slider-knob", art::SliderKnobSvg()), {knobSize, knobSize});
    s.knob_ = &knob;
    s.Place();
    return s;
}

void Slider::SetValue(float v) {
    value = Clamp01(v);
    Place();
}

void Slider::Place() {
    // At width 4 and value 0.25, left is -2, the knob sits at -1 and the fill is 1 long.
    const float left = -width_ / 2;
    if (knob_) knob_->transform.localPosition.x = left + value * width_;
    if (fill_) {
        fill_->transform.localPosition.x = left;
        fill_->sprite()->size.x = value * width_;
    }
}

float Slider::ValueAt(Vec2 world) const {
    Affine2 inv;
    // Without an inverse, as at scale 0, the current value comes back and MoveTo changes nothing.
    if (!node().WorldMatrix().Inverse(inv) || width_ <= 0) return value;
    const Vec2 local = inv.Apply(world);
    // The last pixel of either end is that end: a volume pulled all the way left is off.
    constexpr float kEnd = 0.01f;
    // At width 4, x = 1 gives 0.75, while x = -1.97 gives 0.0075, which snaps to 0.
    const float v = Clamp01((local.x + width_ / 2) / width_);
    return v <= kEnd ? 0.f : (v >= 1 - kEnd ? 1.f : v);
}

void Slider::MoveTo(Vec2 world) {
    const float v = ValueAt(world);
    if (v == value) return;
    SetValue(v);
    if (onValueChanged) onValueChanged(value);
}

bool Slider::isFocusable() const {
    const BoxCollider* c = node().collider();
    return interactable && node().isActive() && (!c || c->enabled);
}

// From 0.37, a step right makes 0.47, which rounds to 0.5.
bool Slider::Nudge(int direction) {
    if (!isFocusable()) return false;
    // Whole tenths, so a few presses land exactly on either end.
    const float v =
        Clamp01(std::round((value + kKeyStep * static_cast<float>(direction)) * 10) / 10);
    if (v != value) {
        SetValue(v);
        if (onValueChanged) onValueChanged(value);
    }
    // True even at an end, so KeyboardFocus doesn't take the arrow as a step to another control.
    return true;
}

void Slider::OnPointerPress(const PointerEvent& e) {
    if (!interactable) return;
    dragging_ = true;
    MoveTo(e.world);
}

void Slider::OnPointerDrag(const PointerEvent& e) {
    if (dragging_ && interactable) MoveTo(e.world);
}

void Slider::OnPointerRelease(const PointerEvent& e) {
    if (dragging_ && interactable) MoveTo(e.world);
    // Cleared even if interactable went false mid-drag, so the drag can't resume later.
    dragging_ = false;
}

}  // namespace ks
