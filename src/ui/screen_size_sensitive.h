#pragma once
// Objects that lay themselves out for the window: told the window size in pixels and the
// world position of its top-right corner after each screen load and whenever it changes.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace ks {

class ScreenSizeSensitive : public Behaviour {
  public:
    virtual void OnScreenSize(int widthPx, int heightPx, Vec3 topRight) = 0;
};

}  // namespace ks
