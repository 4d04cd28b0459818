// The power-ups in a level: the stocks a new level gets, the boosts at its start, the wand,
// the lightning and the shuffle, and what the shop's purchases bring to a running level.
#include <algorithm>
#include <map>

#include "main_game_fixture.h"
#include "maingame/main_game_ui.h"
#include "maingame/power_up_ui.h"
#include "ui/button.h"

namespace ks::test {
namespace {

class PowerUpsPlayTest : public MainGameTest {
  protected:
    // Call it before Start when a new level is to get its stocks and boosts from the ids, since
    // those are handed out as the level is set up.
    void Own(std::initializer_list<int> ids) {
        for (int id : ids) profile.AddPowerUp(id);
    }
    // Returns whether the action was accepted, so a test can also check a refusal.
    bool Use(PlayerActionKind k) { return PlayerActions::Perform(PlayerAction::Of(k)); }
    // A row of free cards, far enough apart that none covers another.
    static Level FreeCards(int n, int firstRank = 1) {
        // Ten cards to a row, 1.6 apart, with each row 2.2 below the last: card 10 starts the
        // second row at x = -7, y = 0.8. Suits repeat after four cards and ranks wrap after 12.
        Level l;
        for (int i = 0; i < n; ++i)
            l.cards.push_back(Plain(i % 4, (firstRank + i) % 13,
                                    -7.f + 1.6f * static_cast<float>(i % 10),
                                    3.f - 2.2f * static_cast<float>(i / 10)));
        return l;
    }
    int Forced() {
        // Counts the board cards turned face up by the show-cards power-up.
        return static_cast<int>(std::count_if(board().boardCards.begin(), board().boardCards.end(),
                                              [](Card* c) { return c->isForcedFront; }));
    }
};

TEST_F(PowerUpsPlayTest, ANewLevelGetsItsStocksFromWhatIsOwned) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        int undos, removeSelected, removeRandom, shuffles;
    };
    const Case cases[] = {
        {"nothing owned: one undo all the same", {}, 1, 0, 0, 0},
        {"three undo tiers", {8, 22, 23}, 4, 0, 0, 0},
        {"lightning I and III", {4, 24}, 1, 0, 2, 0},
        {"wand III alone", {25}, 1, 1, 0, 0},
        {"shuffles I and II, wand I", {7, 20, 5}, 1, 1, 0, 2},
    };
    for (const Case& c : cases) {
        // The profile outlives each round of the loop, so what the case before owned has to be
        // cleared first.
        profile.powerUps.clear();
        for (int id : c.owned) profile.AddPowerUp(id);
        Level l = FreeCards(2);
        Stock(l, {4});
        Start(std::move(l));
        // One undo is given to a new level in any case and each tier adds one: 1 + 3 = 4 for ids
        // 8, 22 and 23. The other stocks start from 0.
        EXPECT_EQ(level().undos, c.undos) << c.name;
        EXPECT_EQ(level().removeSelected, c.removeSelected) << c.name;
        EXPECT_EQ(level().removeRandom, c.removeRandom) << c.name;
        EXPECT_EQ(level().shuffles, c.shuffles) << c.name;
    }
}

TEST_F(PowerUpsPlayTest, AResumedLevelKeepsItsCountsAndGetsNoBoostsAgain) {
    Own({3, 4, 6});
    Level l = FreeCards(10);
    Stock(l, {4});
    // This flag makes the start a resume, so the ids owned above bring no stocks, no extra cards
    // and no shown cards.
    l.isLevelPlayed = true;
    l.removeRandom = 0;
    l.undos = 3;
    Start(std::move(l));
    EXPECT_EQ(level().removeRandom, 0);
    EXPECT_EQ(level().undos, 3);
    EXPECT_EQ(deck().GetCardsCount(), 0) << "no more cards for a resumed level (its one card "
                                            "went to the waste)";
    EXPECT_EQ(Forced(), 0);
}

