/*
 * Lays hover, clicked and disabled pictures over a normal one, fading the first two and switching
 * the third on and off. Pointer events set fade targets, and Update moves the values and copies
 * them to the sprites. While UiHooks reports the main game blocked, a release runs no action and
 * the hover look fades out.
 */
#include "ui/game_button.h"

#include "ui/ui_hooks.h"

namespace ks {

GameButton& GameButton::Create(Node& parent, const std::string& name, ImageRef normal,
                               ImageRef hover, ImageRef clicked, ImageRef disabled, Vec2 size,
                               std::function<void()> act) {
    Node& n = parent.AddChild(name);
    n.AddSprite(normal, size);
    n.AddCollider(size);
    GameButton& b = n.Add<GameButton>();
    // The sprite above took its picture before this move. From here on the parameters are moved
    // from, so the looks below read the button's own fields.
    b.normalImage = std::move(normal);
    b.hoverImage = std::move(hover);
    b.clickedImage = std::move(clicked);
    b.disabledImage = std::move(disabled);
    b.action = std::move(act);
    auto look = [&](const char* lookName, const ImageRef& img, float dz) -> Node* {
        // A look without a picture gets no node and its pointer stays null, which is why each use
        // of a look tests it first.
        if (!img) return nullptr;
        Node& l = n.AddChild(lookName);
        l.transform.localPosition.z = dz;
        l.AddSprite(img, size).visible = false;
        return &l;
    };
    b.hoverLook_ = look("hover", b.hoverImage, -0.001f);
    b.clickedLook_ = look("clicked", b.clickedImage, -0.002f);
    b.disabledLook_ = look("disabled", b.disabledImage, -0.003f);
    return b;
}

void GameButton::Start() {
    isEnabled = true;
    if (changeSpeed == 0) changeSpeed = 2;
    // The speed is handed over once here, so changing changeSpeed later does not alter the running
    // fades.
    hoverAlpha.SetSpeed(changeSpeed);
    clickedAlpha.SetSpeed(changeSpeed);
    for (Node* l : {hoverLook_, clickedLook_, disabledLook_})
        if (l) l->sprite()->visible = false;
}

void GameButton::EnableButton() {
    isEnabled = true;
    if (disabledLook_) disabledLook_->sprite()->visible = false;
}

void GameButton::DisableButton() {
    isEnabled = false;
    // Both values are set outright rather than given a target, as the disabled look takes over at
    // once.
    hoverAlpha.SetValue(0);
    clickedAlpha.SetValue(0);
    if (disabledLook_) disabledLook_->sprite()->visible = true;
}

void GameButton::OnPointerEnter(const PointerEvent&) {
    if (isEnabled) hoverAlpha.SetTargetValue(UiHooks::isMainGameBlockedNow() ? 0.f : 1.f);
}

void GameButton::OnPointerExit(const PointerEvent&) {
    // Not tied to isEnabled, so a hover look can still fade out after the button is disabled.
    hoverAlpha.SetTargetValue(0);
}

void GameButton::OnPointerPress(const PointerEvent&) {
    if (isEnabled && !UiHooks::isMainGameBlockedNow()) clickedAlpha.SetTargetValue(1);
}

void GameButton::OnPointerRelease(const PointerEvent& e) {
    if (UiHooks::isMainGameBlockedNow()) return;
    clickedAlpha.SetTargetValue(0);
    // The action runs even when disabled: actions check their own conditions.
    if (e.isOver && action) action();
}

void GameButton::Update(float dt) {
    // Blocking can begin while the pointer already rests on the button, when no enter event comes,
    // so it is tested on each update. After unblocking, the hover look returns only when the
    // pointer enters again.
    if (UiHooks::isMainGameBlockedNow()) hoverAlpha.SetTargetValue(0);
    hoverAlpha.Update(dt);
    clickedAlpha.Update(dt);
    auto show = [](Node* l, float a) {
        if (!l) return;
        l->sprite()->alpha = a;
        l->sprite()->visible = a > 0;
    };
    show(hoverLook_, hoverAlpha.value);
    show(clickedLook_, clickedAlpha.value);
}

}  // namespace ks
