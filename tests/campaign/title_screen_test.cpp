// The title screen and its pop-ups, driven through their buttons and keys.
#include <gtest/gtest.h>

#include "bonus/bonus_games_pop_up.h"
#include "campaign_fixture.h"
#include "profile/title/enter_name_pop_up.h"
#include "profile/title/players_pop_up.h"
#include "profile/title/title_background.h"
#include "profile/title/title_pop_ups.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"

namespace ks {
namespace {

using test::CampaignScreens;
using test::Named;

// --- The name rules ------------------------------------------------------------------------

TEST(NameRules, WhatMayBeConfirmed) {
    test::TempDir dir;
    Storage storage(dir.path);
    ProfileManager players(storage);
    // This list stays empty and stands for the first start, when there is no player to go back to.
    ProfileManager none(storage);
    players.profiles.push_back(std::make_unique<Profile>(Named("Anna")));
    players.profiles.push_back(std::make_unique<Profile>(Named("Ben")));
    players.profiles.push_back(std::make_unique<Profile>(Named("Zoë")));
    // The vector holds unique_ptrs, so this address stays valid even if the list grows. The judge
    // gets it as the player being renamed, whose own name does not count as taken.
    Profile* anna = players.profiles[0].get();
    struct Case {
        const char* what;
        const ProfileManager* list;
        std::string text;
        // Null means a new player is being added; otherwise this is the player being renamed.
        const Profile* edited;
        bool ok, cancel, exists;
    };
    // Cancel is refused only while the list is empty, since the game then still needs its first
    // player. Blanks are not trimmed when names are compared, so "Anna " is free although "Anna"
    // is taken, yet a text of nothing but blanks counts as empty. An empty text blocks OK without
    // being reported as an existing name.
    const Case cases[] = {
        {"the very first name", &none, "Anna", nullptr, true, false, false},
        {"the very first name, empty", &none, "", nullptr, false, false, false},
        {"another player's name in capitals", &players, "ANNA", nullptr, false, true, true},
        {"another player's name in other case", &players, "bEN", nullptr, false, true, true},
        {"a trailing blank makes another name", &players, "Anna ", nullptr, true, true, false},
        {"a new name", &players, "Cleo", nullptr, true, true, false},
        {"every letter counts, not only A to Z", &players, "ZOË", nullptr, false, true, true},
        {"empty, with players", &players, "", nullptr, false, true, false},
        {"only blanks count as empty", &players, "   ", nullptr, false, true, false},
        {"renaming to one's own name in other case", &players, "ANNA", anna, true, true, false},
        {"renaming to another player's name", &players, "ben", anna, false, true, true},
        {"renaming to nothing", &players, "", anna, false, true, false},
    };
    for (const Case& c : cases) {
        const auto v = EnterNamePopUp::Judge(*c.list, c.text, c.edited);
        EXPECT_EQ(v.isOkAvailable, c.ok) << c.what;
        EXPECT_EQ(v.isCancelAvailable, c.cancel) << c.what;
        EXPECT_EQ(v.isExisting, c.exists) << c.what;
    }
}

TEST(ModePicker, PickerValuesGiveTheseModes) {
    // Values outside 0 to 3 fall back to NORMAL, tried here with -1 just below the range and with
    // 4 and 5 above it.
    const std::pair<int, ProfileGameMode> cases[] = {
        {0, ProfileGameMode::NORMAL}, {1, ProfileGameMode::TIMED},  {2, ProfileGameMode::RELAXED},
        {3, ProfileGameMode::HARD},   {5, ProfileGameMode::NORMAL}, {-1, ProfileGameMode::NORMAL},
        {4, ProfileGameMode::NORMAL},
    };
    for (auto [value, mode] : cases) EXPECT_EQ(ModePickPopUp::ModeOf(value), mode) << value;
    // The mode button goes round the four modes.
    ProfileGameMode m = ProfileGameMode::NORMAL;
    const ProfileGameMode order[] = {ProfileGameMode::TIMED, ProfileGameMode::RELAXED,
                                     ProfileGameMode::HARD, ProfileGameMode::NORMAL};
    // The assignment inside the check carries each result into the next turn, so the last step,
    // from HARD to NORMAL, proves that the round closes.
    for (ProfileGameMode want : order) EXPECT_EQ(m = ModeButton::Next(m), want);
}

// --- On the screen -------------------------------------------------------------------------

struct TitleRun : ::testing::Test {
    // Each test gets a new fixture object and so its own game, which SetUp has already started on
    // the title with the default player. A test that needs other players must write them before
    // Run and therefore cannot use this fixture.
    CampaignScreens s;
    void SetUp() override { s.Run(); }
    // Opens the pop-up and waits 70 frames for it to slide in, because isWorking is expected only
    // once it has arrived. A failed ASSERT in here ends the helper, not the test that called it.
    void OpenPlayers() {
        s.ClickPath("Canvas/Menu/Players");
        s.Frames(70);
        ASSERT_TRUE(PlayersPopUp::instance->isWorking());
    }
    // Looked up again on each call, so no reference to a pop-up is kept across a reload of the
    // title.
    EnterNamePopUp& names() { return *EnterNamePopUp::instance; }
};

// The clouds of a picture, found by their names.
void FindClouds(Node& n, std::vector<Node*>& out) {
    // Goes through the whole tree depth first and matches by prefix, so numbered clouds are found
    // at any depth.
    if (n.name.starts_with("cloud")) out.push_back(&n);
    for (auto& c : n.children()) FindClouds(*c, out);
}

TEST_F(TitleRun, AtRestTheTitleIsQuietAndSleepsUntilItsCloudsNextStep) {
    Engine& e = *s.engine;
    std::vector<Node*> clouds;
    FindClouds(e.scene()->root(), clouds);
    ASSERT_FALSE(clouds.empty());
    EXPECT_TRUE(e.isQuiet());
    for (int step = 0; step < 3; ++step) {
        // The pacer says how long the loop may sleep from now until the next frame is wanted. The
        // lower limit of 0.01 also keeps the first frame time below positive, at 0.008 or more.
        const double sleep = e.pacer().SleepBefore(e.time.time);
        ASSERT_GT(sleep, 0.01) << "the loop sleeps between the cloud's steps";
        ASSERT_LE(sleep, FramePacer::kQuietLongestSleep);
        std::vector<float> before;
        for (Node* c : clouds) before.push_back(c->transform.localPosition.x);
        // Just before the moment asked for, nothing has moved; at it, a cloud has.
        s.backend.SetFrameTime(static_cast<float>(sleep) - 0.002f);
        s.Frames(1);
        for (size_t i = 0; i < clouds.size(); ++i)
            EXPECT_EQ(clouds[i]->transform.localPosition.x, before[i]) << "step " << step;
        // Together the two frames pass the wanted moment by 0.002 s. For a sleep of 0.050 the
        // first frame ends at 0.048, where nothing may have moved, and the second at 0.052, where
        // the step is due.
        s.backend.SetFrameTime(0.004f);
        s.Frames(1);
        int moved = 0;
        for (size_t i = 0; i < clouds.size(); ++i)
            moved += clouds[i]->transform.localPosition.x != before[i];
        // Exactly one, because the clouds take their steps at different moments; a frame that
        // moved them all would fail here.
        EXPECT_EQ(moved, 1) << "step " << step;
    }
    // Goes back to the usual frame length after the hand-set ones, so that the 60 frames below
    // make one second, long enough for the fade to finish.
    s.backend.SetFrameTime(1.f / 60);
    // A hovered button fades its look in: frames come until it is done, then quiet again.
    s.Hover(s.Must("Canvas/Play"));
    EXPECT_FALSE(e.isQuiet());
    s.Frames(60);
    EXPECT_TRUE(e.isQuiet());
}

TEST_F(TitleRun, ThePlayerLineNamesTheCurrentPlayer) {
    EXPECT_EQ(s.Must("Canvas/PlayerTitle").text()->text, "Player: Player");
    EXPECT_FALSE(s.Must("Canvas/DebugMode").isActive());
    EXPECT_FALSE(s.Must("Canvas/Mode").isActive()) << "nothing to continue yet";
}

TEST_F(TitleRun, PlayWithoutAGameAsksForTheModeAndStartsOnTheMap) {
    // An arbitrary amount that a new game has to wipe; with the starting 0 the check below would
    // pass even if nothing had been reset.
    s.Current().cash = 77;
    s.ClickPath("Canvas/Play");
    s.Frames(70);
    ASSERT_TRUE(ModePickPopUp::instance->isWorking());
    s.ClickPath("Canvas/ModePickPopUp/ModeHard");
    s.UntilScene("MapScreen");
    EXPECT_EQ(s.Current().gameMode, ProfileGameMode::HARD);
    EXPECT_EQ(s.Current().cash, 0) << "a new game was started";
    EXPECT_EQ(s.Current().currStandardLevel, 1);
    EXPECT_EQ(s.Current().flowType, ProfileFlow::STANDARD);
}

TEST_F(TitleRun, PlayWithAGameContinuesOnItsScreenOrStartsAnew) {
    // This is the live profile and not a copy: the title sees what is set here, and changes made
    // by the game can be read back through it, even after the scene has changed.
    Profile& p = s.Current();
    p.currStandardScreen = ProfileScreen::MAP_SCREEN;
    p.gameMode = ProfileGameMode::TIMED;
    p.cash = 50;
    // The title needs a frame to notice the changed profile and show the mode button.
    s.Frames(2);
    EXPECT_TRUE(s.Must("Canvas/Mode").isActive());
    EXPECT_TRUE(s.Must("Canvas/Mode/modeTimed").isActive());
    EXPECT_FALSE(s.Must("Canvas/Mode/modeNormal").isActive());
    s.ClickPath("Canvas/Mode");
    EXPECT_EQ(p.gameMode, ProfileGameMode::RELAXED);
    EXPECT_TRUE(s.Must("Canvas/Mode/modeRelaxed").isActive());

    s.ClickPath("Canvas/Play");
    s.Frames(70);
    ASSERT_TRUE(ContinuePopUp::instance->isWorking());
    // Start new asks first; Cancel keeps the game.
    s.ClickPath("Canvas/ContinuePopUp/startNew");
    s.Frames(70);
    ASSERT_TRUE(InfoPopUp::instance->isWorking());
    s.ClickPath("Canvas/InfoPopUp/cancel");
    s.Frames(70);
    EXPECT_EQ(p.cash, 50);
    // Cancel closes the question only, and the pop-up beneath it takes input again.
    EXPECT_TRUE(ContinuePopUp::instance->isWorking());
    // Escape closes the continue pop-up and nothing else.
    s.Key(Key::ESCAPE);
    s.Frames(70);
    EXPECT_EQ(ContinuePopUp::instance->state, PopUpState::HIDDEN);
    EXPECT_FALSE(InfoPopUp::instance->isShowed()) << "Escape did not reach the exit question";

    // Moved from the map to the castle while the title is open, so the click on Play has to use
    // the present value and not one read when the title was built.
    p.currStandardScreen = ProfileScreen::CASTLE_SCREEN;
    s.ClickPath("Canvas/Play");
    s.Frames(70);
    s.ClickPath("Canvas/ContinuePopUp/continue");
    s.UntilScene("CastleScreen");
    EXPECT_EQ(p.cash, 50);
}

TEST_F(TitleRun, StartNewFromTheContinuePopUpGoesThroughTheModePicker) {
    // Any saved screen will do here; it makes Play offer the continue pop-up instead of going
    // straight to the mode picker.
    s.Current().currStandardScreen = ProfileScreen::MAIN_GAME;
    s.ClickPath("Canvas/Play");
    s.Frames(70);
    // A level far from 1, so the final check can tell a new game from the old one carried on.
    s.Current().currStandardLevel = 40;
    s.ClickPath("Canvas/ContinuePopUp/startNew");
    s.Frames(70);
    s.ClickPath("Canvas/InfoPopUp/ok");
    // Confirming closes the question and then brings in the mode picker, so a few more frames are
    // allowed than for a single pop-up.
    s.Frames(80);
    ASSERT_TRUE(ModePickPopUp::instance->isWorking());
    s.ClickPath("Canvas/ModePickPopUp/ModeNormal");
    s.UntilScene("MapScreen");
    EXPECT_EQ(s.Current().gameMode, ProfileGameMode::NORMAL);
    EXPECT_EQ(s.Current().currStandardLevel, 1) << "a new game, which the map then records";
}

TEST_F(TitleRun, AddingPickingRenamingAndDeletingPlayers) {
    OpenPlayers();
    PlayersPopUp& pop = *PlayersPopUp::instance;
    EXPECT_FALSE(pop.removePlayerButton->interactable) << "the last player cannot be deleted";
    EXPECT_TRUE(pop.addPlayerButton->interactable);

    s.ClickPath("Canvas/PlayersPopUp/add");
    s.Frames(70);
    ASSERT_TRUE(names().isWorking());
    EXPECT_TRUE(names().titleNew->isActive());
    EXPECT_FALSE(names().okButton->interactable) << "an empty name";
    s.Type("PLAYER");
    EXPECT_FALSE(names().okButton->interactable) << "the first player's name in capitals";
    EXPECT_TRUE(names().existInfo->isActive());
    s.Key(Key::BACKSPACE);
    s.Key(Key::BACKSPACE);
    // Two letters were removed from "PLAYER", so this makes "PLAYs", which no longer matches the
    // first player's name.
    s.Type("s");
    EXPECT_TRUE(names().okButton->interactable);
    s.Key(Key::ENTER);
    s.Frames(70);
    ASSERT_EQ(s.players->profiles.size(), 2u);
    // The new player is current at once, without being picked from the list.
    EXPECT_EQ(s.Current().profileName, "PLAYs");
    EXPECT_EQ(s.Must("Canvas/PlayerTitle").text()->text, "Player: PLAYs");
    EXPECT_TRUE(pop.removePlayerButton->interactable) << "enabled again after the name pop-up";
    // Slot names count from 1 and profiles from 0, so Player2 is the profile at index 1.
    EXPECT_TRUE(s.Must("Canvas/PlayersPopUp/Player2/picked").isActive());
    EXPECT_FALSE(s.Must("Canvas/PlayersPopUp/Player1/picked").isActive());

    // Picking the first slot makes that player current.
    s.ClickPath("Canvas/PlayersPopUp/Player1");
    EXPECT_EQ(s.players->GetCurrProfileIndex(), 0);
    EXPECT_EQ(s.Must("Canvas/PlayerTitle").text()->text, "Player: Player");

    // Renaming to one's own name in other case is allowed.
    s.ClickPath("Canvas/PlayersPopUp/rename");
    s.Frames(70);
    EXPECT_TRUE(names().titleEdit->isActive());
    // The field opens with the present name already filled in, and since that name belongs to the
    // player being renamed, OK can be used straight away.
    EXPECT_TRUE(names().okButton->interactable) << "its own name";
    // One press for each of the six letters of "Player"; a letter left over would become part of
    // the new name.
    for (int i = 0; i < 6; ++i) s.Key(Key::BACKSPACE);
    s.Type("PLAYER");
    EXPECT_TRUE(names().okButton->interactable);
    s.ClickPath("Canvas/EnterNamePopUp/ok");
    s.Frames(70);
    EXPECT_EQ(s.Current().profileName, "PLAYER");

    // Deleting asks, then the first player becomes current.
    s.ClickPath("Canvas/PlayersPopUp/Player2");
    // Delete acts on the current player, which is why the second slot was picked just before.
    s.ClickPath("Canvas/PlayersPopUp/delete");
    s.Frames(70);
    s.ClickPath("Canvas/InfoPopUp/ok");
    s.Frames(70);
    ASSERT_EQ(s.players->profiles.size(), 1u);
    EXPECT_EQ(s.Current().profileName, "PLAYER");
    EXPECT_FALSE(pop.removePlayerButton->interactable);
    EXPECT_FALSE(s.Must("Canvas/PlayersPopUp/Player2").isActive());
}

TEST(TitleKeyboard, TheKeyboardPicksAPlayer) {
    // Set up by hand instead of through the fixture, because the two players must be written
    // before the game starts.
    CampaignScreens s;
    s.WriteProfiles({Named("Anna"), Named("Ben")}, 0);
    s.Run();
    s.ClickPath("Canvas/Menu/Players");
    s.Frames(70);
    // The focus runs from the top: the close button, then the slots row by row.
    for (int i = 0; i < 3; ++i) s.Key(Key::TAB);
    // The three tabs passed the close button and Player1 and stopped on Player2, so Enter picks
    // index 1. The game started with index 0, which shows that the key made the change.
    s.Key(Key::ENTER);
    EXPECT_EQ(s.players->GetCurrProfileIndex(), 1);
    EXPECT_EQ(s.Must("Canvas/PlayerTitle").text()->text, "Player: Ben");
}

TEST_F(TitleRun, TheAccessCodeSwitchesTheDebugModeOnAndAddsNoPlayer) {
    OpenPlayers();
    s.ClickPath("Canvas/PlayersPopUp/add");
    s.Frames(70);
    // Typed in small letters after a blank and still accepted, so neither the case nor the leading
    // blank matters.
    s.Type(" w5t2n9mb");
    ASSERT_TRUE(names().okButton->interactable);
    s.ClickPath("Canvas/EnterNamePopUp/ok");
    EXPECT_TRUE(Constants::isCheatsOn);
    // Confirming the code reloads the title, and the debug line is looked up on the new scene.
    s.UntilScene("TitleScreen");
    EXPECT_TRUE(s.Must("Canvas/DebugMode").isActive()) << "the reloaded title says so";
    EXPECT_EQ(s.players->profiles.size(), 1u);
    EXPECT_EQ(s.Current().profileName, "Player");
}

TEST_F(TitleRun, TheAccessCodeComesFromTheSetting) {
    // Changed after the game has started, so the pop-up must read the setting when the name is
    // confirmed. The text typed below is then a name like any other and becomes a new player.
    GlobalObject::instance->debugAccessCode = "OPEN-SESAME";
    OpenPlayers();
    s.ClickPath("Canvas/PlayersPopUp/add");
    s.Frames(70);
    s.Type("W5T2N9MB");
    s.ClickPath("Canvas/EnterNamePopUp/ok");
    s.Frames(70);
    EXPECT_FALSE(Constants::isCheatsOn) << "the built-in value is only the default";
    EXPECT_EQ(s.Current().profileName, "W5T2N9MB");
}

TEST_F(TitleRun, EscapeAsksToLeave) {
    s.Key(Key::ESCAPE);
    s.Frames(70);
    ASSERT_TRUE(InfoPopUp::instance->isWorking());
    // The same pop-up serves several questions, so its text is checked to tell which one was
    // asked. Taking the text by its key keeps the check independent of the wording.
    EXPECT_EQ(InfoPopUp::instance->text->text()->text, UiHooks::Text("SureToLeave"));
    s.ClickPath("Canvas/InfoPopUp/cancel");
    s.Frames(70);
    EXPECT_FALSE(s.engine->isQuitting());
}

TEST_F(TitleRun, EnterPlays) {
    // The default player has no game to continue, so Enter leads to the mode picker just as Play
    // does.
    s.Key(Key::ENTER);
    s.Frames(70);
    EXPECT_TRUE(ModePickPopUp::instance->isWorking());
    s.Key(Key::ENTER);  // a pop-up is open: nothing more
    s.Frames(70);
    EXPECT_FALSE(ContinuePopUp::instance->isShowed());
    s.Key(Key::ESCAPE);
    s.Frames(70);
    EXPECT_FALSE(ModePickPopUp::instance->isShowed());
}

TEST_F(TitleRun, ButtonsWithoutTheirTargetStayHidden) {
    EXPECT_FALSE(s.Must("Canvas/Menu/Extras").isActiveSelf()) << "no collector's edition";
    EXPECT_TRUE(s.Must("Canvas/Menu/Credits").isActiveSelf());
}

TEST_F(TitleRun, TheBonusGamesMenuOpensFromItsButtonAndOnComingBack) {
    ASSERT_TRUE(s.Must("Canvas/Menu/BonusGames").isActive());
    s.ClickPath("Canvas/Menu/BonusGames");
    s.Frames(70);
    // The instance is tested first, so a missing pop-up fails the check instead of being
    // dereferenced.
    ASSERT_TRUE(BonusGamesPopUp::instance && BonusGamesPopUp::instance->isWorking());
    EXPECT_EQ(BonusGamesPopUp::instance->gamesButtons.size(), 12u) << "the standard games";
    // Back from a bonus game started here, the menu opens by itself.
    GlobalObject::instance->ChangeScene("TitleScreen");
    s.Frames(5);  // set while the screen changes, as a bonus game left for the menu does
    GlobalObject::showBonusGamesWindowOnMainMenu = true;
    s.Frames(250);  // dark, reloaded, clear, and the menu slid in
    // The title clears the flag when it uses it, so the menu opens by itself once and not on every
    // later visit.
    EXPECT_FALSE(GlobalObject::showBonusGamesWindowOnMainMenu);
    // The instance is read again here, because the pop-up opened earlier went away with the old
    // title.
    EXPECT_TRUE(BonusGamesPopUp::instance->isWorking());
}

TEST(TitleWithoutBonusGames, TheBonusGamesButtonStaysHidden) {
    CampaignScreens s;
    s.Run();
    // The registry is shared, and clearing it leaves the title already on the screen as it is. The
    // effect shows only when the scene change below builds a new one.
    SceneRegistry::Shared().Clear();  // the next title is built without the bonus screen
    TitleScreenManager::Register();
    GlobalObject::instance->ChangeScene("TitleScreen");
    s.UntilScene("TitleScreen");
    s.Frames(2);
    EXPECT_FALSE(s.Must("Canvas/Menu/BonusGames").isActiveSelf());
}

TEST(TitleExtras, TheCollectorsDoorOpensInTheCollectorsEdition) {
    // Set before the screens are created, since the title decides from it whether to show the
    // Extras button. The block ends the game before the flag is put back.
    Constants::isCE = true;
    {
        CampaignScreens s;
        s.Run();
        ASSERT_TRUE(s.Must("Canvas/Menu/Extras").isActive());
        s.ClickPath("Canvas/Menu/Extras");
        s.UntilScene("CEScreen");
        s.Key(Key::ESCAPE);
        s.UntilScene("TitleScreen");
    }
    Constants::isCE = false;
}

// --- The background ------------------------------------------------------------------------

TEST(TitleBackground, APickedCastleIsSavedAndShownAgain) {
    CampaignScreens s;
    Profile p = Named("Anna");
    p.StartNewGame();
    for (int id : {1, 2, 3}) p.GetCastle(ProfileFlow::STANDARD, id).isBuilt = true;
    s.WriteProfiles({p}, 0);
    s.Run();
    EXPECT_NE(s.Find("Backdrop/Castle0"), nullptr) << "the title's own castle first";
    s.ClickPath("Canvas/Menu/Background");
    s.Frames(70);
    ChangeScenePopUp& pop = *ChangeScenePopUp::instance;
    ASSERT_TRUE(pop.isWorking());
    // The list is indexed by castle id, with 0 for the title's own castle, so entry 4 belongs to
    // castle 4, the first one not built above.
    EXPECT_TRUE(pop.buttonsStandard[0]->picked->isActive());
    EXPECT_TRUE(pop.buttonsStandard[4]->locked->isActive()) << "castle 4 is not built";
    EXPECT_FALSE(pop.buttonsStandard[4]->button->node().isActive());

    // The slot itself is clicked, since its button is inactive while it is locked, and the picked
    // castle must stay at 0.
    s.Click(pop.buttonsStandard[4]->node());  // refused: locked
    EXPECT_EQ(s.Current().currTitleCastleId, 0);
    s.Click(pop.buttonsStandard[3]->button->node());
    EXPECT_EQ(s.Current().currTitleCastleId, 3);
    EXPECT_TRUE(pop.buttonsStandard[3]->picked->isActive());
    EXPECT_FALSE(pop.buttonsStandard[0]->picked->isActive());
    // The backdrop is replaced on a following frame, after which the old castle's node must be
    // gone and not merely covered.
    s.Frames(2);
    EXPECT_NE(s.Find("Backdrop/Castle3"), nullptr);
    EXPECT_EQ(s.Find("Backdrop/Castle0"), nullptr);

    s.Stop();  // the quit saves
    s.Run();
    // Read from the player loaded by the second start, so the value has been through the save
    // file. The pop-up reference from the first run is no longer used here.
    EXPECT_EQ(s.Current().currTitleCastleId, 3);
    EXPECT_NE(s.Find("Backdrop/Castle3"), nullptr);
}

}  // namespace
}  // namespace ks
