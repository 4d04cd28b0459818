/*
 * Ends a running level early with a chosen number of stars. Begin checks that the level can be
 * ended, works out the result and adds a DebugWin behaviour, without touching the board. Update
 * then waits until the table is at rest, has Clear remove the cards, and in a later frame calls
 * the game's own Win. Clear makes the plan again from the board as it then stands, so just the
 * star count and left_ travel between the steps.
 */
#include "maingame/debug_win.h"

#include <algorithm>

#include "engine/engine.h"
#include "maingame/board.h"
#include "maingame/game_logic.h"
#include "maingame/solitaire_assets.h"
#include "maingame/table.h"
#include "maingame/table_effects.h"
#include "maingame/undo.h"

namespace ks {

namespace {

// At rest means state NORMAL with no card, piece or sickle effect under way. Begin and both steps
// of Update depend on it, since a board with cards in flight is about to change.
bool isSettled(const GameLogic& g) {
    return g.state == GameState::NORMAL && !g.isAnyCardFlying() && g.effects.flyingPieces == 0 &&
           g.effects.sickleEffects == 0;
}

std::vector<CardOutline> Outlines(const Board& board) {
    std::vector<CardOutline> out;
    out.reserve(board.boardCards.size());
    for (const Card* c : board.boardCards) out.push_back(Board::OutlineOf(*c));
    return out;
}

// A taken card drops off the table and fades, as the hard mode's dropped stock cards do.
void DropAway(Card& c, int i) {
    SolitaireAssets* a = SolitaireAssets::instance;
    Table* table = Table::instance;
    if (!a || !table) return;
    const Node* face = c.isCovered ? c.cardReverse : c.cardImage;
    const ImageRef image = face && face->sprite() && face->sprite()->image ? face->sprite()->image
                                                                           : a->GetReverseImage();
    const Vec3 at = c.TablePosition();
    // The picture is a node of its own, so it can go on falling after Clear has destroyed the
    // card. i sets its depth and its stagger, which starts again every 20 cards: card 25 gets 5 *
    // 0.02 = 0.1.
    Node& v = effects::Spawn(table->node(), "DebugWinCard", image, c.OutlineSize(),
                             {at.x, at.y, -1.5f - 0.002f * static_cast<float>(i)}, c.GetRot(),
                             "flyingCards");
    const float rot = c.GetRot();
    effects::Animate(
        v, 0.7f,
        [at, rot](Node& n, float t) {
            n.transform.localPosition.y = at.y - 3.f * t * t;
            n.transform.rotation = rot - 30 * t;
            if (Sprite* s = n.sprite()) s->alpha = 1 - t;
        },
        {}, 0.02f * static_cast<float>(i % 20));
}

}  // namespace

int DebugWin::ObjectsLeft(const std::vector<CardOutline>& cards, const std::vector<bool>& taken) {
    std::vector<CardOutline> kept;
    for (size_t i = 0; i < cards.size(); ++i)
        if (i >= taken.size() || !taken[i]) kept.push_back(cards[i]);
    // Coverage is worked out afresh on the kept cards, because a piece counts only while it is
    // still covered. The results go by the indexes of kept, not of cards.
    const std::vector<CoverResult> cover = ComputeCoverage(kept);
    int left = 0;
    for (size_t i = 0; i < kept.size(); ++i) left += !kept[i].isPiece || cover[i].covered;
    return left;
}

std::vector<size_t> DebugWin::PlanClearing(const std::vector<CardOutline>& cards, int left) {
    std::vector<bool> taken(cards.size(), false);
    int now = ObjectsLeft(cards, taken);
    // Cards are tried one at a time because one card can take several objects with it. With 5
    // objects left and 4 wanted, a card whose going also uncovers a piece would leave 3; it is put
    // back and the next lower card is tried.
    for (size_t k = cards.size(); k-- > 0 && now > left;) {
        if (cards[k].isPiece) continue;
        taken[k] = true;
        // A card whose going would uncover pieces below the count stays.
        const int after = ObjectsLeft(cards, taken);
        if (after < left)
            taken[k] = false;
        else
            now = after;
    }
    std::vector<size_t> out;
    for (size_t i = 0; i < cards.size(); ++i)
        if (taken[i]) out.push_back(i);
    return out;
}

int DebugWin::ObjectsFor(const GameLogic& g, int stars) {
    // The relaxed mode counts stars by redeals: its win clears the board.
    if (g.mode() == ProfileGameMode::RELAXED) return 0;
    switch (stars) {
        case 3:
            return g.MaxCardsFor3Stars;
        case 2:
            return g.MaxCardsFor2Stars;
        case 1:
            return g.MaxCardsFor1Stars;
        default:
            // One object more than a single star allows gives a win with none.
            return g.MaxCardsFor1Stars + 1;
    }
}

WinNowResult DebugWin::Begin(GameLogic& g, int stars) {
    WinNowResult r;
    r.stars = std::clamp(stars, 0, 3);
    const bool busy = g.node().Child("DebugWin") != nullptr;
    if (!g.level || !g.board || g.isLevelMissing() || g.isLocked || g.isTipShowing() ||
        g.isPickerOpen() || !isSettled(g) || busy)
        return r;
    const int left = ObjectsFor(g, r.stars);
    const std::vector<CardOutline> cards = Outlines(*g.board);
    std::vector<bool> taken(cards.size(), false);
    if (ObjectsLeft(cards, taken) < left) {
        r.outcome = WinNowResult::Outcome::TOO_FEW_CARDS;
        return r;
    }
    for (size_t i : PlanClearing(cards, left)) taken[i] = true;
    // A relaxed win goes by redeals: 3 stars asked for means 0 redeals, 1 star means 2. r.stars
    // then becomes what CountStars gives, which can differ from the number asked for.
    const int redeals = g.mode() == ProfileGameMode::RELAXED ? 3 - r.stars : g.level->redeals;
    r.stars = CountStars(g.mode(), redeals, ObjectsLeft(cards, taken),
                         {g.MaxCardsFor3Stars, g.MaxCardsFor2Stars, g.MaxCardsFor1Stars});
    // The child's name is what the busy check above looks for, so a second request is turned down
    // while this one runs.
    DebugWin& w = g.node().AddChild("DebugWin").Add<DebugWin>();
    w.stars = r.stars;
    w.left_ = left;
    r.outcome = WinNowResult::Outcome::WON;
    return r;
}

void DebugWin::Clear(GameLogic& g) {
    if (g.mode() == ProfileGameMode::RELAXED) g.level->redeals = 3 - stars;
    // A copy, so the plan's indexes keep pointing at the right cards while the loop frees them.
    const CardList cards = g.board->boardCards;
    const std::vector<size_t> plan = PlanClearing(Outlines(*g.board), left_);
    int i = 0;
    for (size_t k : plan) {
        Card& c = *cards[k];
        DropAway(c, i++);
        ++g.level->cardsPlayed;  // as if played: the summary pays for every card played
        c.Free();
        c.node().SetActive(false);
        Engine::Get().Destroy(&c.node());
    }
    // Nothing before the win can be taken back.
    if (g.undo) g.undo->Clear();
    g.board->CheckCover(true);  // the pieces uncovered are collected
    g.UpdateLabels();
    cleared_ = true;
}

void DebugWin::Update(float) {
    GameLogic* g = GameLogic::instance;
    if (!g || !g->board || !g->level || g->isInWinState() || g->state == GameState::NOTHING) {
        // This also removes the behaviour once an emptied board has been won through GameLogic.
        Engine::Get().Destroy(&node());
        return;
    }
    // Waits for the pop-up it was asked from to close, and for plays under way.
    if (!isSettled(*g) || g->isScreenLocked()) return;
    if (!cleared_) {
        Clear(*g);
        // The win is left to a later frame, when the pieces sent off by CheckCover have landed and
        // the table is at rest again.
        return;
    }
    // An emptied board ends the level by itself; one with cards left ends as the empty
    // stock's last press does.
    if (g->board->boardCards.empty()) return;
    g->EndCombo();
    g->Win();
    Engine::Get().Destroy(&node());
}

}  // namespace ks
