/*
 * Holds the level's cards in one list and works out from their outlines which are covered.
 * SetLevel fills the list and leaves a flag, and the first Update outside the BEGIN state runs the
 * cover check, which turns cards and shows uncovered pieces. Showing a piece can change the list
 * and ask for another check, so the loops that call into cards work on copies. The query methods
 * filter the list afresh on each call, relying on isCovered as the last check left it.
 */
#include "maingame/board.h"

#include <algorithm>

#include "maingame/card_cover.h"
#include "maingame/game_logic.h"
#include "maingame/solitaire_assets.h"
#include "maingame/special_card.h"
#include "maingame/table.h"

namespace ks {

Board::Board() : SingleInstance(this) {}
Board::~Board() = default;

void Board::SetLevel(Level& l) {
    SolitaireAssets* assets = SolitaireAssets::instance;
    if (!assets) return;
    for (const auto& rec : l.cards) {
        if (!rec) continue;
        Card& c = assets->ToCard(*rec, node());
        c.node().transform.SetScale(1);
        c.SetState(CardState::BOARD);
        c.node().SetActive(false);
        boardCards.push_back(&c);
    }
    isWaitingForCoverCheck = true;
    // Measured once, before FitBoard; AddCard and RemoveCard leave these boxes alone, so they keep
    // describing the full layout.
    layoutCards = BoxesOf(boardCards);
    if (Table::instance) Table::instance->FitBoard();
}

void Board::AddCard(Card& c) {
    boardCards.push_back(&c);
    // Comes before the check because it moves the card under the board's node: outlines are built
    // from local matrices and compare only within one parent.
    CalculateCards();
    CheckCover(false);
}

// Only drops the pointer. Unlike AddCard it runs no cover check, so cards beneath stay as they are
// until one is run.
void Board::RemoveCard(Card& c) {
    std::erase(boardCards, &c);
}

CardOutline Board::OutlineOf(const Card& c) {
    CardOutline o;
    o.m = c.node().transform.LocalMatrix();
    o.size = c.OutlineSize();
    o.isPiece = c.isResource();
    o.hasBush = c.isBushCard();
    return o;
}

bool Board::CardsCollide(const Card& c1, const Card& c2) {
    return ks::CardsCollide(OutlineOf(c1), OutlineOf(c2));
}

// Stops at the first card that overlaps, so at most one entry is added to cardsCollided per call,
// and earlier entries are not cleared. Pieces never count as covering.
bool Board::isCardCoveredByAnyOfNextCards(Card& c, const CardList& above) {
    for (Card* o : above) {
        if (o->isResource()) continue;
        if (CardsCollide(c, *o)) {
            c.cardsCollided.push_back(o);
            return true;
        }
    }
    return false;
}

void Board::PreCalculateCards() {
    for (Card* c : boardCards) c->node().transform.localPosition.z = 0;
}

void Board::CalculateCards() {
    float z = 0;
    for (Card* c : boardCards) {
        if (c->node().parent() != &node()) c->node().SetParent(node(), true);
        c->node().transform.localPosition.z = z;
        z -= 0.001f;
    }
}

// Calls made while a check is running are merged into one further pass, which animates if at least
// one of them asked for it. The limit of 64 further passes stops cards that keep asking from
// looping forever.
void Board::CheckCover(bool animate) {
    if (checking_) {
        // A piece collected during the check asks again; run once more when this one ends.
        recheck_ = true;
        lastAnimate_ = lastAnimate_ || animate;
        return;
    }
    checking_ = true;
    CheckCoverOnce(animate);
    int guard = 0;
    while (recheck_ && guard++ < 64) {
        // Both flags are cleared before the pass, so that a request made during it is kept for the
        // next round.
        recheck_ = false;
        const bool a = lastAnimate_;
        lastAnimate_ = false;
        CheckCoverOnce(a);
    }
    checking_ = false;
}

void Board::CheckCoverOnce(bool animate) {
    PreCalculateCards();
    // Results are matched to cards by index, so the order must stay fixed while showing cards
    // edits boardCards.
    const CardList cards = boardCards;
    std::vector<CardOutline> outlines;
    outlines.reserve(cards.size());
    for (Card* c : cards) outlines.push_back(OutlineOf(*c));
    const auto result = ComputeCoverage(outlines);
    CalculateCards();

    GameLogic* g = GameLogic::instance;
    CardList uncoveredPieces;
    // Pieces shown earlier in the last loop may take others with them; these references let it
    // skip cards whose node is gone.
    std::vector<NodeRef> refs;
    for (Card* c : cards) refs.emplace_back(&c->node());
    for (size_t i = 0; i < cards.size(); ++i) {
        Card* c = cards[i];
        c->cardsCollided.clear();
        if (result[i].coveredBy >= 0)
            c->cardsCollided.push_back(cards[static_cast<size_t>(result[i].coveredBy)]);
        if (result[i].covered) continue;
        if (c->isResource()) {
            uncoveredPieces.push_back(c);
            continue;
        }
        c->ShowAfterCoverCheck(animate);
        if (g && dynamic_cast<KeyCard*>(c)) g->tutorial.isKeyUncovered = true;
    }
    // Covered cards turn down at once, whatever animate says.
    for (size_t i = 0; i < cards.size(); ++i)
        if (result[i].covered) cards[i]->HideAfterCoverCheck(false);
    // Pieces last: collecting one changes the board.
    for (Card* c : uncoveredPieces) {
        const auto it = std::find(cards.begin(), cards.end(), c);
        if (!refs[static_cast<size_t>(it - cards.begin())]) continue;
        // During BEGIN a piece is only marked uncovered; ShowAfterCoverCheck waits for a check in
        // a later state.
        if (g && g->state == GameState::BEGIN) {
            c->isCovered = false;
            continue;
        }
        c->ShowAfterCoverCheck(animate);
    }
}

// Tells the played card about itself exactly once: in the loop if it is on the board, or by the
// last line if it came from elsewhere.
void Board::OnCardWasPlayed(Card& c) {
    c.OnCardPlayed();
    c.OnCardPlayed_Covers();
    const CardList cards = boardCards;
    bool inList = false;
    for (Card* b : cards) {
        b->OnCardWasPlayed(c);
        inList = inList || b == &c;
    }
    if (!inList) c.OnCardWasPlayed(c);
}

bool Board::isCardPlayable(const Card& c) const {
    return GameLogic::instance && GameLogic::instance->isSequenceOk(c.seq);
}

// Because of isCardAllowedToBeHover this is empty while the board is inactive or moves are not
// allowed; GetPlayableCards ignores both and tests the sequence instead.
CardList Board::GetUncoveredCards() const {
    CardList out;
    for (Card* c : boardCards)
        if (!c->isCovered && c->isStandardCard() && c->isCardAllowedToBeHover()) out.push_back(c);
    return out;
}

CardList Board::GetPlayableCards() const {
    CardList out;
    for (Card* c : boardCards)
        if (!c->isCovered && c->isStandardCard() && c->state == CardState::BOARD &&
            !c->isAnyCoverPreventingFromHover() && isCardPlayable(*c))
            out.push_back(c);
    return out;
}

CardList Board::GetNormalCards() const {
    CardList out;
    for (Card* c : boardCards)
        if (c->isStandardCard()) out.push_back(c);
    return out;
}

CardList Board::GetCardsForForcedShow() const {
    CardList out;
    for (Card* c : boardCards)
        if (c->isStandardCard() && !c->isForcedFront) out.push_back(c);
    return out;
}

CardList Board::GetResources() const {
    CardList out;
    for (Card* c : boardCards)
        if (c->isResource()) out.push_back(c);
    return out;
}

Card* Board::FindLockCard() const {
    for (Card* c : boardCards)
        if (dynamic_cast<LockCard*>(c)) return c;
    return nullptr;
}

Card* Board::GetKeyCard() const {
    for (Card* c : boardCards)
        if (dynamic_cast<KeyCard*>(c)) return c;
    return nullptr;
}

Card* Board::GetSickleCard() const {
    for (Card* c : boardCards)
        if (dynamic_cast<SickleCard*>(c)) return c;
    return nullptr;
}

// A matrix without an inverse, such as one scaled to zero, returns the table point unchanged.
Vec2 Board::TableToBoard(Vec3 table) const {
    Affine2 inv;
    if (!node().transform.LocalMatrix().Inverse(inv)) return table.xy();
    return inv.Apply(table.xy());
}

// The first butterfly in the list decides; later ones are not looked at.
bool Board::isButterflyCardUncovered() const {
    for (Card* c : boardCards)
        if (c->isButterfly()) return !c->isCovered;
    return false;
}

void Board::GetCardsImages() {
    for (Card* c : boardCards) c->UpdateAllImages();
}

void Board::Hide() {
    isHiding = true;
}

std::vector<table_layout::Box> Board::BoxesOf(const CardList& cards) {
    std::vector<table_layout::Box> out;
    for (const Card* c : cards) {
        // The corners go through the card's matrix, so rotation and scale count. A piece with an
        // outline 2 wide has a half width of 1.15, giving 2.3.
        table_layout::Box& box = out.emplace_back();
        // A piece's picture is larger than its outline.
        const Vec2 half = c->OutlineSize() * (c->isResource() ? 0.575f : 0.5f);
        const Affine2 m = c->node().transform.LocalMatrix();
        for (const Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y},
                                  Vec2{half.x, half.y}, Vec2{-half.x, half.y}})
            box.Add(m.Apply(corner));
    }
    return out;
}

void Board::Update(float dt) {
    GameLogic* g = GameLogic::instance;
    if (isWaitingForCoverCheck && g && g->state != GameState::BEGIN) {
        isWaitingForCoverCheck = false;
        CheckCover(false);
    }
    // hidePer falls from 1 by dt, so the fade takes one second and then stops touching the cards.
    if (isHiding && hidePer > 0) {
        hidePer = std::max(0.f, hidePer - dt);
        for (Card* c : boardCards) c->SetAlpha(hidePer);
    }
}

}  // namespace ks
