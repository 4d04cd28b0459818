/*
 * Answers the tutorial's questions about the level in play: whether a tip may appear, whether its
 * condition holds, where its arrow points, which nodes blink and how high its box stands. One
 * TipScreen subclass does this and keeps no state of its own. Each answer is read afresh from the
 * shared game, board, deck, waste and UI instances, with a fallback where one of them is absent. A
 * TutorialManager placed under the screen's root owns that object and puts the questions to it.
 */
#include "maingame/main_game_tips.h"

#include <cmath>
#include <memory>

#include "features/tutorial_manager.h"
#include "maingame/board.h"
#include "maingame/card.h"
#include "maingame/card_geometry.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_ui.h"
#include "maingame/play_rules.h"
#include "maingame/special_card.h"
#include "maingame/table.h"
#include "maingame/waste.h"
#include "maingame/wild_card_row.h"
#include "ui/button.h"

namespace ks {

namespace {

// The joker's value in the profile's list of held wild cards. The other values in that list are
// sequence numbers that can be compared with a board card's seq.
constexpr int kJoker = 13;

TipTarget TargetOf(const Card& c) {
    return TipTargetOf(c.node(), c.OutlineSize());
}

class Tips : public TipScreen {
  public:
    bool isTipAllowedNow() const override {
        const GameLogic* g = GameLogic::instance;
        const MainGameUI* ui = MainGameUI::instance;
        // The pointer tests have to stay in front, since the terms after them read through g and
        // ui.
        return g && ui && g->level && !g->isLocked && !g->isScreenLocked() &&
               g->state == GameState::NORMAL && !ui->isAnyPopUp() && !ui->isGoShowing() &&
               !g->isAnyCardFlying();
    }

    Profile* player() const override { return &MainGameProfile::Get(); }

    // Some facts are flags that the game keeps in its TutorialFlags; the others are worked out
    // from the board, the waste, the profile or the level at the moment of asking. A condition
    // without a case here answers false, as does a question asked before there is a level.
    bool CheckCondition(TipCondition c, int) const override {
        const GameLogic* g = GameLogic::instance;
        const Board* b = Board::instance;
        if (!g || !b || !g->level) return false;
        const TutorialFlags& f = g->tutorial;
        switch (c) {
            case TipCondition::No_Playable_Cards:
                return b->GetPlayableCards().empty();
            case TipCondition::Missed_Card:
                return f.isCardMissed;
            case TipCondition::Coin_Collected:
                return f.isCoinCollected;
            // Only the top card of the waste counts; an empty waste answers false.
            case TipCondition::Is_2_Or_Ace: {
                const Waste* w = Waste::instance;
                const Card* top = w && !w->wasteCards.empty() ? w->wasteCards.back() : nullptr;
                return top && (top->seq == 1 || top->seq == kJoker);
            }
            case TipCondition::Is_Ice_Card:
                return f.isIce;
            case TipCondition::Is_Ribbon:
                return f.isRibbon;
            case TipCondition::Is_Chain:
                return f.isChain;
            case TipCondition::Is_Bush:
                return f.isBush;
            case TipCondition::Is_Key_And_Lock:
                return f.isKey;
            case TipCondition::Is_Color_Seal:
                return f.isColorSeal;
            case TipCondition::Is_Group_Seal:
                return f.isGroupSeal;
            case TipCondition::Is_Key_Uncovered:
                return f.isKeyUncovered;
            case TipCondition::Is_Hammer_Played:
                return f.isHammerPlayed;
            case TipCondition::Is_Sickle_Played:
                return f.isSicklePlayed;
            case TipCondition::Is_Scissors_Played:
                return f.isScissorsPlayed;
            case TipCondition::Is_WildCard:
                return isAnyWildCardPlayable(*b);
            // Holding a joker is enough here, with no look at the board, unlike Is_WildCard, which
            // needs a card the wild card can go with.
            case TipCondition::Is_Joker:
                for (int v : MainGameProfile::Get().wildCards)
                    if (v == kJoker) return true;
                return false;
            // True from a run of 5 on. That is also where the combo panel in MainGameUI starts to
            // count multiplier steps.
            case TipCondition::Is_Combo:
                return g->level->currCombo > 4;
            // The flag alone is not enough: a butterfly card must also lie uncovered on the board
            // at this moment.
            case TipCondition::Is_Butterfly:
                if (!f.isButterfly) return false;
                for (const Card* card : b->boardCards)
                    if (card->isButterfly() && !card->isCovered) return true;
                return false;
            case TipCondition::Emerald_Can_Be_Taken:
                return g->isOnlyOneCardCoveringEmerald();
            default:
                return false;
        }
    }

