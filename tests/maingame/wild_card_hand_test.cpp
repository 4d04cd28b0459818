// Wild cards and jokers between levels and in the hand: which new level carries one, the fan
// and the picker, the board wild card and the butterfly's joker flying to the hand.
#include <algorithm>
#include <set>

#include "engine/random.h"
#include "main_game_fixture.h"
#include "maingame/main_game_ui.h"
#include "maingame/wild_card_picker.h"
#include "maingame/wild_card_placement.h"
#include "maingame/wild_card_row.h"

namespace ks::test {
namespace {

// A board of plain free cards, and one card of each kind that may never carry a mark.
Level PlacementBoard() {
    // Position tells the kinds apart: the four cards that may take a mark stand at x 0 to 3, and
    // the ones that may not stand at 5 to 10. Marked relies on this split.
    Level l;
    for (int i = 0; i < 4; ++i) l.cards.push_back(Plain(0, i + 1, static_cast<float>(i), 0));
    auto chained = Plain(1, 6, 5, 0);
    chained->maxChains = chained->currChains = 1;
    l.cards.push_back(chained);
    auto sealed = Plain(1, 7, 6, 0);
    sealed->maxSeals = 1;
    l.cards.push_back(sealed);
    auto ribbon = Plain(1, 8, 7, 0);
    ribbon->maxRibbons = ribbon->currRibbons = 1;
    l.cards.push_back(ribbon);
    auto iced = Plain(1, 9, 8, 0);
    iced->coverType = CardCoverType::ICE;
    l.cards.push_back(iced);
    l.cards.push_back(Special<LevelHammerCard>(9, 0));
    l.cards.push_back(Piece(1, 5001, 10, 0));
    return l;
}

// Counts one kind of mark and checks on the way that it sits on a free card, so it suits boards
// made by PlacementBoard. A mark in the wrong place is reported and still counted.
int Marked(const Level& l, bool butterfly) {
    int n = 0;
    for (const auto& c : l.cards) {
        if (!(butterfly ? c->isButterfly : c->isWildCard)) continue;
        ++n;
        EXPECT_LE(c->x, 3.f) << "only a plain card with nothing on it is marked";
    }
    return n;
}

TEST(WildCardPlacement, TheCountdownsAndTheHeldLimits) {
    struct Case {
        const char* what;
        std::vector<int> owned;
        // A counter rises by one with a new level while its chance is owned (power-up 10 for wild
        // cards, 12 for jokers), and a mark is due when it reaches 3. So 0 becomes 1, while 2
        // reaches 3, marks a card and draws a new start.
        int sinceWild, sinceJoker;
        std::vector<int> held;
        int wildMarks, butterflyMarks;
        int wildAfter, jokerAfter;  // -9: drawn again, from -1 to 2
    };
    // A full hand leaves the counter at 2 and does not reset it, so the mark stays due for a later
    // level. Seven wild cards block it, while six pass even with two jokers beside them; jokers
    // are blocked at two of their own.
    const Case cases[] = {
        {"no chance owned: nothing moves", {}, 2, 2, {}, 0, 0, 2, 2},
        {"owning 10 from 0: one level nearer", {10}, 0, 0, {}, 0, 0, 1, 0},
        {"10 just bought (2): this level", {10}, 2, 0, {}, 1, 0, -9, 0},
        {"7 wild cards held: no card, no move", {10}, 2, 0, {1, 2, 3, 4, 5, 6, 7}, 0, 0, 2, 0},
        {"jokers are not wild cards", {10}, 2, 0, {1, 2, 3, 4, 5, 6, 13, 13}, 1, 0, -9, 0},
        {"the joker's countdown reaches 3", {12}, 0, 2, {}, 0, 1, 0, -9},
        {"2 jokers held: no butterfly", {12}, 0, 2, {13, 13}, 0, 0, 0, 2},
        {"both at once, on two cards", {10, 12}, 2, 2, {}, 1, 1, -9, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Profile p;
        for (int id : c.owned) p.AddPowerUp(id);
        // Set after the power-ups are added, so that the case's own numbers stand whatever
        // AddPowerUp does to the counters.
        p.levelsSinceWildCard = c.sinceWild;
        p.levelsSinceJoker = c.sinceJoker;
        for (int v : c.held) p.wildCards.push_back(v);
        Level l = PlacementBoard();
        Random rng(7);
        InitWildCardsAndJokers(l, p, rng);
        EXPECT_EQ(Marked(l, false), c.wildMarks);
        EXPECT_EQ(Marked(l, true), c.butterflyMarks);
        for (auto [after, now] : {std::pair{c.wildAfter, p.levelsSinceWildCard},
                                  std::pair{c.jokerAfter, p.levelsSinceJoker}}) {
            if (after == -9) {
                EXPECT_GE(now, -1);
                EXPECT_LE(now, 2);
            } else {
                EXPECT_EQ(now, after);
            }
        }
        for (const auto& card : l.cards)
            EXPECT_FALSE(card->isWildCard && card->isButterfly) << "one mark to a card";
    }
}

TEST(WildCardPlacement, OwningTheChanceFromZeroTheThirdNewLevelCarriesOne) {
    Profile p;
    p.AddPowerUp(10);
    Random rng(3);
    std::vector<int> marks;
    for (int level = 0; level < 3; ++level) {
        // The board is new for each level while the profile and the generator carry over, so the
        // counter goes from 0 to 1, then 2, and reaches 3 on the third level.
        Level l = PlacementBoard();
        InitWildCardsAndJokers(l, p, rng);
        marks.push_back(Marked(l, false));
    }
    EXPECT_EQ(marks, (std::vector<int>{0, 0, 1}));
    // The next comes 1 to 4 new levels later.
    int gap = 0;
    // From a redrawn counter of 2 the next level reaches 3, a gap of 1; from -1 it takes four
    // levels. The marked level is counted too, as ++gap runs after it. If no mark comes, the loop
    // ends at 10 and the check against 4 fails.
    for (int mark = 0; mark == 0 && gap < 10; ++gap) {
        Level l = PlacementBoard();
        InitWildCardsAndJokers(l, p, rng);
        mark = Marked(l, false);
    }
    EXPECT_GE(gap, 1);
    EXPECT_LE(gap, 4);
}

TEST(WildCardPlacement, WithNoFreeCardNothingIsMarkedButTheCountdownStartsAgain) {
    Profile p;
    p.AddPowerUp(10);
    p.levelsSinceWildCard = 2;
    Level l = PlacementBoard();
    // Removes the four free cards and leaves those that may not be marked. The mark is due, as the
    // counter stands at 2, but has no place to go.
    l.cards.items().erase(l.cards.items().begin(), l.cards.items().begin() + 4);
    Random rng(1);
    InitWildCardsAndJokers(l, p, rng);
    EXPECT_EQ(Marked(l, false), 0);
    EXPECT_LE(p.levelsSinceWildCard, 2);
    // A level whose opening has run is never marked.
    Level played = PlacementBoard();
    played.isLevelPlayed = true;
    // Due again, so that the played flag alone keeps the mark away; the counter must then stay at
    // exactly 2.
    p.levelsSinceWildCard = 2;
    InitWildCardsAndJokers(played, p, rng);
    EXPECT_EQ(Marked(played, false), 0);
    EXPECT_EQ(p.levelsSinceWildCard, 2);
}

class WildCardHandTest : public MainGameTest {
  protected:
    WildCardRow& row() { return *MainGameUI::instance->wildCards; }
    WildCardPicker& picker() { return *WildCardPicker::instance; }
    int Held(int value) {
        const auto& held = profile.wildCards.items();
        return static_cast<int>(std::count(held.begin(), held.end(), value));
    }
    // The stock opens the waste with the King, 12, and leaves the Ace, 0, to be turned. Neither
    // the 4 nor the 10 fits a King, so a wild card changes what can be played: on a 9 the 10 fits.
    Level TwoCards() {
        Level l;
        l.cards.push_back(Plain(0, 4, -4, 2));
        l.cards.push_back(Plain(1, 10, 2, 2));
        Stock(l, {0, 12});
        return l;
    }
};

TEST_F(WildCardHandTest, ASingleHeldCardIsPlayedWithoutThePicker) {
    profile.wildCards.push_back(5);
    Start(TwoCards());
    h->Frames(2);
    // With one card in the hand there is nothing to choose, so the press plays it at once.
    row().OnPress();
    EXPECT_FALSE(picker().isInWork());
    Settle();
    EXPECT_EQ(WasteRank(), 5);
    EXPECT_EQ(Held(5), 0);
    EXPECT_TRUE(row().shown().empty());
}

TEST_F(WildCardHandTest, ThePickerLinesTheCardsUpHighestOnTheRightAndLocksTheGame) {
    for (int v : {3, 13, 9, 3}) profile.wildCards.push_back(v);
    Start(TwoCards());
    h->Frames(2);
    EXPECT_EQ(row().shown(), (std::vector<int>{3, 3, 9, 13})) << "lowest left, jokers right";
    row().OnPress();
    ASSERT_TRUE(picker().isInWork());
    std::vector<int> values;
    std::vector<float> xs;
    // Unused slots are skipped. The target is read and not the current position, since the cards
    // are still flying to their places. The slots run from the highest value down, the reverse of
    // the row.
    for (const auto& s : picker().slots())
        if (s.isUsed) {
            values.push_back(s.value);
            xs.push_back(s.targetPos.x);
        }
    EXPECT_EQ(values, (std::vector<int>{13, 9, 3, 3}));
    EXPECT_TRUE(std::is_sorted(xs.rbegin(), xs.rend())) << "the first slot is the rightmost";
    // While it is open nothing else answers, and a card still flying cannot be taken.
    EXPECT_FALSE(PlayerActions::isAllowed(PlayerAction::TurnStock()));
    EXPECT_FALSE(PlayerActions::isAllowed(PlayerAction::PressCard(1)));
    EXPECT_FALSE(PlayerActions::isAllowed(PlayerAction::Undo()));
    EXPECT_FALSE(PlayerActions::isAllowed(PlayerAction::PlayWildCard(9)));
    Seconds(1.1f);
    ASSERT_TRUE(picker().isAvailable());
    EXPECT_FALSE(PlayerActions::isAllowed(PlayerAction::PlayWildCard(7))) << "not held";
    // The argument is a slot index, not a value: the slots hold 13, 9, 3, 3, so 1 is the 9.
    picker().OnSlotReleased(1);  // the Ten
    EXPECT_TRUE(picker().isClosing());
    Settle();
    Seconds(1.1f);
    EXPECT_FALSE(picker().isInWork());
    EXPECT_FALSE(game().isLocked);
    EXPECT_EQ(WasteRank(), 9);
    EXPECT_EQ(row().shown(), (std::vector<int>{3, 3, 13}));
    EXPECT_TRUE(PlayerActions::isAllowed(PlayerAction::PressCard(1))) << "a Jack on the Ten";
    // Taken back, the Ten comes back to the hand.
    ASSERT_TRUE(PlayerActions::Perform(PlayerAction::Undo()));
    Settle();
    EXPECT_EQ(Held(9), 1);
    EXPECT_EQ(WasteRank(), 12);
}

TEST_F(WildCardHandTest, ThePickerClosesWithoutAPlay) {
    for (int v : {2, 6}) profile.wildCards.push_back(v);
    Start(TwoCards());
    ASSERT_TRUE(PlayerActions::Perform(PlayerAction::Of(PlayerActionKind::OPEN_WILD_CARDS)));
    EXPECT_FALSE(PlayerActions::isAllowed(PlayerAction::Of(PlayerActionKind::OPEN_WILD_CARDS)));
    Seconds(1.1f);
    // Closing leaves both cards in the hand: the waste keeps its King, and a stock turn is allowed
    // again because the lock is lifted.
    ASSERT_TRUE(PlayerActions::Perform(PlayerAction::Of(PlayerActionKind::CLOSE_WILD_CARDS)));
    Seconds(1.1f);
    EXPECT_FALSE(picker().isInWork());
    EXPECT_FALSE(game().isLocked);
    EXPECT_EQ(profile.wildCards.size(), 2u);
    EXPECT_EQ(WasteRank(), 12);
    EXPECT_TRUE(PlayerActions::isAllowed(PlayerAction::TurnStock()));
}

TEST_F(WildCardHandTest, ABoardWildCardTurnedUpFliesToTheHandAndClearsTheHistory) {
    Level l;
    auto wild = Plain(0, 7, 0, 2);
    wild->isWildCard = true;
    l.cards.push_back(wild);
    l.cards.push_back(Plain(1, 1, 0, 2.2f));  // a Two lying on it
    l.cards.push_back(Plain(2, 11, 5, 2));
    Stock(l, {0});
    Start(std::move(l));
    ASSERT_TRUE(BoardCard(0).isWildCard);
    ASSERT_TRUE(BoardCard(0).isCovered);
    // The Two fits the Ace on the waste, and with it gone the wild card is uncovered. The play of
    // the Two cannot be taken back afterwards, as the history is emptied too.
    Press(BoardCard(1));
    RunUntil([&] { return Held(7) == 1; }, 120);
    ASSERT_EQ(Held(7), 1) << "it went by itself once face up";
    EXPECT_TRUE(game().undo->isEmpty()) << "nothing before it can be taken back";
    EXPECT_EQ(board().boardCards.size(), 1u);
    // The profile holds the card while its flight is still on, so being held is not enough to play
    // it; the row must have finished receiving it.
    EXPECT_TRUE(row().isAnyArriving());
    EXPECT_FALSE(PlayerActions::isAllowed(PlayerAction::PlayWildCard(7))) << "still in the air";
    Seconds(2.2f);
    EXPECT_FALSE(row().isAnyArriving());
    EXPECT_EQ(row().shown(), std::vector<int>{7});
    EXPECT_TRUE(PlayerActions::Perform(PlayerAction::PlayWildCard(7)));
}

TEST_F(WildCardHandTest, TheButterflysJokerFliesToTheHand) {
    Level l;
    auto carrier = Plain(0, 1, 0, 2);
    carrier->coverType = CardCoverType::BUTTERFLY;
    carrier->isButterfly = true;
    l.cards.push_back(carrier);
    l.cards.push_back(Plain(1, 8, 5, 2));
    Stock(l, {0});
    Start(std::move(l));
    Press(BoardCard(0));
    h->Frames(1);
    // The joker is in the profile one frame after the press, well before its flight to the row
    // ends.
    EXPECT_EQ(Held(13), 1);
    EXPECT_TRUE(row().isAnyArriving());
    Settle();
    Seconds(1.2f);
    EXPECT_FALSE(row().isAnyArriving());
    EXPECT_EQ(row().shown(), std::vector<int>{13});
    EXPECT_TRUE(PlayerActions::isAllowed(PlayerAction::PlayWildCard(13)));
}

TEST_F(WildCardHandTest, ANewLevelAfterTheChanceWasBoughtCarriesAWildCard) {
    profile.AddPowerUp(10);
    profile.levelsSinceWildCard = 2;  // as the shop leaves it
    profile.standardLevel = nullptr;  // the packaged level, freshly dealt
    // The scene is loaded directly, with the counter at 2 and no level in progress, so the marking
    // is tested as part of the real load and not by a call of its own.
    h->engine.LoadScene("MainGame");
    h->Frames(1);
    ASSERT_TRUE(profile.standardLevel);
    EXPECT_EQ(
        std::count_if(profile.standardLevel->cards.begin(), profile.standardLevel->cards.end(),
                      [](const auto& c) { return c->isWildCard; }),
        1)
        << "the mark is kept with the level in progress";
    EXPECT_LE(profile.levelsSinceWildCard, 2);
    // On the board it is a wild card, which goes to the hand once it lies face up in play.
    RunUntil([&] { return game().state == GameState::NORMAL; }, 900);
    Seconds(2.5f);
    // The marked card may still lie on the board or be in the hand already, depending on whether
    // it has been uncovered. The sum is 1 in both cases, and would be 2 if the card were kept in
    // both places.
    const auto onBoard = std::count_if(board().boardCards.begin(), board().boardCards.end(),
                                       [](const Card* c) { return c->isWildCard; });
    EXPECT_EQ(onBoard + static_cast<long>(profile.wildCards.size()), 1);
}

TEST_F(WildCardHandTest, KeyFourOpensThePickerArrowsChooseEnterPlaysEscapeCloses) {
    for (int v : {1, 8, 13}) profile.wildCards.push_back(v);
    Start(TwoCards());
    auto tap = [&](Key k) {
        h->backend.TapKey(k);
        h->Frames(3);  // down, up, and the frame the action is taken in
    };
    tap(Key::DIGIT4);
    ASSERT_TRUE(picker().isInWork());
    Seconds(1.1f);
    tap(Key::ESCAPE);
    Seconds(1.1f);
    EXPECT_FALSE(picker().isInWork()) << "Escape closes the picker, not the level";
    EXPECT_FALSE(game().isLocked);
    tap(Key::DIGIT4);
    Seconds(1.1f);
    tap(Key::RIGHT);  // the first key shows the lowest card, on the left
    // Checked before the cast to size_t, where a negative slot would turn into a huge index.
    ASSERT_GE(picker().focusedSlot(), 0);
    EXPECT_EQ(picker().slots()[static_cast<size_t>(picker().focusedSlot())].value, 1);
    tap(Key::RIGHT);  // one to the right: the Nine
    tap(Key::ENTER);
    Settle();
    EXPECT_EQ(WasteRank(), 8);
    EXPECT_EQ(Held(8), 0);
    Seconds(1.1f);
    // One card left of a kind the waste takes: key 4 plays it without the picker.
    profile.wildCards.items().erase(
        std::find(profile.wildCards.items().begin(), profile.wildCards.items().end(), 1));
    // The Two was taken out of the profile directly, leaving the joker alone; these frames give
    // the row time to follow before the key is pressed.
    h->Frames(2);
    tap(Key::DIGIT4);
    EXPECT_FALSE(picker().isInWork());
    Settle();
    EXPECT_EQ(WasteRank(), 13);
}

}  // namespace
}  // namespace ks::test
