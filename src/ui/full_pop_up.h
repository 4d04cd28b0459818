#pragma once
// A pop-up covering the whole screen (the shop, the summary). Its backdrop is scaled so it
// always covers the window, in its first frame and whenever the window size changes.
#include "ui/pop_up.h"

namespace ks {

class FullPopUp : public PopUp {
  public:
    float width = 17.78f, height = 10;  // the backdrop's size in world units
    Node* windowBack = nullptr;

    void Resize();
    void Update(float dt) override;

  private:
    int lastW_ = -1, lastH_ = -1;
};

}  // namespace ks
