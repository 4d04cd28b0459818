/*
 * Builds clickable nodes whose hover and pressed pictures lie over the face as transparent
 * children and are faded in. Pointer events only set flags; Update turns those flags into fade
 * targets and copies the faded values to the sprites. IsQuiet repeats Update's conditions, so a
 * change to one of them must be made in the other too. A pointer click runs the action on release,
 * while Press runs it at once.
 */
#include "ui/button.h"

#include <algorithm>

#include "art/ui/ui_art.h"
#include "engine/image.h"

namespace ks {

namespace {
art::ButtonStyle StyleOf(ButtonLook look) {
    switch (look) {
        case ButtonLook::SECONDARY:
            return art::ButtonStyle::SECONDARY;
        case ButtonLook::DANGER:
            return art::ButtonStyle::DANGER;
        case ButtonLook::ROUND:
            return art::ButtonStyle::ROUND;
        case ButtonLook::PRIMARY:
            break;
    }
    return art::ButtonStyle::PRIMARY;
}
// Pictures are drawn at 100 units per world unit so their strokes keep proportion.
constexpr double kUnits = 100;
}  // namespace

Button& Button::Create(Node& parent, const std::string& name, const std::string& label, Vec2 size,
                       ButtonLook look, std::function<void()> action) {
    Node& n = parent.AddChild(name);
    const auto style = StyleOf(look);
    const double w = size.x * kUnits, h = size.y * kUnits;
    n.AddSprite(Image::FromSvg("button", art::ButtonSvg(w, h, style)), size);
    n.AddCollider(size);
    Button& b = n.Add<Button>();
    b.onClick = std::move(action);
    Node& hover = n.AddChild("hover");
    // A smaller z lies nearer the viewer: hover at -0.001, pressed at -0.002 and the label at
    // -0.003, so the label stays readable over both looks.
    hover.transform.localPosition.z = -0.001f;
    hover.AddSprite(Image::FromSvg("button-hover", art::ButtonHoverSvg(w, h, style)), size).alpha =
        0;
    Node& pressed = n.AddChild("pressed");
    pressed.transform.localPosition.z = -0.002f;
    pressed.AddSprite(Image::FromSvg("button-pressed", art::ButtonPressedSvg(w, h, style)), size)
        .alpha = 0;
    Node& text = n.AddChild("label");
    text.transform.localPosition = {0, size.y * 0.03f, -0.003f};
    Text& t = text.AddText(label, size.y * 0.42f, Font::SANS_BOLD);
    // A long label (a long word in another language) takes two lines, or is drawn smaller,
    // rather than running over the button's edge; the rounded ends keep a little room free.
    t.fitWidth = std::max(size.x * 0.6f, size.x - 0.5f * size.y);
    // For a button of 2.9 by 0.95 the width above is max(1.74, 2.425) = 2.425, and the lines may
    // fill 0.82 x 0.95 = 0.779 in height. The 0.6 share wins only for short buttons: 1 by 1 gives
    // 0.6 rather than 0.5.
    t.fitLines = 2;
    t.fitHeight = size.y * 0.82f;
    t.color = look == ButtonLook::SECONDARY ? Color::Hex(0x3d2610) : Color::Hex(0xfffaf0);
    t.outline = look == ButtonLook::SECONDARY ? 0.f : 0.06f;
    t.outlineColor = Color::Hex(0x1c2a12, 0.8f);
    b.label_ = &text;
    b.hoverLook_ = &hover;
    b.pressedLook_ = &pressed;
    return b;
}

// An icon button gets no label node, so label() stays null and SetLabel does nothing on it.
Button& Button::CreateIcon(Node& parent, const std::string& name, const std::string& icon,
                           float diameter, std::function<void()> action) {
    Node& n = parent.AddChild(name);
    const Vec2 size{diameter, diameter};
    n.AddSprite(Image::FromSvg("icon-" + icon, art::IconButtonSvg(icon)), size);
    // The clickable box is 92% of the picture's size, so the outermost rim does not react.
    n.AddCollider(size * 0.92f);
    Button& b = n.Add<Button>();
    b.onClick = std::move(action);
    Node& hover = n.AddChild("hover");
    hover.transform.localPosition.z = -0.001f;
    hover
        .AddSprite(
            Image::FromSvg("icon-hover", art::ButtonHoverSvg(100, 100, art::ButtonStyle::ROUND)),
            size)
        .alpha = 0;
    Node& pressed = n.AddChild("pressed");
    pressed.transform.localPosition.z = -0.002f;
    pressed
        .AddSprite(Image::FromSvg("icon-pressed",
                                  art::ButtonPressedSvg(100, 100, art::ButtonStyle::ROUND)),
                   size)
        .alpha = 0;
    b.hoverLook_ = &hover;
    b.pressedLook_ = &pressed;
    b.isRound_ = true;
    return b;
}

// A button without a collider counts as usable; one whose collider is switched off does not, even
// while interactable is still true.
bool Button::isFocusable() const {
    const BoxCollider* c = node().collider();
    return interactable && onClick && node().isActive() && (!c || c->enabled);
}

// Tests only the lock and the action. Whether the node is active and its collider enabled is
// answered by isFocusable, so ask that first.
void Button::Press() {
    if (interactable && onClick) onClick();
}

Vec2 Button::FocusSize() const {
    const Sprite* s = node().sprite();
    return s ? s->size : Vec2{1, 1};
}

void Button::SetLabel(const std::string& text) {
    if (label_ && label_->text()) label_->text()->text = text;
}

void Button::Start() {
    hover_.SetValue(0);
    pressed_.SetValue(0);
}

namespace {
// A locked button is shown slightly dimmed.
float Shade(bool interactable) {
    return interactable ? 1.f : 0.82f;
}
}  // namespace

void Button::Update(float dt) {
    hover_.SetTargetValue(interactable && hovered_ ? 1.f : 0.f);
    // The pressed look also needs the pointer over the button: dragging off fades it out while
    // down_ stays set, and dragging back fades it in again.
    pressed_.SetTargetValue(interactable && down_ && hovered_ ? 1.f : 0.f);
    if (hover_.Update(dt) && hoverLook_) hoverLook_->sprite()->alpha = hover_.value;
    if (pressed_.Update(dt) && pressedLook_) pressedLook_->sprite()->alpha = pressed_.value;
    if (Sprite* s = node().sprite()) {
        const float shade = Shade(interactable);
        s->color = {shade, shade, shade, 1};
    }
}

// Being at rest is not enough: a flag changed since the last Update leaves a value resting at its
// old target, so each value is also compared with the one wanted now. Red alone stands for the
// shade because Update gives all three channels the same number.
bool Button::IsQuiet() const {
    const Sprite* s = node().sprite();
    return hover_.isAtRest() && hover_.value == (interactable && hovered_ ? 1.f : 0.f) &&
           pressed_.isAtRest() &&
           pressed_.value == (interactable && down_ && hovered_ ? 1.f : 0.f) &&
           (!s || s->color.r == Shade(interactable));
}

void Button::OnPointerEnter(const PointerEvent&) {
    hovered_ = true;
}
void Button::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
}
void Button::OnPointerPress(const PointerEvent&) {
    // Remembers whether the button was usable when pressed, so a press on a locked button does not
    // become a click if it is unlocked before the release.
    down_ = interactable;
}

// The flag is cleared before the action runs, so the action finds the button already released. A
// release outside the button clears it too, without a click.
void Button::OnPointerRelease(const PointerEvent& e) {
    const bool wasDown = down_;
    down_ = false;
    if (wasDown && e.isOver && interactable && onClick) onClick();
}

}  // namespace ks
