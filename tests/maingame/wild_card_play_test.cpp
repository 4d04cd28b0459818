// Wild cards and jokers from the hand: a play sets the waste's rank (a joker takes any card),
// counts no card and keeps the combo, and taking it back returns the card to the hand.
#include <algorithm>

#include "main_game_fixture.h"
#include "maingame/main_game_ui.h"
#include "maingame/wild_card_row.h"

namespace ks::test {
namespace {

class WildCardPlayTest : public MainGameTest {
  protected:
    bool PlayWild(int value) {
        const bool done = PlayerActions::Perform(PlayerAction::PlayWildCard(value));
        Settle();
        return done;
    }
    int Held(int value) {
        const auto& held = profile.wildCards.items();
        return static_cast<int>(std::count(held.begin(), held.end(), value));
    }
};

TEST_F(WildCardPlayTest, ASixMakesFiveAndSevenPlayable) {
    profile.wildCards.push_back(5);  // a Six
    Level l;
    l.cards.push_back(Plain(0, 4, -4, 2));  // a Five
    l.cards.push_back(Plain(1, 6, 0, 2));   // a Seven
    l.cards.push_back(Plain(2, 10, 4, 2));  // a Jack
    Stock(l, {12});                         // a King on the waste: none of them fits
    Start(std::move(l));
    h->Frames(2);
    ASSERT_EQ(MainGameUI::instance->wildCards->shown(), std::vector<int>{5});
    ASSERT_TRUE(PlayWild(5));
    EXPECT_EQ(WasteRank(), 5);
    EXPECT_EQ(Held(5), 0);
    EXPECT_EQ(level().cardsPlayed, 0) << "a wild card counts no played card";
    EXPECT_TRUE(game().isSequenceOk(4));
    EXPECT_TRUE(game().isSequenceOk(6));
    EXPECT_FALSE(game().isSequenceOk(10));
    EXPECT_FALSE(PlayWild(5)) << "none of that value left";
}

TEST_F(WildCardPlayTest, AJokerTakesAnyCardAndTheComboGoesOn) {
    profile.wildCards.push_back(13);
    Level l;
    l.cards.push_back(Plain(0, 1, -4, 2));
    l.cards.push_back(Plain(1, 9, 0, 2));
    Stock(l, {0});
    Start(std::move(l));
    Press(BoardCard(0));  // a Two on the Ace
    Settle();
    ASSERT_EQ(level().currCombo, 1);
    ASSERT_TRUE(PlayWild(13));
    EXPECT_EQ(level().currCombo, 1) << "the combo is untouched";
    EXPECT_TRUE(game().isSequenceOk(9));
    Press(BoardCard(0));  // the Ten on the joker
    Settle();
    EXPECT_EQ(WasteRank(), 9);
    EXPECT_EQ(level().currCombo, 2);
}

TEST_F(WildCardPlayTest, UndoReturnsTheCardToTheHandAndTheWasteItsTop) {
    profile.wildCards.push_back(7);
    profile.wildCards.push_back(2);
    Level l;
    l.cards.push_back(Plain(0, 11, -4, 2));
    Stock(l, {3});
    Start(std::move(l));
    ASSERT_TRUE(PlayWild(7));
    EXPECT_EQ(WasteRank(), 7);
    EXPECT_EQ(Held(7), 0);
    ASSERT_TRUE(PlayerActions::Perform(PlayerAction::Undo()));
    Settle();
    EXPECT_EQ(WasteRank(), 3) << "the waste shows its previous top again";
    EXPECT_EQ(Held(7), 1);
    EXPECT_EQ(Held(2), 1);
    EXPECT_EQ(waste().wasteCards.size(), 1u);
    h->Frames(2);
    EXPECT_EQ(MainGameUI::instance->wildCards->shown(), (std::vector<int>{2, 7}));
}

TEST_F(WildCardPlayTest, NothingIsPlayedOutsideNormalPlayOrWithoutTheCard) {
    profile.wildCards.push_back(4);
    Level l;
    l.cards.push_back(Plain(0, 11, -4, 2));
    Stock(l, {3, 8});
    Start(std::move(l));
    EXPECT_FALSE(PlayWild(9)) << "not held";
    game().SetState(GameState::WAIT_TIME, 1);
    EXPECT_FALSE(PlayWild(4));
    Seconds(1.2f);
    EXPECT_TRUE(PlayWild(4));
}

TEST(WildCardRowFan, ThreeCardsSitAtTenTwoAndMinusSix) {
    EXPECT_NEAR(WildCardRow::FanAngle(0, 3), 10, 1e-4f);
    EXPECT_NEAR(WildCardRow::FanAngle(1, 3), 2, 1e-4f);
    EXPECT_NEAR(WildCardRow::FanAngle(2, 3), -6, 1e-4f);
}

}  // namespace
}  // namespace ks::test
