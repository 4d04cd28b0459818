#pragma once
// Covers lying on a card: ice, bush, scissors, ribbons, chains, seals, the butterfly. Each is
// a node with a picture on its card; the card keeps them in the order they were added.
#include "engine/behaviour.h"
#include "engine/node.h"
#include "maingame/records/card_cover_type.h"
#include "ui/value_var.h"

namespace ks {

class Card;

class CardCover : public Behaviour {
  public:
    Card* myCard = nullptr;
    Sprite* image = nullptr;

    virtual CardCoverType kind() const = 0;
    // True when the cover leaves together with its card's play.
    virtual bool OnMyCardPlayed() { return false; }
    virtual void OnLevelBegin() {}
    virtual void OnUndoFinished() {}
    virtual void OnCardWasPlayed(Card&) {}
    virtual void RemoveMe();
    virtual void GetImage() {}
    // Blocks hovering and pressing of its card.
    virtual bool isBlocking() const { return true; }
    // The card's alpha times the cover's own fade.
    virtual void ApplyAlpha(float cardAlpha);
};

class Ice : public CardCover {
  public:
    ValueVar showPer{1, 1};
    CardCoverType kind() const override { return CardCoverType::ICE; }
    bool OnMyCardPlayed() override;
    void GetImage() override;
    bool isBlocking() const override { return false; }
    void ApplyAlpha(float cardAlpha) override;
    void Update(float dt) override;
};

class Bush : public CardCover {
  public:
    ValueVar showPer{1, 1};
    CardCoverType kind() const override { return CardCoverType::BUSH; }
    void GetImage() override;
    void ApplyAlpha(float cardAlpha) override;
    void Update(float dt) override;
    // The bush is torn away, with its leaves flying.
    void Clear();
};

class Scissors : public CardCover {
  public:
    CardCoverType kind() const override { return CardCoverType::SCISSORS; }
    void GetImage() override;
    bool isBlocking() const override { return false; }
};

class Ribbon : public CardCover {
  public:
    int whichRibbon = 0;
    CardCoverType kind() const override { return CardCoverType::RIBBON; }
    void GetImage() override;
};

class Chain : public CardCover {
  public:
    CardCoverType kind() const override { return CardCoverType::CHAIN; }
    void GetImage() override;
};

class Seal : public CardCover {
  public:
    int sealType = 1;
    int sealPointIndex = -1;
    int slot = -1;  // the card's seal slot it stands for
    bool toDestroy = false;
    CardCoverType kind() const override { return CardCoverType::SEAL; }
    void OnCardWasPlayed(Card& c) override;
    void GetImage() override;
    void DropSeal();
};

class Butterfly : public CardCover {
  public:
    float wingTime = 0;
    CardCoverType kind() const override { return CardCoverType::BUTTERFLY; }
    bool OnMyCardPlayed() override;
    void GetImage() override;
    bool isBlocking() const override { return false; }
    void Update(float dt) override;
};

}  // namespace ks
