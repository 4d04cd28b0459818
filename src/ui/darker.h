#pragma once
// The darkening layer behind pop-ups: black at 0.65 x `show`, fading at 1 per second.
// While shown it takes the pointer, so nothing behind an open pop-up can be clicked. It
// lies in the pop-up layer, right behind the top pop-up, so the screen, its head-up display
// and every pop-up below the top one are dimmed.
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
    // Puts the layer just behind a pop-up resting at world depth `popUpDepth`.
    void PlaceBehind(float popUpDepth);
    // How far behind the pop-up it lies; a pop-up's own pieces stay in front of the one
    // below it by more than this.
    static constexpr float kGap = 0.0005f;

    void Update(float dt) override;
    // Quiet when at rest and still covering the window where the camera is.
    bool IsQuiet() const override;
};

}  // namespace ks
