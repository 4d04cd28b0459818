#include "ui/tick_box.h"

#include "art/ui/ui_art.h"
#include "ui/ui_hooks.h"

namespace ks {

TickBox& TickBox::Create(Node& parent, const std::string& name, float boxSize,
                         const std::string& labelKey, std::function<void()> action) {
    static const ImageRef off = Image::FromSvg("tick-off", art::TickSvg(false));
    static const ImageRef on = Image::FromSvg("tick-on", art::TickSvg(true));
    TickBox& t = Create(parent, name, {boxSize, boxSize}, off, on, std::move(action));
    Node& n = t.node();
    Node& label = n.AddChild("label");
    label.transform.localPosition = {boxSize * 0.75f, 0, -0.001f};
    Text& text = label.AddText(UiHooks::Text(labelKey), boxSize * 0.62f, Font::SANS_BOLD);
    text.align = TextAlign::LEFT;
    text.color = Color::Hex(0x3d2610);
    t.label_ = &label;
    // The label takes clicks too: the box is small, its words are not.
    const float labelWidth = boxSize * 0.62f * 0.55f * static_cast<float>(text.text.size());
    const float w = boxSize + labelWidth + boxSize * 0.25f;
    n.collider()->size = {w, boxSize * 1.1f};
    n.collider()->center = {w / 2 - boxSize / 2, 0};
    return t;
}

TickBox& TickBox::Create(Node& parent, const std::string& name, Vec2 size, ImageRef offImage,
                         ImageRef onImage, std::function<void()> action) {
    Node& n = parent.AddChild(name);
    n.AddCollider(size);
    TickBox& t = n.Add<TickBox>();
    t.onClick = std::move(action);
    Node& off = n.AddChild("off");
    off.AddSprite(std::move(offImage), size);
    Node& on = n.AddChild("on");
    on.transform.localPosition.z = -0.0005f;
    on.AddSprite(std::move(onImage), size);
    t.off_ = &off;
    t.on_ = &on;
    t.SetOn(false);
    return t;
}

void TickBox::SetOn(bool onState) {
    isOn = onState;
    if (off_) off_->SetActive(!onState);
    if (on_) on_->SetActive(onState);
}

// Locked with its screen, a switch's collider is off; it takes keys only when it takes clicks.
bool TickBox::isFocusable() const {
    const BoxCollider* c = node().collider();
    return interactable && onClick && node().isActive() && c && c->enabled;
}

void TickBox::Press() {
    if (interactable && onClick) onClick();
}

// Around the box and its label: what the pointer may click.
Vec2 TickBox::FocusSize() const {
    const BoxCollider* c = node().collider();
    return c ? c->size : Vec2{1, 1};
}

Vec2 TickBox::FocusCenter() const {
    const BoxCollider* c = node().collider();
    return c ? c->center : Vec2{};
}

void TickBox::Update(float) {
    // A gentle lift while the pointer is over it, so it reads as something to press.
    const float s = interactable && hovered_ ? 1.06f : 1.f;
    for (Node* look : {off_, on_})
        if (look) look->transform.SetScale(down_ && hovered_ ? 0.94f : s);
}

void TickBox::OnPointerPress(const PointerEvent&) {
    down_ = interactable;
}

void TickBox::OnPointerRelease(const PointerEvent& e) {
    const bool wasDown = down_;
    down_ = false;
    if (wasDown && e.isOver && interactable && onClick) onClick();
}

}  // namespace ks
