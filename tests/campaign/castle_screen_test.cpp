// The castle screen over the packaged castle pictures, driven through its buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "campaign_fixture.h"
#include "castles/castle.h"
#include "castles/castle_campaign.h"
#include "castles/screen/castle_build_effect.h"
#include "castles/screen/castle_buy_panel.h"
#include "castles/screen/castle_caption.h"
#include "castles/screen/castle_manager.h"
#include "profile/award_hooks.h"
#include "profile/settings_pop_up.h"
#include "profile/title/title_pop_ups.h"

namespace ks {
namespace {

using test::CampaignScreens;

// A new game's player with `emeralds` to spend (the new game's own one included).
Profile PlayerWith(int emeralds, ProfileFlow flow = ProfileFlow::STANDARD) {
    // Builds a fresh profile on every call, so a test can alter its own copy freely before handing
    // it to Open.
    Profile p = test::Named("Anna");
    p.StartNewGame();
    // The count starts at 1 because the new game already gave one emerald: PlayerWith(10) adds
    // nine, numbered 101 to 109, and PlayerWith(1) adds none.
    for (int i = 1; i < emeralds; ++i) p.AddEmerald(100 + i);
    p.flowType = flow;
    return p;
}

// Loads its own copy of the castle from the packaged data, apart from the one the running screen
// holds, so what the screen does can be compared with the data as packaged. A failed load is
// recorded as a test failure, but the castle is still returned.
Castle Picture(int id) {
    Castle c;
    EXPECT_TRUE(CastleCampaign::LoadPicture(Resources(KS_BUILD_DATA_DIR), id, c));
    return c;
}

// As a set, the ids compare equal whatever order the panel lists its buttons in, and begin() gives
// the lowest id of the layer.
std::set<int> IdsOfLayer(const Castle& c, int layer) {
    std::set<int> ids;
    for (const CastleObject* o : c.GetPhaseObjects(layer)) ids.insert(o->objectId);
    return ids;
}

// Open has to come first in a test: m() and panel() follow pointers to the screen's manager, which
// is there only once the castle screen has loaded.
struct CastleRun : ::testing::Test {
    CampaignScreens s;
    void Open(const Profile& p) {
        // The profile goes to disk before the run starts, so the screen gets it through the normal
        // loading path and not from memory.
        s.WriteProfiles({p}, 0);
        s.Run("CastleScreen");
    }
    CastleManager& m() { return *CastleManager::instance; }
    CastleBuyPanel& panel() { return *m().panel; }
    std::set<int> Offered() {
        std::set<int> ids;
        for (CastleButton* b : panel().buttons) ids.insert(b->castleObject->objectId);
        return ids;
    }
    // A null result means the part is not on offer, and tests rely on that to see that a part was
    // bought or is not yet reachable. isWhite does not check for it, so it may be asked only about
    // offered parts.
    CastleButton* ButtonOf(int objectId) {
        for (CastleButton* b : panel().buttons)
            if (b->castleObject->objectId == objectId) return b;
        return nullptr;
    }
    void Buy(int objectId) {
        CastleButton* b = ButtonOf(objectId);
        // A failed ASSERT leaves Buy only, not the test that called it.
        ASSERT_NE(b, nullptr) << "part " << objectId << " is not offered";
        s.Click(b->node());
        // With the 4 frames that Click steps, a purchase takes 64 frames in all. The fade test
        // counts on that number.
        s.Frames(60);  // the drop, the others closing up, or the next layer coming in
    }
    bool isWhite(int objectId) {
        return ButtonOf(objectId)->price->text()->color == Color::Hex(0xffffff);
    }
};

TEST_F(CastleRun, LayersAreOfferedInOrder) {
    const Castle c = Picture(1);
    ASSERT_GE(c.highestPhase, 3);
    Open(PlayerWith(200));
    EXPECT_EQ(m().castleId(), 1);
    EXPECT_EQ(Offered(), IdsOfLayer(c, 1));
    for (int id : IdsOfLayer(c, 1)) {
        // Checked before each purchase, so the layer must stay at 1 right up to its last part.
        EXPECT_EQ(m().currPhase, 1);
        Buy(id);
        for (int later : IdsOfLayer(c, 3)) EXPECT_EQ(ButtonOf(later), nullptr);
    }
    // Added to the 60 frames in Buy, so that the next layer's buttons have finished coming in
    // before they are read.
    s.Frames(40);
    EXPECT_EQ(panel().currPhase, 2) << "the last part of layer 1 brings layer 2";
    EXPECT_EQ(Offered(), IdsOfLayer(c, 2));
    for (int id : IdsOfLayer(c, 1))
        EXPECT_TRUE(s.Current().isCastleObjectBuild(ProfileFlow::STANDARD, 1, id));
    // The bought parts are in the picture; the unbought ones are not.
    EXPECT_TRUE(m().view.partImages[0].front()->isActive());
    // The pictures are indexed by part id less one, so this is part 2, which belongs to a later
    // layer of castle 1 and is still unbought.
    EXPECT_FALSE(m().view.partImages[1].front()->isActive());
}

TEST_F(CastleRun, PricesAreWhiteWhenAffordableAndAPartCostsExactlyItsPrice) {
    const Castle c = Picture(1);
    // Layer 1 of castle 1 has parts at 1 and at 2 emeralds.
    int cheap = 0, dear = 0;
    // Takes the first part found at each price. Part ids start at 1, so 0 can stand for "none
    // found yet".
    for (const CastleObject* o : c.GetPhaseObjects(1)) {
        if (o->price == 1 && !cheap) cheap = o->objectId;
        if (o->price == 2 && !dear) dear = o->objectId;
    }
    ASSERT_TRUE(cheap && dear);
    Open(PlayerWith(1));
    EXPECT_TRUE(isWhite(cheap));
    EXPECT_FALSE(isWhite(dear));
    EXPECT_FALSE(ButtonOf(dear)->isAvailable());
    // A red price does nothing when pressed.
    s.Click(ButtonOf(dear)->node());
    // Time for a purchase to show if the press had started one by mistake.
    s.Frames(30);
    EXPECT_EQ(s.Current().CountEmeralds(), 1);
    EXPECT_FALSE(s.Current().isCastleObjectBuild(ProfileFlow::STANDARD, 1, dear));
    // The exact price buys it and leaves nothing.
    Buy(cheap);
    EXPECT_EQ(s.Current().CountEmeralds(), 0);
    EXPECT_TRUE(s.Current().isCastleObjectBuild(ProfileFlow::STANDARD, 1, cheap));
    EXPECT_EQ(s.Must("Canvas/Emeralds/count").text()->text, "0");
    // With 0 emeralds left even a price of 1 is out of reach, so the buttons that stay must all
    // have turned red after the purchase.
    for (CastleButton* b : panel().buttons) EXPECT_FALSE(isWhite(b->castleObject->objectId));
    EXPECT_TRUE(m().isAnythingBuilt);
}

TEST_F(CastleRun, TenEmeraldsAndPartsAtFourSixAndTwelve) {
    Open(PlayerWith(10));
    ASSERT_GE(panel().buttons.size(), 3u);
    // The picture's prices made 4, 6 and 12 for three parts of the layer offered.
    CastleButton* four = panel().buttons[0];
    CastleButton* six = panel().buttons[1];
    CastleButton* twelve = panel().buttons[2];
    // The prices are written into the castle the screen is using, not into a copy, because the
    // purchase itself must charge them too.
    const int prices[] = {4, 6, 12};
    int k = 0;
    for (CastleButton* b : {four, six, twelve})
        m().currCastle->objects[static_cast<size_t>(b->castleObject->objectId - 1)].price =
            prices[k++];
    // The price colours were worked out from the old prices and have to be worked out again before
    // they are checked.
    panel().RefreshPrices();
    // The ids are kept because a purchase takes its button off the panel. From here on each button
    // is looked up again by id.
    const int fourId = four->castleObject->objectId, sixId = six->castleObject->objectId,
              twelveId = twelve->castleObject->objectId;
    EXPECT_TRUE(isWhite(fourId));
    EXPECT_TRUE(isWhite(sixId));
    EXPECT_FALSE(isWhite(twelveId));
    Buy(sixId);
    // 10 less 6 leaves 4: just enough for the part at 4 and too little for the one at 12.
    EXPECT_EQ(s.Current().CountEmeralds(), 4);
    EXPECT_TRUE(isWhite(fourId)) << "4 emeralds still buy the 4";
    EXPECT_FALSE(isWhite(twelveId));
    Buy(twelveId);  // refused
    EXPECT_EQ(s.Current().CountEmeralds(), 4);
    EXPECT_NE(ButtonOf(twelveId), nullptr);
}

TEST_F(CastleRun, BuyingFadesThePartInOverFourSeconds) {
    const Castle c = Picture(1);
    const int id = *IdsOfLayer(c, 1).begin();
    Open(PlayerWith(10));
    Buy(id);  // one second has passed since the purchase
    const Sprite* sprite = m().view.partImages[static_cast<size_t>(id - 1)].front()->sprite();
    // Buy stepped 64 frames at 60 a second, and a four-second fade gains 0.25 a second: 0.25 * 64
    // / 60 is about 0.27. The tolerance of 0.05 is worth 0.2 seconds, or 12 frames.
    EXPECT_NEAR(sprite->alpha, 0.25f * 64 / 60.f, 0.05f);
    s.Frames(200);
    // 264 frames are 4.4 seconds, past the end of the fade.
    EXPECT_FLOAT_EQ(sprite->alpha, 1.f);
    int busy = 0;
    for (auto* e : m().pool) busy += e->isIdle() ? 0 : 1;
    EXPECT_GE(busy, 1) << "the dust lasts seven seconds";
    s.Frames(400);
    // 664 frames are about 11 seconds, so the dust is over as well and each effect in the pool is
    // free to be used again.
    for (auto* e : m().pool) EXPECT_TRUE(e->isIdle());
}

TEST_F(CastleRun, HoveringAButtonPreviewsItsPart) {
    const Castle c = Picture(1);
    const int id = *IdsOfLayer(c, 1).begin();
    Open(PlayerWith(10));
    Node* image = m().view.partImages[static_cast<size_t>(id - 1)].front();
    EXPECT_FALSE(image->isActive());
    s.Hover(ButtonOf(id)->node());
    s.Frames(60);
    EXPECT_TRUE(image->isActive());
    EXPECT_FLOAT_EQ(image->sprite()->alpha, 0.5f);
    // The castle's name is not a part's button, so moving the pointer there ends the preview.
    s.Hover(s.Must("Canvas/CastleName"));
    s.Frames(60);
    EXPECT_FALSE(image->isActive()) << "faded back and hidden";
}

TEST_F(CastleRun, TheProfileWrittenAtTheStartDecodesFieldByField) {
    Profile p = PlayerWith(7);
    // Marked as built directly in the profile, so no emeralds are spent and the count below is
    // still 7.
    p.CastleObjectBuild(ProfileFlow::STANDARD, 1, 9);
    Open(p);
    // Read while the run is still going: the screen must have saved on opening, without waiting
    // for the save at quit.
    const auto saved = s.Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currStandardScreen, ProfileScreen::CASTLE_SCREEN);
    EXPECT_EQ(saved->profileName, "Anna");
    EXPECT_EQ(saved->CountEmeralds(), 7);
    EXPECT_TRUE(saved->isCastleObjectBuild(ProfileFlow::STANDARD, 1, 9));
    EXPECT_EQ(saved->currStandardCastle, 1);
    // Every other field as well: the decoded record writes the same bytes as the live one,
    // whose play time has run on since.
    EXPECT_GT(s.Current().timePlayedSec, saved->timePlayedSec);
    Profile live = s.Current();
    live.timePlayedSec = saved->timePlayedSec;
    live.timePlayedMin = saved->timePlayedMin;
    // So has the list of tips: the castle's first tip is recorded as it is chosen, after the
    // save.
    ASSERT_EQ(live.tipsShowed.size(), saved->tipsShowed.size() + 1);
    live.tipsShowed = saved->tipsShowed;
    // Comparing the encoded bytes covers the fields not named above. A field that the decoder
    // drops or mixes up would make the two differ.
    EXPECT_EQ(serial::Encode(*saved), serial::Encode(live));
}

TEST_F(CastleRun, QuittingOnTheCastleScreenContinuesThere) {
    const Castle c = Picture(1);
    Open(PlayerWith(10));
    const int id = *IdsOfLayer(c, 1).begin();
    Buy(id);
    s.Stop();  // the platform's quit: everything is saved
    // The profile is not written again by the test here, so whatever the second run shows was
    // saved by the quit.
    s.Run();
    ASSERT_EQ(s.SceneName(), "TitleScreen");
    s.ClickPath("Canvas/Play");
    s.Frames(70);
    s.ClickPath("Canvas/ContinuePopUp/continue");
    s.UntilScene("CastleScreen");
    EXPECT_TRUE(s.Current().isCastleObjectBuild(ProfileFlow::STANDARD, 1, id));
    EXPECT_EQ(ButtonOf(id), nullptr);
    // The price comes from the test's own copy of the castle, so the sum is independent of what
    // the screen charged.
    EXPECT_EQ(s.Current().CountEmeralds(), 10 - c.objects[static_cast<size_t>(id - 1)].price);
}

TEST_F(CastleRun, BuyingTheLastPartOfCastleFiveLeadsToTheEndingOnce) {
    Profile p = PlayerWith(30);
    // Castles 1 to 4 are complete with their captions already shown, so castle 5 is the only one
    // left between this player and the ending.
    for (int id = 1; id <= 4; ++id) {
        ProfileCastle& castle = p.GetCastle(ProfileFlow::STANDARD, id);
        castle.isBuilt = castle.isCaptionShowed = castle.isFullyBuildAndPlayedOnce = true;
    }
    p.currStandardCastle = 5;
    const Castle c = Picture(5);
    const int last = c.GetPhaseObjects(c.highestPhase).back()->objectId;
    // Every part but one is built beforehand, which leaves a single button on the panel.
    for (const CastleObject& o : c.objects)
        if (o.objectId != last) p.CastleObjectBuild(ProfileFlow::STANDARD, 5, o.objectId);
    int architectChecks = 0;
    // Set before the screen opens, because the first of the two expected checks happens during
    // opening.
    AwardHooks::Shared().checkRoyalArchitect = [&](Profile&) { ++architectChecks; };
    Open(p);
    ASSERT_EQ(Offered(), std::set<int>{last});
    EXPECT_FALSE(m().castleCaption->isShowing());
    // Clicked directly and not through Buy: the built mark and the caption must be there within 4
    // frames, not a second later.
    s.Click(ButtonOf(last)->node());
    EXPECT_TRUE(s.Current().isCastleBuilt(ProfileFlow::STANDARD, 5));
    EXPECT_TRUE(s.Current().isCastleCaptionShowed(ProfileFlow::STANDARD, 5));
    EXPECT_TRUE(m().castleCaption->isShowing());
    EXPECT_EQ(architectChecks, 2) << "on opening and after the purchase";
    // The hook holds a reference to this test's local counter, so it must be gone before the test
    // returns.
    AwardHooks::Shared().checkRoyalArchitect = nullptr;
    s.Frames(40);
    EXPECT_TRUE(panel().buttons.empty()) << "a complete castle offers nothing";

    s.ClickPath("Canvas/Play");
    EXPECT_TRUE(s.Current().isEndingSceneStandardAvailable);
    s.UntilScene("EndingScreen");
    EXPECT_TRUE(s.Current().isEndingSceneStandardShowed);
    // The award may already be held or still be waiting to be shown; either proves that it was
    // earned.
    EXPECT_TRUE(s.Current().isAward(20) || std::count(s.Current().awaitingAwards.begin(),
                                                      s.Current().awaitingAwards.end(), 20) == 1)
        << "the ending earns the credits award";
    s.ClickPath("Canvas/Continue");
    s.UntilScene("MapScreen");
    // The ending is shown once: the next play goes to the map.
    GlobalObject::instance->ChangeScene("CastleScreen");
    s.UntilScene("CastleScreen");
    s.ClickPath("Canvas/Play");
    s.UntilScene("MapScreen");
    // Still exactly one after the second Play, so the ending did not hand out its award again.
    EXPECT_EQ(std::count(s.Current().awaitingAwards.begin(), s.Current().awaitingAwards.end(), 20),
              1);
}

TEST_F(CastleRun, TheLastLevelWonWithCastlesMissingRaisesTheMapsMessage) {
    Profile p = PlayerWith(3);
    // Level 200 is current and marked as played while no castle is built, which is the state the
    // message is for.
    p.currStandardLevel = 200;
    p.GetProfileLevelWithCreation(200, ProfileFlow::STANDARD).isPlayed = true;
    Open(p);
    s.ClickPath("Canvas/Play");
    EXPECT_TRUE(s.Current().isNotAllCastlePopUpToBeShowedSE);
    s.UntilScene("MapScreen");
}

TEST_F(CastleRun, TheCollectorsCampaignStartsAtCastleSixAndLeavesForItsScreens) {
    Open(PlayerWith(3, ProfileFlow::COLLECTORS));
    // The test sets only the campaign, not a castle, so the 6 comes from the game itself.
    EXPECT_EQ(m().castleId(), 6);
    EXPECT_EQ(s.Current().currCollectorsCastle, 6);
    EXPECT_EQ(s.Current().currCollectorsScreen, ProfileScreen::CASTLE_SCREEN);
    EXPECT_EQ(s.Must("Canvas/CastleName").text()->text, UiHooks::Text("CastleName6"));
    s.Key(Key::ESCAPE);
    s.UntilScene("CEScreen");
}

TEST_F(CastleRun, TheSettingsOpenOverTheCastleAndEscapeClosesThemFirst) {
    Open(PlayerWith(3));
    s.ClickPath("Canvas/Settings");
    s.Frames(70);
    ASSERT_TRUE(SettingsPopUp::instance->isWorking());
    // With the settings open, Escape must reach them alone. If the castle screen took the same
    // press too, the scene would change under the closing pop-up.
    s.Key(Key::ESCAPE);
    s.Frames(70);
    EXPECT_FALSE(SettingsPopUp::instance->isShowed());
    EXPECT_EQ(s.SceneName(), "CastleScreen") << "the first Escape only closed the settings";
    s.Key(Key::ESCAPE);
    s.UntilScene("TitleScreen");
}

TEST_F(CastleRun, EscapeLeavesForTheTitle) {
    Open(PlayerWith(3));
    s.Key(Key::ESCAPE);
    s.UntilScene("TitleScreen");
}

}  // namespace
}  // namespace ks
