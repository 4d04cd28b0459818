#pragma once
// The figure standing on the current level of a map: it walks from marker to marker along
// a gentle arc and bobs up and down once a second.
#include "engine/behaviour.h"
#include "engine/math.h"

namespace ks {

class MapTraveler : public Behaviour {
  public:
    // Height of the bob, in map units (set up with the screen).
    float bobHeight = 8;
    // Where the figure stands relative to a marker's centre.
    static constexpr Vec2 kOffset{-46, 30};

    // Stands at once on the marker at `at` (map units).
    void PlaceAt(Vec2 at);
    // Walks there; the walk's length follows the distance.
    void WalkTo(Vec2 at);
    bool isWalking() const { return walkPer_ < 1; }
    Vec2 target() const { return to_; }

    void Update(float dt) override;

  private:
    Vec2 from_, to_;
    float walkPer_ = 1, walkSpeed_ = 1, bobTime_ = 0;
};

}  // namespace ks
