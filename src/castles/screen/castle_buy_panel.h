#pragma once
// The castle screen's buy panel: one button per unbuilt part of the layer being built, in a
// centred row at the bottom, each with the part's icon and its price in emeralds (white when
// the player can pay, red when not). A bought part's button drops away, the others close
// up, and an emptied layer brings the panel back with the next layer's parts.
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "ui/value_var.h"

namespace ks {

class CastleManager;
struct CastleObject;

class CastleButton : public Behaviour {
  public:
    static constexpr float hideSpeed = 3;   // the fade while dropping, per second
    static constexpr float moveSpeed = 4;   // sliding to a new place, per second
    static constexpr float pressSpeed = 3;  // the flash's recovery and the drop, per second
    static constexpr float kDropDistance = 4;
    static constexpr Vec2 kSize{1.8f, 2.1f};

    static CastleButton& Create(Node& parent, const CastleObject& part, CastleManager& manager);

    const CastleObject* castleObject = nullptr;
    Node* icon = nullptr;
    Node* price = nullptr;
    Node* cover = nullptr;  // the flash
    float waitTime = 0;     // seconds before its slide starts

    // It sells a part the player can pay for now.
    bool isAvailable() const;
    // Sliding, waiting to slide or dropping: it takes no press and shows no preview.
    bool isSliding() const;
    bool isDropping() const { return dropping_; }
    bool isGone() const { return gone_; }
    bool isHovered() const { return hovered_; }
    // Puts it at x at once.
    void PlaceAt(float x);
    // Slides it to x after `delay` seconds.
    void SlideTo(float x, float delay);
    void RefreshPrice();

    void Update(float dt) override;
    void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void OnPointerExit(const PointerEvent&) override { hovered_ = false; }
    void OnPointerRelease(const PointerEvent& e) override;

  private:
    CastleManager* manager_ = nullptr;
    float fromX_ = 0, toX_ = 0;
    ValueVar slide_{1, moveSpeed};
    ValueVar flash_{0, pressSpeed};
    ValueVar drop_{0, pressSpeed};
    bool dropping_ = false, gone_ = false, hovered_ = false;
};

class CastleBuyPanel : public Behaviour {
  public:
    static inline float buttonDistance = 2;  // world units between buttons
    static constexpr float kHiddenDrop = 5;  // it slides in from this far below

    std::vector<CastleButton*> buttons;  // part order
    int currPhase = 1;
    ValueVar showPer{0, 2};
    CastleManager* manager = nullptr;
    Node* row = nullptr;   // the buttons' parent, scaled to the window's width
    Node* hint = nullptr;  // the line above the buttons

    // Finds the layer and makes its buttons, placed at once; the panel slides in.
    void Rebuild();
    // The x of button k of n.
    static float PlaceOf(int k, int n) {
        return buttonDistance / 2 - buttonDistance * static_cast<float>(n) / 2 +
               static_cast<float>(k) * buttonDistance;
    }
    // A button has dropped away: close the row up, or bring the next layer.
    void OnButtonGone(CastleButton& button);
    void RefreshPrices();
    CastleButton* HoveredButton() const;

    void Start() override;
    void Update(float dt) override;

    // The room the play and main-menu buttons leave at the bottom corners.
    static constexpr float kCornerRoom = 3.7f;
    // How far the panel rises over those buttons when the row is wider than the room left.
    static constexpr float kLift = 1.3f;

  private:
    bool rebuildNextFrame_ = false;
    float lift_ = 0;
};

}  // namespace ks
