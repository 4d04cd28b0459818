#pragma once
// The stock: face down in a fan, the last card on top. A press turns its top card.
#include <vector>

#include "engine/behaviour.h"
#include "engine/single_instance.h"
#include "maingame/card.h"

namespace ks {

struct Level;

class Deck : public Behaviour, public SingleInstance<Deck> {
  public:
    Deck();
    ~Deck() override;

    CardList deckCards;
    Vec3 drawPoint;       // table space, fan slot 0
    Vec3 cashPanelPoint;  // table space
    Vec3 endHandPoint;    // table space: where the end-hand offer stands
    bool isHover = false;
    bool isHiding = false;
    float hidePer = 1, deckAlpha = 1;
    std::vector<Node*> renderers;  // fade with the stock
    Node* timeCounter = nullptr;

    void SetLevel(Level& l);
    void PutCardsInToPosition();
    // Local (to the stock) position of fan slot i.
    static Vec3 GetDeckCardPosition(int i);
    // Table position of fan slot count + index - 1 (slot 0 when negative).
    Vec3 GetDeckCardAddPosition(int index) const;
    Card* GetLastCard() const { return deckCards.empty() ? nullptr : deckCards.back(); }
    Vec3 GetLastCardPosition() const;
    int GetCardsCount() const { return static_cast<int>(deckCards.size()); }
    void RemoveCard(Card& c);
    void Hide();
    void SetAlpha(float a);
    void SetScale(float s);
    void FlyAllTheCardsToMoney();
    void UpdateLabels() {}

    void Update(float dt) override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerRelease(const PointerEvent& e) override;

    // Stock cards still flying to gold after a perfect win.
    int cardsFlyingToCash = 0;
};

}  // namespace ks
