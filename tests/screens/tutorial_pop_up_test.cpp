// The lessons: opened by themselves on a player's first level and from "Help", paged with
// the arrows and the keys, and the way back to the tips when they are switched off.
#include <gtest/gtest.h>

#include <filesystem>

#include "features/tutorial_pop_up.h"
#include "game_screens.h"
#include "maingame/game_logic.h"
#include "maingame/player_actions.h"
#include "profile/settings_pop_up.h"
#include "ui/button.h"
#include "ui/tick_box.h"

namespace ks {
namespace {

// Drives the lessons pop-up in a simulated run of the main game, through frames, clicks and key
// presses, and checks its page index, buttons and state as they change. Both tests load the game
// with lessonsSeen false, wait for the pop-up with UntilWorking, and only then send input. The
// second loads the game twice in one run, so what the first load left in the profile carries over.
// Shot creates the screenshot folder before it returns a path in it.
std::string Shot(const std::string& name) {
    const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

// The pop-up may not exist yet when the argument is evaluated, so a null p is looked up again
// after each frame; once found it is kept. After 600 frames without a working pop-up the result is
// false.
bool UntilWorking(test::GameScreens& run, PopUp* p) {
    for (int i = 0; i < 600 && !(p && p->isWorking()); ++i) {
        run.Frames(1);
        if (!p) p = TutorialPopUp::instance;
    }
    return p && p->isWorking();
}

TEST(Lessons, OpenOnTheFirstLevelOnlyAndPageThrough) {
    test::GameScreens run(1280, 720, "en");
    run.lessonsSeen = false;
    run.Load("MainGame");
    Profile& p = *ProfileManager::profile;
    ASSERT_TRUE(UntilWorking(run, TutorialPopUp::instance)) << "the first level opens them";
    TutorialPopUp& lessons = *TutorialPopUp::instance;
    EXPECT_TRUE(p.isFirstTimeOnMainGame);
    EXPECT_EQ(lessons.currLesson, 0);
    EXPECT_FALSE(lessons.prevButton->node().isActiveSelf()) << "first page";
    EXPECT_FALSE(lessons.tutorialTick->node().isActiveSelf()) << "tips are on";
    EXPECT_EQ(lessons.pages[0].text->text()->text, TextManager::GetText("TutorialPage1"));
    EXPECT_NE(lessons.pages[0].text->text()->text.find("Click"), std::string::npos)
        << "the desktop texts say click";
    // The same move is tried again after the pop-up has closed and must succeed there, so the
    // refusal here comes from the open lessons.
    EXPECT_FALSE(PlayerActions::Perform(PlayerAction::TurnStock())) << "the board waits";
    ASSERT_TRUE(run.Save(Shot("lessons_page1_1280x720")));

    run.Click(run.ScreenOf(lessons.nextButton->node()));
    EXPECT_EQ(lessons.currLesson, 1);
    // The index is 1 here and ten presses could bring it to 11, so with up to twelve pages the
    // index must halt at the end rather than wrap or run on.
    for (int i = 0; i < 10; ++i) run.Key(Key::RIGHT);
    EXPECT_EQ(lessons.currLesson, TutorialPopUp::kPages - 1) << "stops on the last page";
    EXPECT_FALSE(lessons.nextButton->node().isActiveSelf());
    // The fade runs over frames, so the alpha and the active flag are read only after it has had
    // time to end.
    run.Frames(30);
    EXPECT_FLOAT_EQ(lessons.pages.back().a, 1.f) << "faded in";
    EXPECT_FALSE(lessons.pages.front().node->isActiveSelf()) << "faded out";
    run.Key(Key::LEFT);
    EXPECT_EQ(lessons.currLesson, TutorialPopUp::kPages - 2);
    run.Key(Key::ESCAPE);
    // Closing takes frames too; the bound turns a pop-up that never hides into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 120 && lessons.state != PopUpState::HIDDEN; ++i) run.Frames(1);
    EXPECT_EQ(lessons.state, PopUpState::HIDDEN);
    EXPECT_TRUE(PlayerActions::Perform(PlayerAction::TurnStock())) << "play goes on";
}

TEST(Lessons, HelpOpensThemAndTheyCanSwitchTheTipsBackOn) {
    test::GameScreens run(1280, 720, "en");
    run.lessonsSeen = false;
    run.Load("MainGame");
    // The first level's lessons, closed; a level after that does not open them again.
    ASSERT_TRUE(UntilWorking(run, TutorialPopUp::instance));
    run.Close(*TutorialPopUp::instance);
    run.lessonsSeen = false;  // the profile's own flag decides now
    run.Load("MainGame");
    // Gives a late opening time to show itself; checking straight after the load could miss it.
    run.Frames(120);
    EXPECT_TRUE(TutorialPopUp::instance == nullptr || !TutorialPopUp::instance->isShowed());
    // Set before the lessons open, because their tick box is offered only while the tips are off.
    GlobalObject::instance->isTutorial = false;
    SettingsPopUp& settings = *SettingsPopUp::instance;
    ASSERT_TRUE(run.Open(settings));
    ASSERT_TRUE(settings.helpButton->node().isActiveSelf());
    run.Click(run.ScreenOf(settings.helpButton->node()));
    ASSERT_TRUE(UntilWorking(run, TutorialPopUp::instance));
    TutorialPopUp& lessons = *TutorialPopUp::instance;
    EXPECT_EQ(lessons.currLesson, 0);
    ASSERT_TRUE(lessons.tutorialTick->node().isActiveSelf()) << "tips are off: offer them";
    run.Click(run.ScreenOf(lessons.tutorialTick->node()));
    EXPECT_TRUE(GlobalObject::instance->isTutorial);
    for (int i = 0; i < 120 && lessons.state != PopUpState::HIDDEN; ++i) run.Frames(1);
    EXPECT_EQ(lessons.state, PopUpState::HIDDEN) << "and close";
    // The settings were opened while the tips were off, so their own tick box has to follow the
    // change made in the lessons.
    EXPECT_TRUE(settings.tutorialTick->isOn) << "the settings show the switch as it is";
}

}  // namespace
}  // namespace ks
