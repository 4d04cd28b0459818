#pragma once
// The waste: played cards, the last on top; its top card decides what fits next.
#include "engine/behaviour.h"
#include "engine/single_instance.h"
#include "maingame/card.h"

namespace ks {

struct Level;

class Waste : public Behaviour, public SingleInstance<Waste> {
  public:
    Waste();
    ~Waste() override;

    CardList wasteCards;
    Vec3 wastePoint;  // table space
    float alpha = 1, dAlpha = 1;

    void SetLevel(Level& l);
    void CheckFirstCard();
    int GetLastCardSequence() const;
    void PutCardsIntoPosition();
    void RemoveCard(Card& c);
    void OnWin();

    void Update(float dt) override;
};

}  // namespace ks
