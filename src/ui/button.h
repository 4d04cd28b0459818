#pragma once
// A standard button: a face, a label, a hover and a pressed look, and an action. It reacts
// only while interactable; screen containers switch that off when they lock.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "ui/focusable.h"
#include "ui/value_var.h"

namespace ks {

enum class ButtonLook { PRIMARY, SECONDARY, DANGER, ROUND };

class Button : public Behaviour, public Focusable {
  public:
    bool interactable = true;
    std::function<void()> onClick;

    // Builds a button node under parent: size in world units, label shown in the middle.
    static Button& Create(Node& parent, const std::string& name, const std::string& label,
                          Vec2 size, ButtonLook look, std::function<void()> onClick);
    // A round icon button ("close", "pause", "undo", "exit", "back", "ok", "settings", "play",
    // "next", and the music's "skip-previous" and "skip-next").
    static Button& CreateIcon(Node& parent, const std::string& name, const std::string& icon,
                              float diameter, std::function<void()> onClick);

    void SetLabel(const std::string& text);
    Node* label() const { return label_; }
    bool isHovered() const { return hovered_; }

    bool isFocusable() const override;
    void Press() override;
    Vec2 FocusSize() const override;
    bool isFocusRound() const override { return isRound_; }

    void Start() override;
    void Update(float dt) override;
    // Quiet when an update would change nothing: its looks at rest where its state wants them.
    bool IsQuiet() const override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerPress(const PointerEvent&) override;
    void OnPointerRelease(const PointerEvent& e) override;

  private:
    Node* label_ = nullptr;
    Node* hoverLook_ = nullptr;
    Node* pressedLook_ = nullptr;
    ValueVar hover_{0, 6}, pressed_{0, 10};
    bool hovered_ = false, down_ = false;
    bool isRound_ = false;
};

}  // namespace ks
