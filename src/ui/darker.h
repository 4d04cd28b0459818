#pragma once
// The darkening layer behind pop-ups: black at 0.65 x `show`, fading at 1 per second.
// While shown it takes the pointer, so nothing behind an open pop-up can be clicked.
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/single_instance.h"
#include "ui/value_var.h"

namespace ks {

class Darker : public Behaviour, public SingleInstance<Darker> {
  public:
    Darker();
    ~Darker() override;

    // A darker under parent at the given depth.
    static Darker& Create(Node& parent, float depth);

    ValueVar show{0, 1};
    void Show() { show.SetTargetValue(1); }
    void Hide() { show.SetTargetValue(0); }

    void Update(float dt) override;
};

}  // namespace ks
