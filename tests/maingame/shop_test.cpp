// The shop over a level and on the map: what each panel shows, what a purchase costs and
// gives, and what reaches the running level once the shop has closed.
#include <algorithm>

#include "features/awards_manager.h"
#include "features/give_award_pop_up.h"
#include "features/shop.h"
#include "main_game_fixture.h"
#include "maingame/keyboard_play.h"
#include "maingame/main_game_ui.h"
#include "maingame/table.h"
#include "maingame/wild_card_row.h"
#include "ui/info_pop_up.h"

namespace ks::test {
namespace {

// Pointer events go straight to a panel's own handlers, so the tests need no screen positions for
// the panels. The waits matter: a pop-up must be working before it is clicked, and hidden before
// the level is checked.
class ShopTest : public MainGameTest {
  protected:
    Shop& shop() { return *MainGameUI::instance->shop; }
    // Finds a panel by the id of its line's first tier. That id stays the same while `item` moves
    // up the tiers, so Panel(s, 3) also buys the second tier. An unknown id throws and fails the
    // test.
    ShopPanel& Panel(Shop& s, int firstId) {
        for (ShopPanel* p : s.items)
            if (p->itemId == firstId) return *p;
        throw std::runtime_error("no panel");
    }
    void Open(Shop& s) {
        s.Show();
        RunUntil([&] { return s.isWorking(); }, 200);
        // The first visit's hint comes in, and goes at the next release; meanwhile the
        // panels sell nothing.
        Seconds(1.1f);
        // Only a visit that shows the hint goes through this part. It first tries a full press and
        // release on a panel and checks that no cash is spent.
        if (s.isHintVisible()) {
            ShopPanel& any = *s.items.front();
            const int cash = profile.cash;
            any.OnPointerPress({});
            PointerEvent up;
            up.isOver = true;
            any.OnPointerRelease(up);
            EXPECT_EQ(profile.cash, cash) << "the hint blocks the panels";
            // Sent through the backend and away from the panels, because the hint goes at a real
            // release and not at a call on a panel.
            h->backend.Click({5, 5});
            Seconds(1.2f);
        }
        EXPECT_FALSE(s.isHintVisible());
        h->Frames(2);
    }
    // A press and release on the panel, as the pointer gives them.
    void Buy(ShopPanel& p) {
        p.OnPointerPress({});
        // A release counts as a click only together with the press before it, so it is marked as
        // still over the panel.
        PointerEvent up;
        up.isOver = true;
        p.OnPointerRelease(up);
    }
    // The extra frame after HIDDEN gives the level a step to take up what was bought.
    void Close(Shop& s) {
        s.GoHide();
        RunUntil([&] { return s.state == PopUpState::HIDDEN; }, 200);
        h->Frames(1);
    }
    void StartLevel() {
        // Ten cards of ranks 1 to 10 in one row, from x -7 to 7.4. The single stock card opens the
        // waste, which leaves the stock empty.
        Level l;
        for (int i = 0; i < 10; ++i)
            l.cards.push_back(Plain(i % 4, 1 + i, -7.f + 1.6f * static_cast<float>(i), 2));
        Stock(l, {4});
        Start(std::move(l));
    }
    // Read from the catalogue, so the tests still hold when a price changes.
    int Price(int id) { return PowerUpsManager::Shared().GetPowerUp(id)->price; }
};

TEST_F(ShopTest, ExactlyThePriceBuysAndOneLessDoesNot) {
    profile.cash = Price(8) - 1;
    StartLevel();
    Open(shop());
    ShopPanel& undo = Panel(shop(), 8);
    EXPECT_FALSE(undo.CanAfford());
    EXPECT_EQ(undo.price->text()->color.g, 0) << "an unaffordable price is red";
    Buy(undo);
    EXPECT_FALSE(profile.isPowerUp(8));
    EXPECT_EQ(profile.cash, Price(8) - 1);
    profile.cash = Price(8);
    // The cash was set behind the shop's back, so the labels have to be refreshed by hand before
    // the panel is looked at again.
    shop().UpdateLabels();
    EXPECT_TRUE(undo.CanAfford());
    Buy(undo);
    EXPECT_TRUE(profile.isPowerUp(8));
    EXPECT_EQ(profile.cash, 0);
    EXPECT_EQ(undo.item->powerUpId, 22) << "the panel moves on to the next tier";
}

TEST_F(ShopTest, ALineIsBoughtThroughItsTiersAndThenShowsAsBought) {
    profile.cash = 100000;
    StartLevel();
    Open(shop());
    ShopPanel& coins = Panel(shop(), 2);
    Buy(coins);
    EXPECT_FALSE(coins.isBought);
    // Item 13 is the second tier of the line that starts with 2.
    EXPECT_EQ(coins.item->powerUpId, 13);
    Buy(coins);
    EXPECT_TRUE(coins.isBought) << "a line of two tiers is done after two purchases";
    EXPECT_TRUE(coins.boughtImage->isActiveSelf());
    EXPECT_FALSE(coins.price->isActiveSelf());
    const int cash = profile.cash;
    Buy(coins);
    EXPECT_EQ(profile.cash, cash) << "a bought panel sells nothing";
    // The third press must not add the second tier to the profile again either.
    EXPECT_EQ(std::count(profile.powerUps.begin(), profile.powerUps.end(), 13), 1);
}

TEST_F(ShopTest, PurchasesReachTheLevelOnlyWhenTheShopHasClosed) {
    profile.cash = 100000;
    StartLevel();
    // Taken before the shop opens, so the check at the end counts only the cards that the two
    // tiers add together.
    const int stock = deck().GetCardsCount();
    Open(shop());
    Buy(Panel(shop(), 4));  // lightning
    Buy(Panel(shop(), 3));  // more cards, tier I
    Buy(Panel(shop(), 3));  // and tier II
    // The level is read while the shop is still open: the purchases are made, but neither the
    // lightning nor the cards have arrived.
    EXPECT_EQ(level().removeRandom, 0);
    EXPECT_EQ(deck().GetCardsCount(), stock);
    Close(shop());
    Settle();
    EXPECT_EQ(level().removeRandom, 1);
    EXPECT_EQ(deck().GetCardsCount(), stock + 10);
}

TEST_F(ShopTest, TheMapsShopAddsNothingToALevel) {
    profile.cash = 100000;
    StartLevel();
    // The first flag makes it the map's shop, the second the collector's. It is created next to
    // the level's own shop, so a level is running that it could wrongly change.
    Shop& map = Shop::Create(MainGameUI::instance->node(), *MainGameUI::instance, {true, false});
    map.profileOf = [this] { return &profile; };
    bool told = false;
    // A listener is set so that silence means the map's shop did not call it, and not that nobody
    // was listening.
    map.hooks.onPowerUpBought = [&](int) { told = true; };
    Open(map);
    Buy(Panel(map, 5));
    Close(map);
    EXPECT_TRUE(profile.isPowerUp(5));
    EXPECT_FALSE(told);
    EXPECT_EQ(level().removeSelected, 0) << "from the next new level on";
}

TEST_F(ShopTest, WildCardsAreSoldUpToAFullHand) {
    profile.cash = 100000;
    // Six cards leave room for exactly one more, as a hand is full at seven.
    for (int v : {1, 2, 3, 4, 5, 6}) profile.wildCards.push_back(v);
    StartLevel();
    Open(shop());
    ShopPanel& wild = Panel(shop(), 9);
    EXPECT_FALSE(wild.isBought);
    Buy(wild);
    ASSERT_EQ(profile.wildCards.size(), 7u);
    const int bought = profile.wildCards.items().back();
    EXPECT_GE(bought, 1) << "a bought wild card is never an Ace";
    // The upper limit leaves out 13, the joker, which has a panel of its own.
    EXPECT_LE(bought, 12);
    EXPECT_FALSE(profile.isPowerUp(9)) << "consumables are not owned";
    EXPECT_TRUE(shop().info->isShowed()) << "the bought card is shown";
    RunUntil([&] { return shop().info->isWorking(); }, 200);
    // The pop-up has to finish opening before OK is clicked, and has to be gone before the panels
    // are checked again.
    shop().info->ClickOK();
    RunUntil([&] { return !shop().info->isShowed(); }, 200);
    shop().UpdateLabels();
    EXPECT_TRUE(wild.isBought) << "seven held: the bought look";
    const int cash = profile.cash;
    Buy(wild);
    EXPECT_EQ(profile.cash, cash);
    EXPECT_EQ(profile.wildCards.size(), 7u);
}

TEST_F(ShopTest, BuyingTheWildCardChanceBringsOneOnTheNextLevel) {
    profile.cash = 100000;
    profile.levelsSinceWildCard = 0;
    StartLevel();
    Open(shop());
    Buy(Panel(shop(), 10));
    // The purchase moves the counter from 0 to 2, which is how the chance reaches the next level.
    // Unlike the wild card itself, this item is then owned.
    EXPECT_EQ(profile.levelsSinceWildCard, 2);
    EXPECT_TRUE(profile.isPowerUp(10));
}

TEST_F(ShopTest, TheCollectorsShopNeedsItsCampaignAndEachTierItsLowerTier) {
    profile.cash = 100000;
    StartLevel();
    Shop& ce = Shop::Create(MainGameUI::instance->node(), *MainGameUI::instance, {true, true});
    ce.profileOf = [this] { return &profile; };
    // Shown directly and not through Open, which would wait for the hint and click it away while
    // the lock message is up.
    ce.Show();
    RunUntil([&] { return ce.isWorking(); }, 200);
    h->Frames(2);
    // The collector's campaign is locked for this player: the shop says so and closes.
    ASSERT_TRUE(ce.info->isShowed());
    Buy(Panel(ce, 24));
    EXPECT_FALSE(profile.isPowerUp(24)) << "covered panels sell nothing";
    RunUntil([&] { return ce.info->isWorking(); }, 200);
    ce.info->ClickOK();
    // Closing the message closes the shop as well, so nothing here calls GoHide.
    RunUntil([&] { return ce.state == PopUpState::HIDDEN; }, 300);
    EXPECT_EQ(ce.state, PopUpState::HIDDEN);
    // The tier below decides.
    ShopPanel& third = Panel(ce, 24);
    // SetProperItem picks the panel's item anew from the profile. The check answers false while
    // item 16 is missing and true once the profile has it.
    third.SetProperItem();
    EXPECT_FALSE(third.isItemCENotAllowed());
    profile.AddPowerUp(16);
    EXPECT_TRUE(third.isItemCENotAllowed());
}

TEST_F(ShopTest, ABoughtWildCardJoinsTheHandOnlyOnceTheShopHasClosed) {
    profile.cash = 100000;
    // The hand starts with one known card, so the joker's arrival can be told from a hand that was
    // never filled.
    profile.wildCards.push_back(2);
    StartLevel();
    WildCardRow& row = *MainGameUI::instance->wildCards;
    Open(shop());
    Buy(Panel(shop(), 11));  // a joker
    RunUntil([&] { return shop().info->isWorking(); }, 200);
    shop().info->ClickOK();
    RunUntil([&] { return !shop().info->isShowed(); }, 200);
    h->Frames(2);
    EXPECT_EQ(profile.wildCards.size(), 2u) << "the profile has it at once";
    EXPECT_EQ(row.shown(), std::vector<int>{2}) << "the hand not yet";
    Close(shop());
    h->Frames(2);
    // The joker is value 13 and joins behind the card already held.
    EXPECT_EQ(row.shown(), (std::vector<int>{2, 13}));
}

TEST_F(ShopTest, BehindTheLevelsShopTheBoardIsSwitchedOff) {
    profile.cash = 100000;
    StartLevel();
    // The reference is taken while the board is active and is used again after the shop has
    // closed, to see the same node switched back on.
    Node& table = Table::instance->node();
    Open(shop());
    EXPECT_FALSE(table.isActiveSelf()) << "no card behind the shop takes a press";
    EXPECT_FALSE(MainGameUI::instance->hud->isActiveSelf());
    // The keys that would move the focus over the board reach nothing behind the shop.
    h->backend.TapKey(Key::RIGHT);
    h->Frames(2);
    EXPECT_FALSE(KeyboardPlay::instance->isFocusShown());
    Close(shop());
    EXPECT_TRUE(table.isActiveSelf());
    EXPECT_TRUE(MainGameUI::instance->hud->isActiveSelf());
    // Being visible again is not enough: the player's moves have to be allowed again too.
    EXPECT_TRUE(PlayerActions::isAllowed(PlayerAction::PressCard(0)));
}

TEST_F(ShopTest, APurchaseChecksTheShopsAwardsAndShowsThemOverTheShop) {
    AwardsManager::Install();
    // This hook is static and outlives the test, so it is cleared at the end. Otherwise it would
    // keep pointing at a fixture that is gone.
    GiveAwardPopUp::player = [this] { return &profile; };
    profile.cash = 100000;
    // Four items are given without a purchase. The award is still missing afterwards, so it is the
    // purchase that runs the check, and it then counts five owned items.
    for (int id : {1, 2, 3, 4}) profile.AddPowerUp(id);
    StartLevel();
    Open(shop());
    ASSERT_FALSE(profile.isAward(16));
    Buy(Panel(shop(), 5));  // the fifth item: the award for buying five
    EXPECT_TRUE(profile.isAward(16));
    // The pop-up may not exist until the award is given, so the instance is tested before it is
    // used.
    RunUntil([&] { return GiveAwardPopUp::instance && GiveAwardPopUp::instance->isShowed(); }, 120);
    ASSERT_TRUE(GiveAwardPopUp::instance && GiveAwardPopUp::instance->isShowed());
    EXPECT_TRUE(shop().isShowed()) << "shown over the open shop";
    EXPECT_TRUE(Panel(shop(), 6).isLocked) << "the panels wait under the award";
    GiveAwardPopUp::player = {};
}

}  // namespace
}  // namespace ks::test
