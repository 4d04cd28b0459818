#pragma once
// The wild cards and jokers the player holds, fanned beside the waste, lowest value on the
// left and jokers rightmost. Pressing one plays it onto the waste (the player action
// PlayWildCard of its value): a wild card makes its rank the waste's, a joker takes any card.
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"

namespace ks {

class WildCardRow : public Behaviour {
  public:
    // Where the fan's pivot lies (table space) and how large its cards are.
    Vec3 pivot{5.8f, -4.15f, -0.6f};
    float cardScale = 0.58f;
    float hudAlpha = 1;

    // The values shown, in fan order.
    const std::vector<int>& shown() const { return shown_; }
    // Table position of the held card of that value (the rightmost of equal ones).
    Vec3 PlaceOf(int value) const;
    // Fan angle of card i of n, in degrees.
    static float FanAngle(int i, int n);

    void Update(float dt) override;

  private:
    std::vector<int> shown_;
    std::vector<Node*> cards_;
    void Rebuild(const std::vector<int>& held);
};

}  // namespace ks
