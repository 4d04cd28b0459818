#pragma once
// The board: the level's cards in stacking order. It decides which are covered, tells the
// table of plays, and answers which cards can be played.
#include <vector>

#include "engine/behaviour.h"
#include "engine/single_instance.h"
#include "maingame/card.h"
#include "maingame/coverage.h"
#include "maingame/table_layout.h"

namespace ks {

struct Level;

class Board : public Behaviour, public SingleInstance<Board> {
  public:
    Board();
    ~Board() override;

    CardList boardCards;
    bool isWaitingForCoverCheck = false;
    bool isBoardActive = true;
    bool isHiding = false;
    float hidePer = 1;
    std::vector<Node*> anchoredObjectsToScale;
    // The boxes the level's cards covered in the board's space when it was laid out; the
    // table fits them to the window.
    std::vector<table_layout::Box> layoutCards;

    void SetLevel(Level& l);
    void AddCard(Card& c);
    void RemoveCard(Card& c);
    void CheckCover(bool animate);
    void PreCalculateCards();
    void CalculateCards();
    CardList CopyBoardCardsList() const { return boardCards; }
    static CardOutline OutlineOf(const Card& c);
    static bool CardsCollide(const Card& c1, const Card& c2);
    bool isCardCoveredByAnyOfNextCards(Card& c, const CardList& above);
    void OnCardWasPlayed(Card& c);
    bool isCardPlayable(const Card& c) const;

    CardList GetUncoveredCards() const;
    CardList GetPlayableCards() const;
    CardList GetNormalCards() const;
    CardList GetCardsForForcedShow() const;
    CardList GetResources() const;
    Card* FindLockCard() const;
    Card* GetLockCard() const { return FindLockCard(); }
    Card* GetKeyCard() const;
    Card* GetSickleCard() const;
    bool isButterflyCardUncovered() const;
    void GetCardsImages();
    void Hide();
    // A table position in the board's own space, where the records keep board cards.
    Vec2 TableToBoard(Vec3 table) const;
    // The box each card covers in the board's space (pieces with their pictures' size).
    static std::vector<table_layout::Box> BoxesOf(const CardList& cards);

    void Update(float dt) override;

  private:
    bool checking_ = false, recheck_ = false;
    bool lastAnimate_ = false;
    void CheckCoverOnce(bool animate);
};

}  // namespace ks