TEST_F(PowerUpsPlayTest, ShowCardsTurnsAShareOfTheBoardTruncated) {
    struct Case {
        int boardCards;
        int expected;
    };
    // 0.3 of 31 is 9.3, of 3 is 0.9: both truncate.
    for (const Case& c : {Case{31, 9}, Case{3, 0}}) {
        profile.powerUps.clear();
        // Each of the three ids adds a tenth, so the share is 0.3 of the board.
        Own({6, 18, 19});
        Level l = FreeCards(c.boardCards);
        Stock(l, {4});
        Start(std::move(l));
        EXPECT_EQ(game().ShowCardsCount(profile.GetShowUpCardsPercent()), c.expected);
        EXPECT_EQ(Forced(), c.expected) << c.boardCards << " cards";
    }
}

TEST_F(PowerUpsPlayTest, FifteenMoreCardsAreDealtBeforeTheLevelsOwn) {
    // Each id is worth five cards.
    Own({3, 14, 15});
    Level l = FreeCards(2);
    Stock(l, {4, 6});
    Start(std::move(l));
    // Lets the added cards land before their state and side are checked.
    Settle();
    // The 6 went to the waste when the level was laid out; 15 came on top of the 4.
    ASSERT_EQ(deck().GetCardsCount(), 16);
    EXPECT_EQ(WasteRank(), 6);
    // The stock deals from its end: the level's own card lies at its start.
    EXPECT_EQ(deck().deckCards[0]->seq, 4);
    EXPECT_EQ(deck().deckCards[0]->color, 0);
    for (Card* c : deck().deckCards) {
        EXPECT_EQ(c->state, CardState::DECK);
        EXPECT_FALSE(c->isFront);
    }
}

TEST_F(PowerUpsPlayTest, TwoPressesOnTheWandLeaveItsCount) {
    Own({5});
    Level l = FreeCards(3);
    Stock(l, {4});
    Start(std::move(l));
    ASSERT_TRUE(Use(PlayerActionKind::REMOVE_SELECTED));
    EXPECT_EQ(game().state, GameState::REMOVE_SELECTED);
    // A second and a half gives the hint time to fade in fully; the same wait further down lets it
    // fade out.
    h->Frames(90);
    EXPECT_GT(MainGameUI::instance->powerUps->hintAlpha.value, 0.99f) << "the hint is shown";
    ASSERT_TRUE(Use(PlayerActionKind::REMOVE_SELECTED));
    EXPECT_EQ(game().state, GameState::NORMAL);
    // Taking out the wand costs nothing until a card is struck, so the second press just puts it
    // away.
    EXPECT_EQ(level().removeSelected, 1);
    h->Frames(90);
    EXPECT_LT(MainGameUI::instance->powerUps->hintAlpha.value, 0.01f);
}

TEST_F(PowerUpsPlayTest, TheWandTakesAFreeCardAndUndoGivesBoth) {
    Own({5});
    Level l;
    l.cards.push_back(Plain(0, 9, -4, 2));
    auto chained = Plain(1, 7, 4, 2);
    // The chain makes this card a refused target although nothing lies on it.
    chained->maxChains = chained->currChains = 1;
    l.cards.push_back(chained);
    Stock(l, {4});
    Start(std::move(l));
    Card* free = &BoardCard(0);
    Card* locked = &BoardCard(1);
    ASSERT_TRUE(Use(PlayerActionKind::REMOVE_SELECTED));
    // A chained card is no target: the press is refused and the wand stays out.
    EXPECT_FALSE(PlayerActions::Perform(PlayerAction::PressCard(PlayerActions::IndexOf(*locked))));
    EXPECT_EQ(game().state, GameState::REMOVE_SELECTED);
    Press(*free);
    // The use is spent when the target is chosen, while the card itself stays on the board until
    // the strike arrives.
    EXPECT_EQ(game().state, GameState::REMOVE_SELECTED2);
    EXPECT_EQ(level().removeSelected, 0);
    // The strike travels about 1.33 s, then the card falls off.
    Seconds(1.0f);
    EXPECT_EQ(free->state, CardState::BOARD);
    Seconds(0.5f);
    EXPECT_EQ(game().state, GameState::NORMAL);
    Settle();
    EXPECT_EQ(free->state, CardState::REMOVE_BY_POWER_UP);
    EXPECT_EQ(board().boardCards.size(), 1u);
    ASSERT_TRUE(PlayerActions::Perform(PlayerAction::Undo()));
    Settle();
    // The same card object comes back, which is why the pointer taken before the strike can still
    // be read here.
    EXPECT_EQ(free->state, CardState::BOARD);
    EXPECT_EQ(board().boardCards.size(), 2u);
    EXPECT_EQ(level().removeSelected, 1) << "the use comes back";
}

