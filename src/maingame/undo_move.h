#pragma once
// One step of the undo stack and its kinds.
#include <array>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace ks {

class Card;
struct Level;

// The saved state of one card.
struct UndoMoveCard {
    Card* c = nullptr;
    NodeRef ref;
    int seq = 0, color = 0;
    int ribbons = 0, maxRibbons = 0;
    int chains = 0, maxChains = 0;
    std::array<int, 4> seals{};
    bool isScissors = false, isBush = false, isIce = false, isButterfly = false;
    bool isMarked = false;

    void RemCardData(Card& card);
    // Puts back the covers the card has lost since.
    void CopyCardData();
    Card* card() const;
    void Free();
};

class UndoMove {
  public:
    virtual ~UndoMove() = default;

    UndoMoveCard c;
    float cardTargetRotation = 0;
    Vec3 startPoint;   // table space
    Vec3 targetPoint;  // the board's space: where the card lay on the board
    std::vector<UndoMoveCard> cardsData;
    int removeSelected = 0, removeRandom = 0, shuffles = 0, cardsPlayed = 0, currCombo = 0,
        decksFliped = 0;
    // What the move may pay: the multiplier steps and the combos closed by a stock card, and
    // the jokers that butterflies gave. Taking the move back takes these back too, so that
    // playing it again never pays twice.
    int currMulti = 0, combosMade = 0, butterflyJokers = 0;

    virtual void SetCard(Card& cc);
    virtual bool isMyCard(const Card* car) const { return c.card() == car; }
    virtual void OnFree() {}
    virtual void OnRun() = 0;
    // Whether the step keeps the waste and card points (plays and throw-offs).
    virtual bool usesPoints() const { return true; }

    void RemCardsData();
    void RemLevelData(const Level& level);
    void Run();
    void CopyLevelData();
    void CopyCardsData();
    void Free();
};

class UndoMoveDeckCard : public UndoMove {
  public:
    void OnRun() override;
};

class UndoMoveBoardCard : public UndoMove {
  public:
    void OnRun() override;
};

class UndoIceMove : public UndoMove {
  public:
    NodeRef targetCard;
    void OnRun() override;
    void OnFree() override { targetCard = {}; }
};

class UndoToolCard : public UndoMove {
  public:
    Vec3 position;  // board space
    float rotation = 0;
    void SetCard(Card& cc) override;
    bool usesPoints() const override { return false; }
};

class UndoSickleCard : public UndoToolCard {
  public:
    void OnRun() override;
};

class UndoHammerCard : public UndoToolCard {
  public:
    void OnRun() override;
};

class UndoKeyCard : public UndoMove {
  public:
    Vec3 lockPosition, keyPosition;
    float lockRotation = 0, keyRotation = 0;
    NodeRef openedLock;  // the lock this key opens
    void SetCard(Card& cc) override;
    void SetLock(Card& lock);
    bool usesPoints() const override { return false; }
    void OnRun() override;
    void OnFree() override { openedLock = {}; }
};

class UndoRemoveSelected : public UndoMove {
  public:
    void OnRun() override;
};

class UndoRemoveRandom : public UndoRemoveSelected {};

// A wild card or a joker played from the hand: taking it back takes the card off the waste
// and puts one of the same value back in the hand.
class UndoWildCard : public UndoMove {
  public:
    NodeRef wildCard;
    int seq = 0;
    void SetCard(Card& cc) override;
    bool usesPoints() const override { return false; }
    void OnRun() override;
    void OnFree() override { wildCard = {}; }
};

}  // namespace ks
