// The campaign maps driven headless through their real screens: the markers' states from
// the profile, clicking and starting levels, the scrolling view, the announcements of
// bonus games, the messages of a campaign that cannot go on, and the save at the start.
#include <gtest/gtest.h>

#include "campaign_run.h"
#include "map/map_announcement.h"
#include "texts/text_manager.h"
#include "ui/button.h"

namespace ks {
namespace {

using test::CampaignRun;
using Look = MapLevel::Look;

// --- Markers ----------------------------------------------------------------------------------

struct MarkerCase {
    // Printed with each failed check, since the generated test name holds only the index.
    const char* what;
    int level;  // standard levels 1 (no emeralds), 5 (two), 10 (three)
    int entry;  // 0 none, 1 unlocked, 2 won
    // Stars and the two fields after it matter only for a won entry; the other cases leave them at
    // 0.
    int stars;
    int mode;  // ProfileGameMode as stored; 5 is no mode of the game
    // Counts what is still missing: with three emeralds on level 10 and one left, two are shown as
    // collected.
    int emeraldsLeft;
    Look look;
    int badge;      // the stars badge shown (0: none)
    int wonImage;   // 0 Normal, 1 Timed, 2 Relaxed, 3 Hard, -1 none
    bool row;       // the emerald row is shown
    int collected;  // emeralds shown collected
    // Expected where a won level still has emeralds left.
    bool notAllOverlay;
};

// Holds nothing itself; every case starts a run of its own.
class MapMarkers : public ::testing::TestWithParam<MarkerCase> {};

// Writes at most one level entry into the profile, opens the map and compares every picture of
// that level's marker with the case.
TEST_P(MapMarkers, FollowTheProfile) {
    const MarkerCase& c = GetParam();
    CampaignRun run;
    Profile& p = run.profile();
    // Removes the entries a new run brings, so that entry 0 really means no entry and the case
    // alone decides the look.
    p.standardFlowLevels.clear();
    if (c.entry == 1) p.UnlockLevel(c.level, ProfileFlow::STANDARD);
    if (c.entry == 2)
        run.Won(c.level, c.stars, static_cast<ProfileGameMode>(c.mode), c.emeraldsLeft);
    run.Open("MapScreen");
    MapLevel& m = run.marker(c.level);
    EXPECT_EQ(m.look(), c.look) << c.what;
    EXPECT_EQ(m.imageLocked->isActiveSelf(), c.look == Look::LOCKED) << c.what;
    EXPECT_EQ(m.imageUnlocked->isActiveSelf(), c.look == Look::OPEN) << c.what;
    // Badges count from 1 and the pictures from 0, so badge 3 expects picture 2. Badge 0 gives -1,
    // which matches no picture, and all three must be hidden.
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(m.imageStars[static_cast<size_t>(s)]->isActiveSelf(), s == c.badge - 1)
            << c.what << " badge " << s + 1;
    // An open marker uses these same pictures to blink the player's mode, so they are left to the
    // next test. A locked one has -1 and must show none of the four.
    if (c.look != Look::OPEN) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(m.imagePlayed[static_cast<size_t>(i)]->isActiveSelf(), i == c.wonImage)
                << c.what << " mode image " << i;
        }
    }
    EXPECT_EQ(m.emeralds->isRowShown(), c.row) << c.what;
    EXPECT_EQ(m.emeralds->CountShownCollected(), c.collected) << c.what;
    EXPECT_EQ(m.imagePlayed_NotAllEmeralds->isActiveSelf(), c.notAllOverlay) << c.what;
}