TEST_F(PowerUpsPlayTest, LightningWithNothingEligibleKeepsItsUseAndStillPauses) {
    Own({4});
    Level l;
    // A tool and a bushed card: neither may be struck, so the board offers the lightning no
    // target.
    l.cards.push_back(Special<LevelHammerCard>(-4, 2));
    auto bushed = Plain(1, 7, 4, 2);
    bushed->coverType = CardCoverType::BUSH;
    l.cards.push_back(bushed);
    Stock(l, {4});
    Start(std::move(l));
    ASSERT_TRUE(Use(PlayerActionKind::REMOVE_RANDOM));
    EXPECT_EQ(game().state, GameState::WAIT_TIME);
    // The action is accepted and the pause runs, but with no card struck the use is kept.
    EXPECT_EQ(level().removeRandom, 1);
    EXPECT_EQ(board().boardCards.size(), 2u);
    // Still waiting after 1.5 s and over by 2.1 s, which bounds the pause from both sides.
    Seconds(1.5f);
    EXPECT_EQ(game().state, GameState::WAIT_TIME);
    Seconds(0.6f);
    EXPECT_EQ(game().state, GameState::NORMAL);
}

TEST_F(PowerUpsPlayTest, LightningStrikesAFreeCardOnlyAndUndoGivesItBack) {
    Own({4});
    Level l;
    // The 9 is covered and the sickle is a tool, so the 5 is the one card that can be struck. That
    // makes the outcome of a random pick certain.
    l.cards.push_back(Plain(0, 9, 0, 2));
    l.cards.push_back(Plain(1, 5, 0.3f, 2.2f));  // lies on the 9
    l.cards.push_back(Special<LevelSickleCard>(-5, 2));
    Stock(l, {4});
    Start(std::move(l));
    Card* top = &BoardCard(1);
    ASSERT_TRUE(Use(PlayerActionKind::REMOVE_RANDOM));
    EXPECT_EQ(level().removeRandom, 0);
    Settle();
    Seconds(2.1f);
    EXPECT_EQ(top->state, CardState::REMOVE_BY_POWER_UP) << "the only free standard card";
    // The cover is worked out again once the 5 has gone, which frees the 9.
    EXPECT_FALSE(BoardCard(0).isCovered);
    // Tried before the undo, because the undo gives the use back and the action would then be
    // accepted.
    EXPECT_FALSE(Use(PlayerActionKind::REMOVE_RANDOM)) << "no use left";
    ASSERT_TRUE(PlayerActions::Perform(PlayerAction::Undo()));
    Settle();
    EXPECT_EQ(top->state, CardState::BOARD);
    EXPECT_EQ(level().removeRandom, 1);
}

TEST_F(PowerUpsPlayTest, ShuffleNeedsThreeCardsInStockAndBoard) {
    struct Case {
        int board;
        int stock;
        bool allowed;
    };
    // `stock` counts the cards left once the first one is on the waste.
    for (const Case& c : {Case{2, 1, true}, Case{1, 1, false}, Case{0, 2, true}}) {
        profile.powerUps.clear();
        Own({7});
        Level l = FreeCards(c.board);
        // One card more than c.stock is added, since the opening moves one to the waste.
        for (int i = 0; i <= c.stock; ++i) Stock(l, {i + 2});
        // Without this card the board would be empty. It also makes up the three: two in the stock
        // and the hammer, so a tool counts here although its face is not shuffled.
        if (c.board == 0) l.cards.push_back(Special<LevelHammerCard>(6, -1));
        Start(std::move(l));
        ASSERT_EQ(deck().GetCardsCount(), c.stock);
        EXPECT_EQ(Use(PlayerActionKind::SHUFFLE), c.allowed) << c.board << "+" << c.stock;
        // A refused shuffle keeps its use.
        EXPECT_EQ(level().shuffles, c.allowed ? 0 : 1);
    }
}

