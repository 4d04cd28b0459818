// Keyboard play: the focus moves among the cards that can be pressed, Enter presses, Down
// turns the stock, Z undoes, and the mouse hides the focus.
#include "maingame/keyboard_play.h"
#include "main_game_fixture.h"
#include "maingame/player_actions.h"

namespace ks::test {
namespace {

class KeyboardPlayTest : public MainGameTest {
  protected:
    KeyboardPlay& keys() { return *KeyboardPlay::instance; }
    void Tap(Key k) {
        h->backend.TapKey(k);
        h->Frames(3);  // down, up, and the frame the action is taken in
    }
    // Moves the focus onto `c` with Right, as a player would.
    bool FocusOn(const Card& c) {
        // Right wraps round, so repeated presses pass all the focusable cards; the limit of 60
        // turns a card that cannot take the focus into a false result instead of an endless loop.
        for (int i = 0; i < 60 && keys().focused() != &c; ++i) Tap(Key::RIGHT);
        return keys().focused() == &c;
    }
    // Lays the ranks out from x = -6 in steps of 2.5, so {5, 9, 11} stand at -6, -3.5 and -1, far
    // enough apart to leave one another free.
    static Level Row(std::initializer_list<int> ranks) {
        Level l;
        float x = -6;
        for (int r : ranks) {
            l.cards.push_back(Plain(1, r, x, 2));
            x += 2.5f;
        }
        return l;
    }
};

TEST_F(KeyboardPlayTest, ArrowsMoveTheFocusLeftToRightAmongFreeCardsOnly) {
    // The 3 and the 7 come last in the list but stand at the right and left ends, so the expected
    // order has to come from x and not from the list.
    Level l = Row({5, 9, 11});
    l.cards.push_back(Plain(0, 3, 1.5f, 2.2f));   // the rightmost
    l.cards.push_back(Plain(0, 7, -6.2f, 2.1f));  // lies on the 5: the 5 is covered
    Stock(l, {4});
    Start(std::move(l));
    EXPECT_FALSE(keys().isFocusShown()) << "no focus before a key";
    Tap(Key::RIGHT);
    ASSERT_TRUE(keys().isFocusShown()) << "the first key shows the focus";
    std::vector<int> seen;
    // Records before pressing, so the fourth Right has already gone past the 3 when the loop ends
    // and the focus is back on the 7.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(keys().focused(), nullptr);
        seen.push_back(keys().focused()->seq);
        Tap(Key::RIGHT);
    }
    EXPECT_EQ(seen, (std::vector<int>{7, 9, 11, 3})) << "left to right, the covered 5 skipped";
    EXPECT_EQ(keys().focused()->seq, 7) << "Right wraps round";
    Tap(Key::LEFT);
    EXPECT_EQ(keys().focused()->seq, 3);
    Tap(Key::TAB);
    EXPECT_EQ(keys().focused()->seq, 7) << "Tab moves on as Right does";
}

TEST_F(KeyboardPlayTest, EnterPressesDownTurnsTheStockZUndoes) {
    Level l = Row({5, 9});
    // The last stock card is the first on the waste: play starts on the 4, which the 5 fits, and
    // the 8 is what Down turns up later.
    Stock(l, {8, 4});
    profile.powerUps.push_back(8);  // a second undo
    Start(std::move(l));
    Card* five = &BoardCard(0);
    ASSERT_TRUE(FocusOn(*five));
    Tap(Key::ENTER);
    Settle();
    EXPECT_EQ(WasteRank(), 5);
    EXPECT_EQ(level().cardsPlayed, 1);
    EXPECT_NE(keys().focused(), five) << "the focus moves on to a card still there";
    Tap(Key::Z);
    Settle();
    EXPECT_EQ(WasteRank(), 4);
    EXPECT_EQ(five->state, CardState::BOARD);
    Tap(Key::DOWN);
    Settle();
    EXPECT_EQ(WasteRank(), 8);
    Tap(Key::S);
    Settle();
    EXPECT_TRUE(game().isInWinState() || game().state == GameState::NOTHING)
        << "S turns the empty stock, which ends the level";
}

TEST_F(KeyboardPlayTest, TheMouseHidesTheFocusAndAKeyBringsItBack) {
    Level l = Row({5, 9});
    Stock(l, {4});
    Start(std::move(l));
    Tap(Key::RIGHT);
    ASSERT_TRUE(keys().isFocusShown());
    h->backend.MovePointer({300, 300});
    h->Frames(2);
    EXPECT_FALSE(keys().isFocusShown());
    // focused() keeps its card while the focus is hidden, which lets the next key bring it back in
    // the same place.
    Card* before = keys().focused();
    Tap(Key::ENTER);
    EXPECT_TRUE(keys().isFocusShown());
    EXPECT_EQ(level().cardsPlayed, 0) << "a key with the focus hidden only shows it";
    EXPECT_EQ(keys().focused(), before);
}

TEST_F(KeyboardPlayTest, KeysGoToAnOpenPopUpNotToTheCards) {
    Level l = Row({5, 9});
    Stock(l, {4});
    Start(std::move(l));
    Tap(Key::RIGHT);
    ASSERT_NE(keys().focused(), nullptr);
    Seconds(2);  // the "go" caption has gone
    game().GoPause();
    h->Frames(30);
    ASSERT_TRUE(game().isScreenLocked()) << "the pause menu is open";
    EXPECT_FALSE(keys().isFocusShown());
    // The focus was on the 5, which fits the waste 4, so Enter would play it if the key reached
    // the cards.
    Tap(Key::ENTER);
    Tap(Key::DOWN);
    EXPECT_EQ(level().cardsPlayed, 0);
    EXPECT_EQ(WasteRank(), 4);
}

TEST_F(KeyboardPlayTest, APackagedLevelIsWonWithTheKeyboardAlone) {
    // Level 3 as it ships, played with Right, Enter and Down only: a fitting free card is
    // found with the focus and pressed, otherwise the stock is turned.
    profile.currStandardLevel = 3;
    profile.gameMode = ProfileGameMode::NORMAL;
    h->engine.LoadScene("MainGame");
    h->Frames(1);
    ASSERT_FALSE(game().isLevelMissing()) << "level 3 is not packaged";
    ASSERT_TRUE(RunUntil([&] { return game().state == GameState::NORMAL; }, 600));
    int presses = 0;
    for (int turn = 0; turn < 400 && !game().isInWinState() && game().state != GameState::NOTHING;
         ++turn) {
        Settle();
        if (game().state != GameState::NORMAL) continue;
        Card* target = nullptr;
        // Cards that are not standard are pressed whenever they are free; a standard one must fit
        // the waste.
        for (Card* c : KeyboardPlay::PressableCards())
            if (!c->isStandardCard() || game().isSequenceOk(c->seq)) {
                target = c;
                break;
            }
        // When the focus cannot reach the target the stock is turned instead, so a turn still
        // moves the game on towards its end.
        if (target && FocusOn(*target)) {
            Tap(Key::ENTER);
            ++presses;
        } else {
            Tap(Key::DOWN);
        }
    }
    Settle();
    EXPECT_TRUE(game().isInWinState() || game().state == GameState::NOTHING);
    EXPECT_GT(presses, 10);
    // The check above also accepts NOTHING, so the stored stars are what prove a win.
    const ProfileLevel* pl = profile.GetProfileLevel(3, ProfileFlow::STANDARD);
    ASSERT_NE(pl, nullptr) << "the win was stored";
    EXPECT_GE(pl->stars, 1);
}

TEST_F(KeyboardPlayTest, DigitsAreThePowerUpButtonsAndTheWandTakesTheFocusedCard) {
    for (int id : {5, 4, 7}) profile.AddPowerUp(id);
    // The 9 fits no waste card: only the wand can take it.
    Level l = Row({9, 11});
    Stock(l, {2, 3, 4, 5});
    Start(std::move(l));
    Tap(Key::DIGIT1);
    ASSERT_EQ(game().state, GameState::REMOVE_SELECTED);
    Tap(Key::ESCAPE);
    EXPECT_EQ(game().state, GameState::NORMAL) << "Escape puts the wand away";
    // Picking the wand up costs nothing; the count drops after a card has been taken with it.
    EXPECT_EQ(level().removeSelected, 1);
    Tap(Key::DIGIT1);
    ASSERT_TRUE(FocusOn(BoardCard(0)));
    Card* nine = &BoardCard(0);
    Tap(Key::ENTER);
    EXPECT_EQ(game().state, GameState::REMOVE_SELECTED2);
    Settle();
    // The removal plays out over time, so the card's final state and the count are checked after a
    // wait.
    Seconds(1.5f);
    Settle();
    EXPECT_EQ(nine->state, CardState::REMOVE_BY_POWER_UP);
    EXPECT_EQ(level().removeSelected, 0);
    Tap(Key::DIGIT3);
    EXPECT_EQ(game().state, GameState::SHUFFLE);
    EXPECT_EQ(level().shuffles, 0);
    // Gives the shuffle time to finish, so that the next digit finds the game ready for another
    // power-up.
    Seconds(2.5f);
    Tap(Key::DIGIT2);
    EXPECT_EQ(level().removeRandom, 0);
    EXPECT_EQ(game().state, GameState::WAIT_TIME);
}

}  // namespace
}  // namespace ks::test
