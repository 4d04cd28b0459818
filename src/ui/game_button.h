#pragma once
// A sprite button of the game screens: a normal look with hover, pressed and disabled looks
// faded over it. Over a running main game it ignores the pointer while a pop-up is open.
#include <functional>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/node.h"
#include "ui/value_var.h"

namespace ks {

class GameButton : public Behaviour {
  public:
    float changeSpeed = 0;  // 0 means 2 per second
    ImageRef normalImage, hoverImage, clickedImage, disabledImage;
    ValueVar hoverAlpha{0, 2}, clickedAlpha{0, 2};
    bool isEnabled = true;
    std::function<void()> action;

    // A button node under parent showing `normal`, with optional looks, of `size` units.
    static GameButton& Create(Node& parent, const std::string& name, ImageRef normal,
                              ImageRef hover, ImageRef clicked, ImageRef disabled, Vec2 size,
                              std::function<void()> action);

    void EnableButton();
    void DisableButton();

    void Start() override;
    void Update(float dt) override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerPress(const PointerEvent&) override;
    void OnPointerRelease(const PointerEvent& e) override;

  private:
    Node* hoverLook_ = nullptr;
    Node* clickedLook_ = nullptr;
    Node* disabledLook_ = nullptr;
};

}  // namespace ks
