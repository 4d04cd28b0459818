#pragma once
// The perfect win's payout: every stock card still unturned turns into a gold coin that
// flies to the gold counter, one after another; the player is paid at once and the counter
// climbs as the coins land. The perfect-win effect holds the summary back for two seconds
// and until the last coin has landed.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/math.h"

namespace ks {

class Node;

class CardToCash : public Behaviour {
  public:
    static constexpr float kDelayPerCard = 0.05f;
    static constexpr float kFlightTime = 1;

    struct Look {
        ImageRef back, gold, sparkle;
        Vec2 size{1, 1.4f};
    };

    // Makes a token at `from` (in the parent's space) for the card at `position` in the stock.
    static CardToCash& Launch(Node& parent, Vec3 from, Vec3 to, const Look& look, int position,
                              std::function<void()> onArrive);
    // The tokens still on their way.
    static const std::vector<CardToCash*>& InFlight();
    static int CountInFlight() { return static_cast<int>(InFlight().size()); }

    Vec3 from, to, mod1, mod2;
    float waitTime = 0, flyPer = 0;
    std::function<void()> onArrive;

    void Update(float dt) override;
    void OnDestroy() override;

  private:
    Node* gold_ = nullptr;
    ImageRef sparkle_;
    bool landed_ = false;
};

// The perfect-win effect: fireworks at its start and half a second and a second later; it is
// over after two seconds once no token is still flying.
class PerfectEffect : public Behaviour {
  public:
    static constexpr float kDuration = 2;
    float time = 0;
    std::function<void()> onFireworks;

    bool isOver() const { return time >= kDuration && CardToCash::CountInFlight() == 0; }
    void Update(float dt) override;

  private:
    int fired_ = 0;
};

}  // namespace ks