    // An empty result means there is nothing to point at now, for example because the card is not
    // there or the named node is switched off.
    std::optional<TipTarget> ArrowTarget(const TipArrowDef& a) const override {
        const Board* b = Board::instance;
        switch (a.target) {
            case TutorialArrowTarget::TRANSFORM:
                // The arrow goes to the top card while the waste has one. With an empty waste,
                // control passes on to Named, which gives the waste's own node.
                if (a.transform == "waste" && Waste::instance &&
                    !Waste::instance->wasteCards.empty())
                    return TargetOf(*Waste::instance->wasteCards.back());
                if (const Node* n = Named(a.transform); n && n->isActive()) return TipTargetOf(*n);
                return std::nullopt;
            case TutorialArrowTarget::KEY_CARD:
                if (const Card* c = b ? b->GetKeyCard() : nullptr) return TargetOf(*c);
                return std::nullopt;
            case TutorialArrowTarget::SICKLE_CARD:
                if (const Card* c = b ? b->GetSickleCard() : nullptr) return TargetOf(*c);
                return std::nullopt;
            case TutorialArrowTarget::WILD_CARD:
            case TutorialArrowTarget::JOKER:
                return HeldCard(a.target == TutorialArrowTarget::JOKER);
            case TutorialArrowTarget::LAST_DECK_CARD:
                if (const Deck* d = Deck::instance)
                    if (const Card* c = d->GetLastCard()) return TargetOf(*c);
                return std::nullopt;
            case TutorialArrowTarget::AVAILABLE_CASTLE_BUTTON:
                return std::nullopt;
        }
        return std::nullopt;
    }

    // Returns the sprite nodes of the matching cards. Key, lock and sickle cards are matched by
    // address with the one card the board names, the other kinds by a property that several cards
    // can share. The pointers are not owned, so they are good only while those cards exist.
    std::vector<Node*> LighterCards(LighterCardType type) const override {
        std::vector<Node*> out;
        const Board* b = Board::instance;
        if (!b) return out;
        // The card's face and back and the covers on it, so a bush blinks with its card.
        auto add = [&out](const Card* c) {
            if (!c) return;
            // Walks the card's node tree with a stack of its own. The cardLight test comes before
            // the children are pushed, so that node is left out together with all that hangs below
            // it.
            std::vector<Node*> todo{&c->node()};
            while (!todo.empty()) {
                Node* n = todo.back();
                todo.pop_back();
                if (n == c->cardLight) continue;
                if (n->sprite()) out.push_back(n);
                for (const auto& child : n->children()) todo.push_back(child.get());
            }
        };
        for (const Card* c : b->boardCards) {
            switch (type) {
                case LighterCardType::Key_Card:
                    if (c == b->GetKeyCard()) add(c);
                    break;
                case LighterCardType::Lock_Card:
                    if (c == b->FindLockCard()) add(c);
                    break;
                case LighterCardType::Sickle_Card:
                    if (c == b->GetSickleCard()) add(c);
                    break;
                case LighterCardType::Bushed_Cards:
                    if (c->isBushCard()) add(c);
                    break;
                case LighterCardType::Iced_Card:
                    if (c->isIcedCard()) add(c);
                    break;
                case LighterCardType::Chained_Cards:
                    if (c->isChain()) add(c);
                    break;
                case LighterCardType::Ribbon_Cards:
                    if (c->isRibbon()) add(c);
                    break;
                case LighterCardType::Sealed_Cards:
                    if (c->isSeal()) add(c);
                    break;
                case LighterCardType::Uncovered_Hammer:
                    // Being a hammer is not enough: one that is still covered does not blink.
                    if (dynamic_cast<const HammerCard*>(c) && !c->isCovered) add(c);
                    break;
                case LighterCardType::Butterfly:
                    if (c->isButterfly()) add(c);
                    break;
            }
        }
        return out;
    }