// The last rows hold the edges: a stored mode outside the known ones falls back to picture 2, a
// win without stars still looks won, and a level without emeralds hides the whole row.
INSTANTIATE_TEST_SUITE_P(
    States, MapMarkers,
    ::testing::Values(
        MarkerCase{"no entry", 10, 0, 0, 0, 0, Look::LOCKED, 0, -1, false, 0, false},
        MarkerCase{"unlocked", 10, 1, 0, 0, 0, Look::OPEN, 0, -1, false, 0, false},
        MarkerCase{"won, 3 stars, all emeralds", 10, 2, 3, 0, 0, Look::WON, 3, 0, true, 3, false},
        MarkerCase{"won, 3 emeralds, 2 collected", 10, 2, 2, 1, 1, Look::WON, 2, 1, true, 2, true},
        MarkerCase{"won hard, none collected", 10, 2, 1, 3, 3, Look::WON, 1, 3, true, 0, true},
        MarkerCase{"won relaxed, two emeralds", 5, 2, 2, 2, 0, Look::WON, 2, 2, true, 2, false},
        MarkerCase{"mode 5 shows the relaxed picture", 5, 2, 1, 5, 0, Look::WON, 1, 2, true, 2,
                   false},
        MarkerCase{"won with 0 stars shows no badge", 5, 2, 0, 0, 0, Look::WON, 0, 0, true, 2,
                   false},
        MarkerCase{"a level without emeralds has no row", 1, 2, 3, 0, 0, Look::WON, 3, 0, false, 0,
                   false}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

// An open marker has no won mode to show, so it takes the mode set in the profile; picture 3 is
// the one for Hard.
TEST(MapScreen, AnOpenLevelBlinksThePlayersMode) {
    CampaignRun run;
    run.profile().gameMode = ProfileGameMode::HARD;
    run.Open("MapScreen");
    MapLevel& m = run.marker(1);
    ASSERT_EQ(m.look(), Look::OPEN);
    EXPECT_TRUE(m.imagePlayed[3]->isActiveSelf());
    // Start at the opposite ends, so that the first sample replaces them. The 40 frames must
    // contain both a nearly invisible and a nearly full picture, whatever phase the blinking
    // starts in.
    float lo = 1, hi = 0;
    for (int i = 0; i < 40; ++i) {
        run.Frames(1);
        const float a = m.imagePlayed[3]->sprite()->alpha;
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
}

TEST(MapScreen, MarkersFromTheMapDataAtTheirPlaces) {
    CampaignRun run;
    run.Open("MapScreen");
    const auto& data = run.global().levelData_Standard;
    // Markers stand in the order of the data, which is what lets the loop compare them by index.
    ASSERT_EQ(run.map().mapLevels.size(), data.size());
    // Takes every 37th marker (0, 37, 74 and so on) as a sample; the size check above covers the
    // count.
    for (size_t i = 0; i < data.size(); i += 37) {
        const MapLevel& m = *run.map().mapLevels[i];
        EXPECT_EQ(m.levelId, data[i].levelId);
        EXPECT_EQ(m.emeraldsQ, data[i].emeralds);
        // Exact comparison of floats is fine here because the marker's place is taken from the
        // same whole data without arithmetic.
        EXPECT_EQ(m.node().transform.localPosition.x, static_cast<float>(data[i].x));
        EXPECT_EQ(m.node().transform.localPosition.y, static_cast<float>(data[i].y));
    }
}

// --- Clicking ---------------------------------------------------------------------------------

TEST(MapScreen, ClickingMarkers) {
    // Walks through the three answers to a click: nothing on a locked marker, a move on another
    // open one, a start on the current one. The order matters, as the last click relies on the
    // move before it.
    CampaignRun run;
    run.Stub("MainGame");
    Profile& p = run.profile();
    run.Won(1, 3, ProfileGameMode::NORMAL);
    run.Won(2, 2, ProfileGameMode::NORMAL);
    p.UnlockLevel(3, ProfileFlow::STANDARD);
    p.currStandardLevel = 3;
    p.lastStandardLevel = 2;
    run.Open("MapScreen");
    run.Frames(70);  // the scroll to the current level

    // A locked marker does nothing.
    run.Click(run.marker(4).node());
    EXPECT_EQ(p.currStandardLevel, 3);
    // An open (here won) marker other than the current one moves the traveller there.
    run.Click(run.marker(1).node());
    // The profile changes at the click itself, before the traveller has arrived.
    EXPECT_EQ(p.currStandardLevel, 1);
    EXPECT_EQ(run.screen(), "MapScreen");
    // Lets the walk finish; only then are the resting state and the target compared with the
    // marker.
    run.Frames(90);
    const Vec3 at = run.marker(1).node().transform.localPosition;
    EXPECT_NEAR(run.map().traveler->target().x, at.x, 0.01f);
    EXPECT_FALSE(run.map().traveler->isWalking());
    // Clicking the current level again starts it, afresh.
    p.standardLevel = std::make_shared<Level>();
    run.Click(run.marker(1).node());
    // The level in progress is dropped at the click, before the scene has changed, so the game
    // cannot pick it up again.
    EXPECT_EQ(p.standardLevel, nullptr);
    run.Frames(130);
    EXPECT_EQ(run.screen(), "MainGame");
}

TEST(MapScreen, PlayStartsTheCurrentLevelAndEscapeLeavesForTheTitle) {
    {
        // Nothing is set in the profile: Play has to work with the level a new player starts on.
        CampaignRun run;
        run.Stub("MainGame");
        run.Open("MapScreen");
        run.Click(run.map().playButton->node());
        run.Frames(130);
        EXPECT_EQ(run.screen(), "MainGame");
    }
    {
        // A second run in its own block, so that the first is gone before this one starts.
        CampaignRun run;
        run.Stub("TitleScreen");
        run.Open("MapScreen");
        run.Key(Key::ESCAPE);
        run.Frames(130);
        EXPECT_EQ(run.screen(), "TitleScreen");
    }
}

TEST(MapScreen, ButtonsOfMissingScreensAreHidden) {
    {
        // None of the other screens is stubbed here. The ending is available in the profile, so
        // its button is hidden for the missing screen alone.
        CampaignRun run;
        run.profile().isEndingSceneStandardAvailable = true;
        run.Open("MapScreen");
        EXPECT_FALSE(run.map().castleButton->node().isActiveSelf());
        EXPECT_FALSE(run.map().endingSceneButton->isActiveSelf());
        EXPECT_TRUE(run.map().shopButton->node().isActiveSelf()) << "the shop is the map's own";
        // The announcement does not exist without the bonus games' screen, so a test that reads it
        // has to stub "BonusSolitaires" first.
        EXPECT_EQ(run.map().bonusAnnouncement, nullptr);
    }
    // The same profile with the screens present: both buttons appear, and the ending's one leads
    // there.
    CampaignRun withScreens;
    withScreens.Stub("CastleScreen");
    withScreens.Stub("EndingScreen");
    withScreens.profile().isEndingSceneStandardAvailable = true;
    withScreens.Open("MapScreen");
    EXPECT_TRUE(withScreens.map().castleButton->node().isActiveSelf());
    EXPECT_TRUE(withScreens.map().endingSceneButton->isActiveSelf());
    withScreens.Click(withScreens.map().endingSceneButton->Get<Button>()->node());
    withScreens.Frames(130);
    EXPECT_EQ(withScreens.screen(), "EndingScreen");
}

// --- The view ---------------------------------------------------------------------------------

TEST(MapScreen, FirstOpeningScrollsFromTheFarEndWithTheScreenLocked) {
    // Loads the scene directly and looks after three frames, to catch the scroll while it is still
    // near its start.
    CampaignRun run;
    run.profile().isStandardMapFirstScrollShowed = false;
    run.engine->LoadScene("MapScreen");
    run.Frames(3);
    MapScroll& view = *run.map().mapScroller;
    // Set as the scroll begins, not when it ends, so a player who leaves halfway does not get it
    // again.
    EXPECT_TRUE(run.profile().isStandardMapFirstScrollShowed);
    EXPECT_TRUE(view.isOpeningScroll());
    EXPECT_TRUE(run.map().isLocked);
    EXPECT_GT(view.ViewCenterX(), 15000);  // near the right end
    // Eight seconds at 60 frames each, longer than the scroll; afterwards the lock must be
    // released, or the map would stay without answer.
    run.Frames(8 * 60);
    EXPECT_FALSE(view.isOpeningScroll());
    EXPECT_FALSE(run.map().isLocked);
    EXPECT_LT(view.ViewCenterX(), 1200);  // level 1 is near the left edge
}

TEST(MapScreen, TheViewScrollsByKeysWheelAndDrag) {
    CampaignRun run;
    run.profile().currStandardLevel = 1;
    run.Open("MapScreen");
    MapScroll& view = *run.map().mapScroller;
    // The resting view on level 1, the reference for the checks after Home and after the drag.
    const float start = view.ViewCenterX();
    run.Key(Key::PAGE_DOWN);
    run.Frames(40);
    const float paged = view.ViewCenterX();
    EXPECT_GT(paged, start + 1500);
    // A negative turn of the wheel goes the same way as Page Down, to the right.
    run.backend.Wheel(-3);
    run.Frames(40);
    EXPECT_GT(view.ViewCenterX(), paged + 500);
    // Home: back to the current level in one eased second.
    run.Key(Key::HOME);
    EXPECT_TRUE(view.isScrolling());
    run.Frames(65);
    EXPECT_FALSE(view.isScrolling());
    EXPECT_NEAR(view.ViewCenterX(), start, 1);
    // A drag to the left moves the map along; releasing it over a marker clicks nothing.
    const Vec2 from = run.engine->camera().WorldToScreen({0, 0});
    run.backend.MovePointer(from);
    run.backend.PressButton();
    run.Frames(2);
    // Ten steps of 60 pixels, 600 to the left in all, one frame apart so that the map sees a
    // movement and not a single jump.
    for (int i = 1; i <= 10; ++i) {
        run.backend.MovePointer({from.x - 60.f * i, from.y});
        run.Frames(1);
    }
    // Read only now, because dragging moves the map and with it the marker's place in the world.
    const Vec3 m2 = run.marker(2).node().WorldPosition();
    run.backend.MovePointer(run.engine->camera().WorldToScreen({m2.x, m2.y}));
    run.Frames(1);
    run.backend.ReleaseButton();
    run.Frames(2);
    EXPECT_GT(view.ViewCenterX(), start + 300);
    // The level stays the same, so the release over the marker was taken as the end of the drag.
    EXPECT_EQ(run.profile().currStandardLevel, 1);
}

// Drawing is judged by each tile's visible flag.
TEST(MapScreen, OnlyTilesInViewAreDrawn) {
    CampaignRun run;
    run.Open("MapScreen");
    const MapScroll& view = *run.map().mapScroller;
    int drawn = 0;
    for (const Node* t : view.tiles) drawn += t->sprite()->visible ? 1 : 0;
    // The standard map is 34 half-screen tiles long; the window (3.6 tiles at 16:9) and half a
    // tile on each side are drawn.
    EXPECT_GE(view.tiles.size(), 34u);
    EXPECT_GE(drawn, 4);
    // The window and its margins make 3.6 + 0.5 + 0.5 = 4.6 tiles, a stretch that can touch six at
    // most, depending on where it starts.
    EXPECT_LE(drawn, 6);
}

// --- Bonus games ------------------------------------------------------------------------------

// Stars by won levels: `levels` levels of 3 stars and a last one of `rest`.
void GiveStars(CampaignRun& run, int stars) {
    // 30 stars become ten levels of 3; with 31, level 11 would get the last one. Subtracting 3
    // from a smaller rest goes below zero, which also ends the loop.
    for (int level = 1; stars > 0; ++level) {
        run.Won(level, std::min(3, stars), ProfileGameMode::NORMAL);
        stars -= 3;
    }
}

// Follows two games from the stars that unlock them, through a queue in the profile, to
// announcements shown one after the other.
TEST(MapScreen, ThirtyStarsUnlockTheGameThatCostsThirtyAndItIsAnnounced) {
    CampaignRun run;
    run.Stub("BonusSolitaires");
    // The index is the game's number: games 2 and 3 cost 20 and 30 and are reached with 30 stars,
    // game 4 costs 31 and is not. Games from 12 on cost 30 too, but they belong to the collector's
    // map and must not be queued here.
    run.global().bonusSolitairePrice = {5,  10, 20,  30, 31, 40, 50, 60, 70,
                                        80, 90, 100, 30, 30, 30, 30, 30, 30};
    GiveStars(run, 30);
    // Games 0 and 1 are affordable as well; being unlocked already keeps them out of the queue.
    run.profile().unlockedBonusSolitaires = {0, 1};
    // Only two frames are run, so the queue is read before the first announcement takes an entry
    // from it.
    run.engine->LoadScene("MapScreen");
    run.Frames(2);
    // Unlocked on opening: 2 and 3 wait for their announcements; 4 (31 stars) does not.
    EXPECT_EQ(run.profile().stars, 30);
    EXPECT_EQ(run.profile().bonusSolitairesAwaitingToUnlock, (serial::List<int>{2, 3}));
    run.Frames(80);
    MapAnnouncement& a = *run.map().bonusAnnouncement;
    ASSERT_TRUE(a.isShowed());
    // A game leaves the queue when its announcement appears, not when the player closes it.
    EXPECT_EQ(run.profile().bonusSolitairesAwaitingToUnlock, (serial::List<int>{3}));
    run.Frames(60);
    // Shown is not yet ready: the announcement needs some frames before it answers keys and
    // clicks.
    ASSERT_TRUE(a.isWorking());
    run.Key(Key::ESCAPE);  // continue
    EXPECT_EQ(run.screen(), "MapScreen");
    // The second announcement follows by itself once the first has gone.
    run.Frames(70);
    ASSERT_TRUE(a.isShowed());  // the next one
    EXPECT_TRUE(run.profile().bonusSolitairesAwaitingToUnlock.empty());
    EXPECT_TRUE(run.profile().isBonusSolitaireUnlocked(3));
    // Play from the announcement starts that game, to come back to the map.
    run.Frames(70);
    run.Click(a.play->node());
    run.Frames(130);
    // The game started is the one announced last, and the profile also records that leaving it
    // leads to the map.
    EXPECT_EQ(run.profile().currBonusSolitaireLogic, 3);
    EXPECT_EQ(run.profile().bonusSolitaireOut, BonusScreenOut::MAP);
    EXPECT_EQ(run.screen(), "BonusSolitaires");
}

TEST(MapScreen, ACollectorsGameFirstInLineBlocksTheStandardMap) {
    CampaignRun run;
    run.Stub("BonusSolitaires");
    // Only the head of the queue is considered. Game 12 is for the collector's map, so game 3
    // behind it waits too, although it could be announced here.
    run.profile().bonusSolitairesAwaitingToUnlock = {12, 3};
    run.Open("MapScreen");
    run.Frames(120);
    EXPECT_FALSE(run.map().bonusAnnouncement->isShowed());
    EXPECT_EQ(run.profile().bonusSolitairesAwaitingToUnlock, (serial::List<int>{12, 3}));
}

TEST(MapScreen, WithoutBonusGamesNothingIsAnnounced) {
    CampaignRun run;
    run.profile().bonusSolitairesAwaitingToUnlock = {3};
    run.Open("MapScreen");
    run.Frames(60);
    // The queue is kept as it is, and the game can still be announced once the bonus screen
    // exists. There is no announcement object to ask in this run.
    EXPECT_EQ(run.profile().bonusSolitairesAwaitingToUnlock, (serial::List<int>{3}));
}

// --- The collector's map ----------------------------------------------------------------------

TEST(MapScreen, CollectorsMapLockedShowsCELockedOnceAndLeadsBack) {
    // The edition is the collector's, but the new profile has not met the conditions for its map,
    // so the screen opens locked.
    CampaignRun run(true);
    run.Stub("CEScreen");
    run.Stub("BonusSolitaires");
    run.profile().bonusSolitairesAwaitingToUnlock = {12};
    run.Open("CEMap");
    run.Frames(70);
    EXPECT_FALSE(run.map().traveler->node().isActiveSelf());
    InfoPopUp& info = *run.map().infoPopUp;
    ASSERT_TRUE(info.isShowed());
    EXPECT_EQ(info.text->text()->text, TextManager::GetText("CELocked"));
    // With both cancel buttons hidden, the centre OK is the way on, and it leads to "CEScreen".
    EXPECT_FALSE(info.buttonCancel->node().isActiveSelf());
    EXPECT_FALSE(info.buttonCancelCenter->node().isActiveSelf());
    EXPECT_FALSE(run.map().bonusAnnouncement->isShowed());
    // Game 12 does belong to this map, yet it must stay queued while the map is locked.
    EXPECT_EQ(run.profile().bonusSolitairesAwaitingToUnlock, (serial::List<int>{12}));
    run.Click(info.buttonOKCenter->node());
    run.Frames(130);
    EXPECT_EQ(run.screen(), "CEScreen");
}

TEST(MapScreen, CollectorsMapOpenUnlocksLevel201AndAnnouncesItsGames) {
    CampaignRun run(true);
    run.Stub("BonusSolitaires");
    Profile& p = run.profile();
    // Starts from an empty list, so the five castles marked as built in the next line are the only
    // ones; GetCastle also has to supply an entry that is not there yet.
    p.standardCastles.clear();
    for (int c = 1; c <= 5; ++c) p.GetCastle(ProfileFlow::STANDARD, c).isBuilt = true;
    // With the five castles, the win on the last standard level opens the collector's map.
    run.Won(200, 3, ProfileGameMode::NORMAL);
    // No collector's level yet; opening the map has to choose 201, the first one, and unlock it.
    p.currCollectorsLevel = 0;
    p.bonusSolitairesAwaitingToUnlock = {12, 3};
    run.Open("CEMap");
    EXPECT_EQ(p.currCollectorsLevel, 201);
    EXPECT_EQ(p.flowType, ProfileFlow::COLLECTORS);
    EXPECT_EQ(run.marker(201).look(), Look::OPEN);
    EXPECT_TRUE(run.map().traveler->node().isActiveSelf());
    EXPECT_FALSE(run.map().infoPopUp->isShowed());
    run.Frames(30);
    ASSERT_TRUE(run.map().bonusAnnouncement->isShowed());
    // The same queue that blocks the standard map works here: 12 is announced and 3 is left at the
    // head.
    EXPECT_EQ(p.bonusSolitairesAwaitingToUnlock, (serial::List<int>{3}));
}

// --- The end of a campaign --------------------------------------------------------------------

TEST(MapScreen, NotAllCastlesMessageShowsOnce) {
    // The message depends on a flag in the profile, cleared as soon as it is shown, so the next
    // visit does not repeat it.
    CampaignRun run;
    run.profile().isNotAllCastlePopUpToBeShowedSE = true;
    run.Open("MapScreen");
    run.Frames(5);
    InfoPopUp& info = *run.map().infoPopUp;
    ASSERT_TRUE(info.isShowed());
    EXPECT_EQ(info.text->text()->text, TextManager::GetText("NotAllCastles"));
    EXPECT_FALSE(run.profile().isNotAllCastlePopUpToBeShowedSE);
    // The message has to finish appearing before its button answers, and after the click it needs
    // time to go away.
    run.Frames(70);
    run.Click(info.buttonOKCenter->node());
    run.Frames(80);
    EXPECT_FALSE(info.isShowed());
    EXPECT_EQ(run.screen(), "MapScreen");
}

// --- Saving -----------------------------------------------------------------------------------

TEST(MapScreen, TheProfileWrittenAtTheStartDecodesFieldByField) {
    // The values are chosen so that each leaves a trace to compare: two wins with 3 and 2 stars,
    // one emerald missing on level 2, and a timed win on level 1.
    CampaignRun run;
    Profile& p = run.profile();
    run.Won(1, 3, ProfileGameMode::TIMED, 0);
    run.Won(2, 2, ProfileGameMode::NORMAL, 1);
    p.UnlockLevel(3, ProfileFlow::STANDARD);
    p.currStandardLevel = 3;
    p.cash = 77;
    // A level in progress and the game's own screen are planted here; opening the map has to
    // replace both before it saves.
    p.standardLevel = std::make_shared<Level>();
    p.currStandardScreen = ProfileScreen::MAIN_GAME;
    // Nothing is clicked and just two frames run, so what is read back was written by the opening
    // of the map itself.
    run.engine->LoadScene("MapScreen");
    run.Frames(2);
    const auto saved = run.saves.ProfileIn(ProfileManager::ProfileFile(1));
    ASSERT_TRUE(saved);
    // Every field as the map left it: the screen recorded, the level in progress let go.
    EXPECT_EQ(saved->currStandardScreen, ProfileScreen::MAP_SCREEN);
    EXPECT_EQ(saved->standardLevel, nullptr);
    EXPECT_EQ(saved->currStandardLevel, 3);
    EXPECT_EQ(saved->cash, 77);
    // The total is worked out from the wins, 3 + 2, as the test never sets it.
    EXPECT_EQ(saved->stars, 5);
    EXPECT_EQ(saved->flowType, ProfileFlow::STANDARD);
    ASSERT_NE(saved->GetProfileLevel(2, ProfileFlow::STANDARD), nullptr);
    EXPECT_EQ(saved->GetProfileLevel(2, ProfileFlow::STANDARD)->emeraldsLeft.size(), 1u);
    EXPECT_EQ(saved->GetProfileLevel(1, ProfileFlow::STANDARD)->mode, ProfileGameMode::TIMED);
    // The whole record, field by field (play time goes on counting after the save).
    Profile now = p;
    now.timePlayedSec = saved->timePlayedSec;
    // Comparing the encoded bytes covers every field the codec writes, including those not named
    // above.
    EXPECT_EQ(serial::Encode(*saved), serial::Encode(now));
}

}  // namespace
}  // namespace ks
