#pragma once
// A panel that slides in over its screen, works while it is on top, and slides out again.
// HIDDEN -> SHOWING (one second) -> WORKING -> HIDING (one second) -> HIDDEN. Pop-ups come
// in turn from the left, from above, from the right and from below, and leave on the
// opposite side. While one is open the container below it is locked.
#include "engine/math.h"
#include "ui/keyboard_focus.h"
#include "ui/ui_container.h"
#include "ui/value_var.h"

namespace ks {

enum class PopUpState { HIDDEN = 0, SHOWING = 1, WORKING = 2, HIDING = 3 };

class PopUp : public UIContainer {
  public:
    Vec3 centerAnchor{0, 0, 0};  // world point where the pop-up rests while open
    UIContainer* root = nullptr;
    bool isDesktopSizeSensitive = false;
    bool isShowAnimConstrained = false;
    PopUpState state = PopUpState::HIDDEN;
    static int currShowingDir;
    int dirOnStart = 0;
    Vec3 startPoint, targetPoint;
    ValueVar showPer{0, 1};
    // Tab, Enter and the arrows among the pop-up's controls while it is on top and working.
    KeyboardFocus focus;

    // Sideways and vertical distance of one slide step, in world units.
    static constexpr float kStepX = 16, kStepY = 10;

    void Hide() override;
    virtual void StartPopUp();
    virtual void UpdateStandard() {}
    virtual void OnShowFinished() {}
    virtual Vec3 GetDirPoint(int dir) const;
    virtual Vec3 GetCurrStartPoint() const { return GetDirPoint(dirOnStart); }
    virtual Vec3 GetHidePoint() const;
    virtual void Show();
    virtual void StartHide();
    virtual void OnHideStart() {}
    virtual void StartWork();
    virtual void OnStartWork() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual bool isAwardPopUp() const { return false; }

    bool isWorking() const { return state == PopUpState::WORKING; }
    bool isShowed() const { return state == PopUpState::SHOWING || state == PopUpState::WORKING; }
    bool isThisCurrentPopUp() const { return root && root->GetLastPopUp() == this; }
    // This pop-up answers the keys: it is working and nothing is open over it.
    bool isTakingKeys() const { return isWorking() && (!root || isThisCurrentPopUp()); }

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

  protected:
    // The world depth of this pop-up while open: in front of every pop-up below it.
    float RestingDepth() const;

  private:
    void Place(float t);
};

}  // namespace ks
