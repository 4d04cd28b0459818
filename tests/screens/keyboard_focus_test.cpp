// The keyboard in the game's pop-ups: Tab moves a drawn focus among the controls of the top
// pop-up, Enter presses the focused one, Left and Right move a focused slider, and the focus
// hides while the mouse is used.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "game_screens.h"
#include "profile/settings_pop_up.h"
#include "texts/lang_button.h"
#include "texts/lang_selector.h"
#include "texts/language.h"
#include "texts/language_pop_up.h"
#include "ui/button.h"
#include "ui/info_pop_up.h"
#include "ui/slider.h"
#include "ui/tick_box.h"

namespace ks {
namespace {

// Drives the settings pop-up by keyboard over a loaded level. SetUp loads the screen first,
// because `settings` is taken from the instance that exists only then, and opens the pop-up until
// it is working. The tests send keys through `run` and read back the `focus` of whichever pop-up
// is on top, with TabTo to reach a control and Until to wait out a slide.
struct FocusRun : ::testing::Test {
    test::GameScreens run{1920, 1080, "en"};
    SettingsPopUp* settings = nullptr;

    void SetUp() override {
        run.Load("MainGame");
        settings = SettingsPopUp::instance;
        ASSERT_TRUE(run.Open(*settings));
    }
    // Tabs until the focus is on `target`; false when a whole round does not reach it.
    bool TabTo(PopUp& p, const Focusable* target) {
        // The settings have 13 stops at most, so 30 presses go round more than twice from any
        // starting point. Tab comes before the comparison: a target that already has the focus is
        // found only after a full round.
        for (int i = 0; i < 30; ++i) {
            run.Key(Key::TAB);
            if (p.focus.focused() == target) return true;
        }
        return false;
    }
    bool RingShown(PopUp& p) { return p.focus.ring() && p.focus.ring()->isActive(); }
    // Gives up quietly after 150 frames, so the caller has to check the outcome itself.
    void Until(const std::function<bool()>& done) {
        for (int i = 0; i < 150 && !done(); ++i) run.Frames(1);
    }
};

TEST_F(FocusRun, TabReachesEveryShownControlOnceAndEnterPressesIt) {
    EXPECT_FALSE(RingShown(*settings)) << "no focus before a key";
    std::vector<const Focusable*> seen;
    // The walk ends when the focus comes back to the first control seen. 16 presses leave room for
    // 13 stops and the one that closes the round.
    for (int i = 0; i < 16; ++i) {
        run.Key(Key::TAB);
        ASSERT_TRUE(RingShown(*settings));
        const Focusable* f = settings->focus.focused();
        if (!seen.empty() && f == seen.front()) break;
        seen.push_back(f);
    }
    std::vector<const Focusable*> expected = {
        settings->closeButton,    settings->musicSlider,   settings->tutorialTick,
        settings->soundSlider,    settings->ambientSlider, settings->helpButton,
        settings->languageButton, settings->cardsButton,   settings->restartButton,
        settings->mainMenuButton,
    };
    // "Go to map" is there once the map is.
    std::vector<const Focusable*> hiddenOnes = {settings->extrasButton};
    (SceneRegistry::Shared().Has("MapScreen") ? expected : hiddenOnes)
        .push_back(settings->goToMapButton);
    // The full-screen and cursor switches are there too, between the sliders.
    for (const Focusable* f : expected)
        EXPECT_NE(std::find(seen.begin(), seen.end(), f), seen.end());
    // With the map registered, 11 named controls and the two switches make 13. A control visited
    // twice or an unexpected extra stop breaks the count, which the search above would not notice.
    EXPECT_EQ(seen.size(), expected.size() + 2);
    EXPECT_EQ(seen.front(), settings->closeButton) << "reading order: the top row first";
    for (const Focusable* hidden : hiddenOnes)
        EXPECT_EQ(std::find(seen.begin(), seen.end(), hidden), seen.end());

    // Shift+Tab goes back.
    ASSERT_TRUE(TabTo(*settings, settings->cardsButton));
    // Shift has to stay down while Key() taps Tab and runs its frames; released earlier, the Tab
    // would go forward.
    run.backend->PressKey(Key::SHIFT);
    run.Key(Key::TAB);
    run.backend->ReleaseKey(Key::SHIFT);
    run.Frames(2);
    EXPECT_EQ(settings->focus.focused(), settings->languageButton);

    // Enter opens the language pop-up, which takes the keys from then on.
    run.Key(Key::ENTER);
    LanguagePopUp& language = *LanguagePopUp::instance;
    Until([&] { return language.isWorking(); });
    ASSERT_TRUE(language.isWorking());
    EXPECT_FALSE(RingShown(*settings)) << "the focus below is not drawn";
    // Index 4 is the Polish button, as the prefix checked below shows, so this depends on the
    // order of the language buttons.
    ASSERT_TRUE(TabTo(language, language.selector->buttons[4]->button));
    run.Key(Key::ENTER);
    EXPECT_EQ(Language::current->prefix, "pl");
    EXPECT_EQ(settings->state, PopUpState::WORKING);
    run.Key(Key::ESCAPE);
    Until([&] { return language.state == PopUpState::HIDDEN; });
    run.Frames(2);
    EXPECT_TRUE(RingShown(*settings)) << "back where it was";
    EXPECT_EQ(settings->focus.focused(), settings->languageButton);
}

TEST_F(FocusRun, TheMouseHidesTheFocusAndEnterThenDoesNothing) {
    ASSERT_TRUE(TabTo(*settings, settings->languageButton));
    run.backend->MovePointer({100, 100});
    run.Frames(2);
    EXPECT_FALSE(RingShown(*settings));
    run.Key(Key::ENTER);
    // Nothing should happen here, so there is no condition to wait for; the frames give a wrongly
    // opened pop-up time to appear.
    run.Frames(70);
    EXPECT_FALSE(LanguagePopUp::instance->isShowed()) << "Enter presses only a drawn focus";
    run.Key(Key::TAB);
    EXPECT_TRUE(RingShown(*settings));
    // The first Tab after the mouse only brings the ring back and does not move on to the next
    // control.
    EXPECT_EQ(settings->focus.focused(), settings->languageButton) << "shown again in place";
}

TEST_F(FocusRun, ArrowsMoveAFocusedSliderInTenthsToItsEnds) {
    GlobalObject& g = *GlobalObject::instance;
    ASSERT_TRUE(TabTo(*settings, settings->musicSlider));
    // The volume and the slider start from the same 0.5, so one step right must give 0.6.
    g.musicVolume = 0.5f;
    settings->musicSlider->SetValue(0.5f);
    run.Key(Key::RIGHT);
    EXPECT_FLOAT_EQ(g.musicVolume, 0.6f);
    // Six steps bring 0.6 to zero and three more push against the end. The comparison is exact, so
    // a remainder left by repeated tenths would fail.
    for (int i = 0; i < 9; ++i) run.Key(Key::LEFT);
    EXPECT_EQ(g.musicVolume, 0.f) << "the left end is silence, exactly";
    // Ten steps reach 1 and two more must not pass it.
    for (int i = 0; i < 12; ++i) run.Key(Key::RIGHT);
    EXPECT_EQ(g.musicVolume, 1.f);
}

TEST_F(FocusRun, TheQuestionTakesTheKeysAndEnterAnswersTheFocusedButton) {
    ASSERT_TRUE(TabTo(*settings, settings->restartButton));
    run.Key(Key::ENTER);
    InfoPopUp& info = *InfoPopUp::instance;
    Until([&] { return info.isWorking(); });
    ASSERT_TRUE(info.isWorking());
    run.Key(Key::TAB);
    EXPECT_EQ(info.focus.focused(), info.buttonOK);
    EXPECT_EQ(settings->focus.focused(), settings->restartButton) << "the keys reach only the top";
    run.Key(Key::TAB);
    EXPECT_EQ(info.focus.focused(), info.buttonCancel);

    // The focus is drawn in front of the question, around the focused button.
    const auto& items = run.engine->lastDrawList().items;
    const Sprite* ring = info.focus.ring()->sprite();
    const Sprite* panel = info.node().sprite();
    // The list's size stands for "not found". A missing ring stops the test at the assertion, and
    // a missing panel fails the order check, as no index is greater than the size.
    size_t ringAt = items.size(), panelAt = items.size();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].sprite == ring) ringAt = i;
        if (items[i].sprite == panel) panelAt = i;
    }
    ASSERT_LT(ringAt, items.size());
    EXPECT_GT(ringAt, panelAt);
    const Vec3 ringAtWorld = info.focus.ring()->WorldPosition();
    const Vec3 cancelAt = info.buttonCancel->node().WorldPosition();
    EXPECT_NEAR(ringAtWorld.x, cancelAt.x, 0.01f);
    EXPECT_NEAR(ringAtWorld.y, cancelAt.y, 0.01f);
    const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(run.Save((dir / "keyboard_focus_question.png").string()));

    // The second Tab left the focus on Cancel, so this Enter must answer Cancel; the level is
    // noted first for comparison.
    const auto level = ProfileManager::profile->standardLevel;
    run.Key(Key::ENTER);
    Until([&] { return info.state == PopUpState::HIDDEN; });
    EXPECT_EQ(ProfileManager::profile->standardLevel, level) << "Cancel keeps the level";
    EXPECT_EQ(run.engine->scene()->name(), "MainGame");
    EXPECT_TRUE(settings->isWorking());
}

}  // namespace
}  // namespace ks