    // The box stands high on the table, in its middle, or just above the stock and waste.
    std::vector<TipTarget> InPlay() const override {
        // Gives the places of the board's uncovered cards, or an empty list when there is no
        // board.
        std::vector<TipTarget> out;
        if (const Board* b = Board::instance)
            for (const Card* c : b->GetUncoveredCards()) out.push_back(TargetOf(*c));
        return out;
    }

    // For LOWEST, the box's lower edge lies 0.3 above the top of the deck's node; the position
    // left over is halfway between that and the standard height. With the stock at -3.84, its half
    // height 1 and a box 2 high, low is -3.84 + 1 + 0.3 + 1 = -1.54, and a standard height of 2
    // gives 0.23 for the middle. Without a deck the standard height is used.
    float DisplayerY(DisplayerPosition p) const override {
        const float half = TutorialManager::kBoxHeight / 2;
        const Deck* d = Deck::instance;
        if (p == DisplayerPosition::STANDARD || !d) return TipScreen::DisplayerY(p);
        const TipTarget stock = TipTargetOf(d->node());
        const float low = stock.at.y + stock.half.y + 0.3f + half;
        if (p == DisplayerPosition::LOWEST) return low;
        return (low + TipScreen::DisplayerY(DisplayerPosition::STANDARD)) / 2;
    }

  private:
    // Tries each held wild card against each uncovered standard card and stops at the first pair
    // in sequence. Jokers are passed over because they have a condition of their own.
    static bool isAnyWildCardPlayable(const Board& b) {
        const CardList open = b.GetUncoveredCards();
        for (int v : MainGameProfile::Get().wildCards) {
            if (v == kJoker) continue;
            for (const Card* c : open)
                if (c->isStandardCard() && ks::isSequenceOk(v, c->seq)) return true;
        }
        return false;
    }

    // The first wild card (or joker) of the row, in the row's order.
    static std::optional<TipTarget> HeldCard(bool joker) {
        const Table* table = Table::instance;
        // The row is found by the node name that MainGameUI::Build gives it, so the two names have
        // to stay the same.
        const Node* rowNode = table ? table->node().Child("WildCardRow") : nullptr;
        const WildCardRow* row = rowNode ? rowNode->Get<WildCardRow>() : nullptr;
        if (!row) return std::nullopt;
        for (int v : row->shown()) {
            // Skips the kind that was not asked for. With joker true a 5 is passed over and 13 is
            // taken; with joker false it is the other way round.
            if ((v == kJoker) != joker) continue;
            const Vec3 local = row->PlaceOf(v);
            // PlaceOf answers in the table's space, while a TipTarget is in world space. The half
            // size goes through ApplyVector so that the table's position is not added to it: at a
            // table scale of 0.5, a half width of 0.6 becomes 0.3. The absolute values keep it
            // positive if the matrix flips an axis.
            const Affine2 m = table->node().WorldMatrix();
            const Vec2 at = m.Apply({local.x, local.y});
            const Vec2 half = m.ApplyVector({card_geometry::kCardWidth * row->cardScale / 2,
                                             card_geometry::kCardHeight * row->cardScale / 2});
            return TipTarget{{at.x, at.y, 0}, {std::abs(half.x), std::abs(half.y)}};
        }
        return std::nullopt;
    }

    // Turns the names used by tip arrows into nodes, by exact match. The waste and the stock are
    // answered before the UI is needed, so they can be found without it. An unknown name gives
    // null, which ArrowTarget turns into no arrow.
    static const Node* Named(const std::string& name) {
        const MainGameUI* ui = MainGameUI::instance;
        if (name == "waste") return Waste::instance ? &Waste::instance->node() : nullptr;
        if (name == "stock") return Deck::instance ? &Deck::instance->node() : nullptr;
        if (!ui) return nullptr;
        if (name == "combo") return ui->comboPanel;
        if (name == "coins") return ui->coinsLabel;
        if (name == "emeralds") return ui->emeraldsLabel;
        if (name == "timer") return ui->timeCounter;
        if (name == "shop") return ui->shopButton ? &ui->shopButton->node() : nullptr;
        if (name == "undo") return ui->undoButton ? &ui->undoButton->node() : nullptr;
        return nullptr;
    }
};

}  // namespace

void MainGameTips::AddTo(Node& root) {
    // The manager takes ownership of the Tips object, so the two live and end together.
    root.AddChild("Tutorial")
        .Add<TutorialManager>(ProfileScreen::MAIN_GAME, std::make_unique<Tips>());
}

}  // namespace ks