TEST_F(PowerUpsPlayTest, ShuffleExchangesValuesButNotTools) {
    Own({7});
    Level l = FreeCards(6);
    l.cards.push_back(Special<LevelHammerCard>(6, -2));
    Stock(l, {2, 3, 4});
    Start(std::move(l));
    std::multiset<int> before;
    std::vector<Vec3> places;
    for (Card* c : board().boardCards) {
        // Suit and rank in one number, such as 205 for suit 2 and rank 5; ranks stay below 100, so
        // two different cards cannot share one. A multiset is used because the same card may be
        // there twice.
        if (!c->isAlwaysFront()) before.insert(c->color * 100 + c->seq);
        // Places are stored by index for tools too, and are compared by index after the shuffle,
        // so the order of the list has to stay the same as well.
        places.push_back(c->node().transform.localPosition);
    }
    for (Card* c : deck().deckCards) before.insert(c->color * 100 + c->seq);
    Card* hammer = board().boardCards.back();
    const int hammerSeq = hammer->seq;
    ASSERT_TRUE(Use(PlayerActionKind::SHUFFLE));
    EXPECT_EQ(game().state, GameState::SHUFFLE);
    // The shuffle is still running at 1.5 s and has ended by 2.5 s.
    Seconds(1.5f);
    EXPECT_EQ(game().state, GameState::SHUFFLE);
    Seconds(1.0f);
    EXPECT_EQ(game().state, GameState::NORMAL);
    std::multiset<int> after;
    for (size_t i = 0; i < board().boardCards.size(); ++i) {
        Card* c = board().boardCards[i];
        if (!c->isAlwaysFront()) after.insert(c->color * 100 + c->seq);
        EXPECT_EQ(c->state, CardState::BOARD);
        EXPECT_NEAR(c->node().transform.localPosition.x, places[i].x, 1e-4f) << "back in place";
    }
    for (Card* c : deck().deckCards) {
        after.insert(c->color * 100 + c->seq);
        EXPECT_EQ(c->state, CardState::DECK);
    }
    // Board and stock are compared as one pool, because a value may move from one to the other.
    EXPECT_EQ(before, after) << "the values are exchanged, none made or lost";
    EXPECT_EQ(hammer->seq, hammerSeq) << "the hammer keeps its face";
}

TEST_F(PowerUpsPlayTest, PurchasesDuringTheLevelCountAtOnce) {
    Level l = FreeCards(10);
    Stock(l, {4});
    Start(std::move(l));
    PowerUpPanel& panel = *MainGameUI::instance->powerUps;
    EXPECT_LT(panel.SlotOf(PowerUpButtonType::REMOVE_RANDOM)->showPer.value, 0.01f)
        << "not owned: no button";
    // Adding an id changes the profile alone; the call after it is what brings the purchase into
    // the level in play.
    profile.AddPowerUp(4);
    game().OnPowerUpBought(4);
    profile.AddPowerUp(3);
    profile.AddPowerUp(14);
    // The argument counts the tiers bought and not the cards: two tiers bring ten cards.
    game().OnAddCardsBought(2);
    game().OnShowCardsBought(1);
    EXPECT_EQ(level().removeRandom, 1);
    EXPECT_EQ(Forced(), 1) << "0.1 of 10 cards";
    Settle();
    // The level's single stock card went to the waste at the opening, so the ten are those just
    // bought.
    EXPECT_EQ(deck().GetCardsCount(), 10);
    // The new button needs about a second to appear, and is checked to be shown and usable after
    // that.
    Seconds(1.1f);
    EXPECT_GT(panel.SlotOf(PowerUpButtonType::REMOVE_RANDOM)->showPer.value, 0.99f);
    EXPECT_TRUE(panel.SlotOf(PowerUpButtonType::REMOVE_RANDOM)->button->interactable);
    EXPECT_TRUE(Use(PlayerActionKind::REMOVE_RANDOM));
}

TEST_F(PowerUpsPlayTest, TheStockCounterShowsTheCardsLeft) {
    Own({1});
    Level l = FreeCards(2);
    // The opening turns the 6, so the counter starts at 2 and not at 3.
    Stock(l, {4, 5, 6});
    Start(std::move(l));
    h->Frames(2);
    Node* counter = MainGameUI::instance->powerUps->deckCounter;
    ASSERT_TRUE(counter->isActiveSelf());
    EXPECT_EQ(counter->text()->text, "2");
    PlayerActions::Perform(PlayerAction::TurnStock());
    // The counter is read once the turned card has landed.
    Settle();
    EXPECT_EQ(counter->text()->text, "1");
}

}  // namespace
}  // namespace ks::test
