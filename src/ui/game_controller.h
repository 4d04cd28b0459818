#pragma once
#include "engine/behaviour.h"

namespace ks {

// A screen object told when its container locks and unlocks.
class GameController : public Behaviour {
  public:
    virtual void OnLock() {}
    virtual void OnUnLock() {}
};

}  // namespace ks
