/*
 * Collects the usable controls under a pop-up and lets keys step a focus through them. Update
 * hides the focus on pointer activity, then lets keys move, nudge or press, and calls PlaceRing
 * last to draw the outcome. The control list is rebuilt on each move, so controls may appear,
 * vanish or be disabled between frames. shown_ tells a focus that is merely hidden from one that
 * Clear has forgotten.
 */
#include "ui/keyboard_focus.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "art/ui/ui_art.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "ui/focusable.h"
#include "ui/ui_container.h"

namespace ks {

namespace {

// Controls whose centres are this close in height read as one row.
constexpr float kRowHeight = 0.3f;

Focusable* FocusableOf(const Node& n) {
    for (const auto& b : n.behaviours())
        if (auto* f = dynamic_cast<Focusable*>(b.get())) return f;
    return nullptr;
}

bool isContainer(const Node& n) {
    for (const auto& b : n.behaviours())
        if (dynamic_cast<UIContainer*>(b.get())) return true;
    return false;
}

// The usable controls under owner in reading order: rows from the top, each left to right.
std::vector<Node*> Controls(Node& owner) {
    std::vector<Node*> found;
    auto walk = [&](auto&& self, Node& n) -> void {
        if (!n.isActiveSelf()) return;
        if (&n != &owner && isContainer(n)) return;  // a pop-up of its own
        if (Focusable* f = FocusableOf(n); f && f->isFocusable()) found.push_back(&n);
        for (const auto& c : n.children()) self(self, *c);
    };
    walk(walk, owner);
    // Top to bottom; controls within a row's height of the row's first one share its row.
    std::stable_sort(found.begin(), found.end(), [](const Node* a, const Node* b) {
        // Exact heights only: a comparison with a tolerance would not be a consistent order, which
        // std::stable_sort requires, so rows are cut afterwards.
        return a->WorldPosition().y > b->WorldPosition().y;
    });
    // Heights 1.0, 0.8 and 0.6 make two rows: 0.8 is 0.2 below the first, but 0.6 is 0.4 below it,
    // though only 0.2 below its neighbour.
    for (size_t first = 0; first < found.size();) {
        const float top = found[first]->WorldPosition().y;
        size_t end = first + 1;
        while (end < found.size() && top - found[end]->WorldPosition().y <= kRowHeight) ++end;
        std::stable_sort(found.begin() + static_cast<std::ptrdiff_t>(first),
                         found.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Node* a, const Node* b) {
                             return a->WorldPosition().x < b->WorldPosition().x;
                         });
        first = end;
    }
    return found;
}

}  // namespace

Focusable* KeyboardFocus::focused() const {
    Node* n = focusedNode_.get();
    return n ? FocusableOf(*n) : nullptr;
}

void KeyboardFocus::Clear() {
    focusedNode_ = NodeRef();
    shown_ = false;
    if (Node* r = ring_.get()) r->SetActive(false);
}

void KeyboardFocus::Move(Node& owner, int step) {
    const std::vector<Node*> controls = Controls(owner);
    if (controls.empty()) {
        Clear();
        return;
    }
    const auto at = std::find(controls.begin(), controls.end(), focusedNode_.get());
    const int n = static_cast<int>(controls.size());
    // A focused node missing from the list means starting at the first control, or at the last
    // when going backwards. Adding n keeps the remainder from going negative: of 3 controls,
    // stepping -1 from 0 gives (0 - 1 + 3) % 3 = 2.
    int i = 0;
    if (at != controls.end() && shown_)
        i = (static_cast<int>(at - controls.begin()) + step + n) % n;
    else if (at != controls.end())
        i = static_cast<int>(at - controls.begin());  // shown again where it was
    else if (step < 0)
        i = n - 1;
    focusedNode_ = NodeRef(controls[static_cast<size_t>(i)]);
    shown_ = true;
}

void KeyboardFocus::PlaceRing(Node& owner) {
    Node* target = focusedNode_.get();
    Focusable* f = focused();
    if (!shown_ || !target || !f || !target->isActive() || !f->isFocusable()) {
        if (Node* r = ring_.get()) r->SetActive(false);
        return;
    }
    if (!ring_) {
        Node& r = owner.AddChild("KeyboardFocus");
        r.AddSprite();
        ring_ = NodeRef(&r);
    }
    Node& r = *ring_.get();
    r.SetActive(true);
    // The ring is owner's child but FocusSize is in the target's units, hence the ratio: 0.35 over
    // 0.7 gives 0.5. The floor avoids a division by zero.
    const float scale =
        target->WorldMatrix().ScaleX() / std::max(1e-4f, owner.WorldMatrix().ScaleX());
    const Vec2 margin{0.16f, 0.16f};
    const Vec2 size = f->FocusSize() * scale + margin;
    // One picture per size and shape, drawn at 100 units per world unit like the buttons.
    const int w = static_cast<int>(std::lround(size.x * 100)),
              h = static_cast<int>(std::lround(size.y * 100));
    const bool round = f->isFocusRound();
    Sprite& s = *r.sprite();
    // A 2 x 0.5 control at scale 1 becomes 2.16 x 0.66 with the margin, so 216x66 in the key; an
    // unchanged key keeps the picture.
    const std::string key =
        "focus-ring-" + std::to_string(w) + "x" + std::to_string(h) + (round ? "r" : "");
    if (!s.image || s.image->key() != key)
        s.image = Image::FromSvg(key, art::FocusRingSvg(w, h, round));
    s.size = size;
    const Vec2 c = target->WorldMatrix().Apply(f->FocusCenter());
    // Pop-ups of one root rest 0.01 apart, so a ring 0.008 in front of its owner stays behind the
    // next pop-up.
    const Vec3 at = owner.WorldPosition();
    // In front of everything the pop-up holds.
    r.SetWorldPosition({c.x, c.y, at.z - 0.008f});
}

void KeyboardFocus::Update(Node& owner) {
    const Input& in = Engine::Get().input;
    // The mouse takes over: the focus hides until a key brings it back.
    const Vec2 p = in.pointerScreen();
    const bool moved = hasPointer_ && (p.x != lastPointer_.x || p.y != lastPointer_.y);
    hasPointer_ = true;
    lastPointer_ = p;
    if (moved || in.isButtonPressed(0) || in.isButtonPressed(1) || in.isButtonPressed(2))
        shown_ = false;

    // Tab comes after the mouse test, so it shows the focus even in a frame where the pointer
    // moved.
    if (in.isKeyPressed(Key::TAB)) Move(owner, in.isKeyDown(Key::SHIFT) ? -1 : 1);
    Focusable* f = shown_ ? focused() : nullptr;
    // Controls leaves out a control that has become unusable, so this Move lands on the first one
    // in reading order.
    if (f && !f->isFocusable()) {
        Move(owner, 1);
        f = shown_ ? focused() : nullptr;
    }
    if (f) {
        // A control that uses the arrow returns true and keeps the focus; Slider does so even at
        // its ends.
        if (in.isKeyPressed(Key::LEFT) && !f->Nudge(-1)) Move(owner, -1);
        if (in.isKeyPressed(Key::RIGHT) && !f->Nudge(1)) Move(owner, 1);
        if (in.isKeyPressed(Key::UP)) Move(owner, -1);
        if (in.isKeyPressed(Key::DOWN)) Move(owner, 1);
        f = focused();
        if (f && (in.isKeyPressed(Key::ENTER) || in.isKeyPressed(Key::SPACE))) f->Press();
    }
    PlaceRing(owner);
}

}  // namespace ks
